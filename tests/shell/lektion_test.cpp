// Lesson files through the main window: the menu entries, saving and opening again, refused files,
// the command line, a dropped file and the question about unsaved changes at closing.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/lektion.h"
#include "shell/Main.h"
#include "shell/lektionsdatei.h"
#include "shell/start.h"
#include "tests/shell/programm.h"
#include "tests/testlauf.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cfloat>
#include <memory>

using namespace kalvo;

namespace {

// Runs the main window against lesson files in a temporary folder, with scripted dialogs: a test
// queues the answers in p->dialoge, triggers a command and then reads back which dialogs were
// called. vorbereitet supplies a lesson that differs from the built-in market, geaendert spoils
// one entry of its text, and schreiben puts the bytes on disk. Outcomes are compared through
// lektion_erfassen, which captures the program's current state, and lektion_lesen, which reads a
// file without the window. init gives each test its own folder and program.
Lektion vorbereitet() {
  Lektion l;
  l.titel = "Steigende Nachfrage, Steuer auf Anbieter";
  l.a = 0.1L;
  l.b = 1.0L / 3;
  l.c = 2.5L;
  l.d = -0.75L;
  l.preisachse = {-1, 3};
  l.mengenachse = {6, 0};
  l.gitter = true;
  l.modell = 3;
  l.alpha = 0.3L;
  l.startpreis = 0.5L;
  l.steuersatz = 0.2L;
  l.angebotssteuer = true;
  l.elast_menge = 0.75L;
  l.fixpreisart = Fixpreisart::hoechstpreis;
  l.seite = 2;
  return l;
}

// An empty `daten` succeeds too, since 0 bytes written equal size 0; the row "leer" needs that.
// The file is closed when f goes out of scope, so the content can be read as soon as the function
// returns.
bool schreiben(const QString& pfad, const QByteArray& daten) {
  QFile f(pfad);
  return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

// A valid file's text with one entry replaced (or, with an empty `wert`, removed).
QByteArray geaendert(const char* schluessel, const QByteArray& wert) {
  QByteArray text = lektion_daten(vorbereitet());
  // The quotes and the colon belong to the search text, so "a" is not found inside a longer key.
  // This relies on lektion_daten writing one entry per line with a blank after the colon.
  const QByteArray kopf = QByteArray("\"") + schluessel + "\": ";
  const qsizetype anfang = text.indexOf(kopf);
  const qsizetype ende = text.indexOf('\n', anfang);
  // An unknown key gives an empty text. The rows using it expect a message about one entry, so
  // they would fail instead of passing by accident.
  if (anfang < 0 || ende < 0) return {};
  // Cuts up to the line break, which takes the entry's comma along; the insert below puts it back
  // where one is needed.
  text.remove(anfang, ende - anfang);
  // A removed entry leaves a harmless comment in its place, so the neighbouring lines keep their
  // commas and the text stays valid JSON even if it was the last entry.
  const QByteArray neu = wert.isEmpty() ? QByteArray("\"Kommentar\": \"\"") : kopf + wert;
  // After the cut the rest begins with the line break. If the closing brace follows, this was the
  // last entry and gets no comma; otherwise `"d": "-0.75",` becomes `"d": "1",`.
  text.insert(anfang, neu + (text.mid(anfang).startsWith("\n}") ? "" : ","));
  return text;
}

}  // namespace

class LektionDateiTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;
  // Owns the folder on disk: destroying the object deletes it with all the files a test wrote.
  std::unique_ptr<QTemporaryDir> ordner;

  // Only builds the path; the file need not exist.
  QString datei(const char* name) const { return ordner->filePath(QString::fromLatin1(name)); }
  // The label is found by its object name. An absent label and an empty one both give an empty
  // string, so comparing with QString() means only that no title is shown.
  QString titel() const {
    auto* label = p->haupt()->StatusBar->findChild<QLabel*>(QStringLiteral("Lektionstitel"));
    return label != nullptr ? label->text() : QString();
  }

 private slots:
  void init() {
    ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(ordner->isValid());
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() {
    // The program goes before the folder, so that it is gone when the files it may have opened are
    // deleted.
    p.reset();
    ordner.reset();
  }

  void menueeintraege() {
    TMainForm* m = p->haupt();
    QCOMPARE(m->LektionOeffnen1->text(), QStringLiteral("Lektion &öffnen…"));
    QCOMPARE(m->LektionSpeichern1->text(), QStringLiteral("Lektion &speichern…"));
    QCOMPARE(m->LektionSpeichernUnter1->text(), QStringLiteral("Lektion speichern &unter…"));
    QCOMPARE(m->LektionOeffnen1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(m->LektionSpeichern1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Every access key of the menu is its own: the old entries keep "g" and "b".
    QSet<QChar> tasten;
    for (QAction* a : m->File1->actions()) {
      if (a->isSeparator()) continue;
      const qsizetype i = a->text().indexOf(QLatin1Char('&'));
      QVERIFY(i >= 0);
      // Access keys ignore case, so both spellings count as the same key. "Lektion speichern
      // &unter…" yields "u".
      const QChar taste = a->text().at(i + 1).toLower();
      QVERIFY2(!tasten.contains(taste), qPrintable(a->text()));
      tasten.insert(taste);
    }
    // Each entry that is no separator has added one distinct key, so this also pins the number of
    // entries in the menu.
    QCOMPARE(tasten.size(), 6);  // with "Diagramm &drucken…"
  }

  // Save, start afresh, open: the same state, and Ctrl+O reaches the command from the keyboard.
  void speichern_und_wieder_oeffnen() {
    Kalvo->lektion_anwenden(vorbereitet());
    const QString pfad = datei("steuer.kalvo");
    // The answer must be queued before the key press, because the command asks for the file name
    // while the key event is being handled.
    p->dialoge.speichern_antworten = {pfad};
    QTest::keyClick(p->haupt(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::speichern), 1);
    QCOMPARE(p->dialoge.aufrufe.back().optionen.standard_endung, QStringLiteral("kalvo"));
    QVERIFY(!p->dialoge.aufrufe.back().optionen.erstellen_fragen);
    QVERIFY(QFileInfo::exists(pfad));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Readable and exact: the third keeps all the digits an extended value needs.
    QVERIFY2(text.contains(QStringLiteral("\"b\": \"0.33333333333333333334\"")), qPrintable(text));
    // The state was applied without a file, and the title of vorbereitet is not kept by that; the
    // saved title comes from the file name "steuer.kalvo".
    QVERIFY(text.contains(QStringLiteral("\"Titel\": \"steuer\"")));

    // The old program has to be destroyed first. Assigning make_unique directly would build the
    // second one while the first still exists, and both use the same globals such as Kalvo.
    p.reset();
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
    p->dialoge.datei_waehlen_antworten = {pfad};
    QTest::keyClick(p->haupt(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::datei_waehlen), 1);
    QCOMPARE(p->dialoge.texte(), QStringList{});
    Lektion erwartet = vorbereitet();
    // lektion_erfassen returns the values without a title, so the expected lesson must not have
    // one either.
    erwartet.titel.clear();
    // An exact comparison, without tolerance: b is 1/3, which survives the trip through the text
    // only if enough digits were written.
    QVERIFY(Kalvo->lektion_erfassen() == erwartet);
    // The title stays in the status bar while the hints under the mouse come and go.
    p->haupt()->Hinweis_zeigen(QString());
    QCOMPARE(titel(), QStringLiteral("Lektion: steuer"));
    QCOMPARE(p->haupt()->windowTitle(), QStringLiteral("Kalvo (beta, Testversion)"));
    // The next dialog starts where this lesson lies.
    p->haupt()->LektionOeffnen1->trigger();
    QCOMPARE(p->dialoge.letzte_oeffnungsoptionen.ordner, ordner->path());
  }

  // Saving again keeps the file and the title the lesson came with.
  void speichern_behaelt_datei_und_titel() {
    const QString pfad = datei("titel.kalvo");
    QVERIFY(schreiben(pfad, lektion_daten(vorbereitet())));
    QVERIFY(p->haupt()->lektion_oeffnen(pfad));
    QCOMPARE(titel(), QStringLiteral("Lektion: Steigende Nachfrage, Steuer auf Anbieter"));
    Kalvo->c_edit->setFocus();
    // Selects the old content so that "9" replaces it. The focus stays in the box, so nothing has
    // committed the input before the save.
    QTest::keyClick(Kalvo->c_edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Kalvo->c_edit, "9");
    p->haupt()->LektionSpeichern1->trigger();
    // The file is known from opening, so saving asks for no name.
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::speichern), 0);
    QString meldung;
    const auto gelesen = lektion_lesen(pfad, meldung);
    QVERIFY2(gelesen, qPrintable(meldung));
    QCOMPARE(gelesen->titel, vorbereitet().titel);
    QVERIFY(gelesen->c == 9);  // typed, not yet left: what the box shows is saved
    QVERIFY(!p->haupt()->lektion_geaendert());
  }

  void speichern_scheitert() {
    // The folder "fehlt" was not created, so the file cannot be written there.
    p->dialoge.speichern_antworten = {datei("fehlt/lektion.kalvo")};
    p->haupt()->LektionSpeichernUnter1->trigger();
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::stopmeldung), 1);
    QVERIFY(p->dialoge.texte().first().startsWith(QStringLiteral("Die Lektion ")));
    // A failed save must not adopt the path; otherwise the next save would go there without
    // asking.
    QVERIFY(p->haupt()->lektion_datei().isEmpty());
  }

  void falsche_datei_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("teil");  // part of the message besides the file's name
    // The length is given because the constructor would otherwise stop at the first null byte: 10
    // characters of JSON plus 2 null bytes are 12.
    QTest::newRow("nullbytes") << QByteArray("{\"a\": \"1\"}\0\0", 12) << "keine Textdatei";
    // E4 is "ä" in Latin-1. In UTF-8 it opens a longer sequence and the "r" after it cannot
    // continue one, so decoding fails.
    QTest::newRow("kein utf-8") << QByteArray("{\"Titel\": \"M\xe4rkte\"}") << "nicht in UTF-8";
    // 70 KiB of blanks are 71680 bytes, above the limit of 65536. The expected message is about
    // the size, not about the JSON, which is invalid as well.
    QTest::newRow("riesig") << QByteArray(70 * 1024, ' ') << "größer als 64 KiB";
    QTest::newRow("leer") << QByteArray() << "Kein gültiges JSON";
    QTest::newRow("kaputtes json") << QByteArray("{\"a\": \"1\",") << "Kein gültiges JSON";
    QTest::newRow("liste") << QByteArray("[\"a\"]") << "kein JSON-Objekt";
    // Numbers are stored as quoted text, so a bare JSON number is refused even though 0.5 would be
    // a possible value.
    QTest::newRow("zahl ohne anfuehrung") << geaendert("a", "0.5") << "Eintrag „a“: Ein Text in Anführungszeichen";
    QTest::newRow("eintrag fehlt") << geaendert("d", {}) << "Eintrag „d“: der Eintrag fehlt";
    QTest::newRow("nan") << geaendert("b", "\"NaN\"") << "Eintrag „b“: „NaN“ ist keine Zahl";
    // The quotes are part of the value, so this is a well-formed number that fails on its range
    // alone: 1 lies above the upper limit 0.
    QTest::newRow("ausserhalb") << geaendert("d", "\"1\"") << "Eintrag „d“: Wertebreich: -1E99 <= d <= 0";
    QTest::newRow("modell") << geaendert("Modell", "\"Spinnweb\"") << "Eintrag „Modell“: das Modell „Spinnweb“";
    QTest::newRow("neuere version") << geaendert("Version", "\"2\"")
                                    << "Eintrag „Version“: die Datei hat die Formatversion 2";
  }
  void falsche_datei() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, teil);
    const QString pfad = datei("falsch.kalvo");
    QVERIFY(schreiben(pfad, inhalt));
    const Lektion vorher = Kalvo->lektion_erfassen();
    const std::uint64_t generation = grafik.generation();
    // The number of elements alone would miss a picture redrawn with equally many, so the
    // generation is compared as well.
    const std::size_t anzahl = grafik.anzahl();
    // Model values are kept apart from the captured lesson: lektion_erfassen takes what the boxes
    // show, so a changed variable behind an unchanged box could go unnoticed.
    const extended a_vorher = a, preis_vorher = preis;
    p->dialoge.datei_waehlen_antworten = {pfad};
    p->haupt()->LektionOeffnen1->trigger();
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::warnung), 1);
    const QString meldung = p->dialoge.texte().first();
    QVERIFY2(meldung.startsWith(QStringLiteral("Die Lektion „%1“ wurde nicht geöffnet.").arg(pfad)),
             qPrintable(meldung));
    QVERIFY2(meldung.contains(teil), qPrintable(meldung));
    QCOMPARE(p->dialoge.aufrufe.back().knoepfe, unsigned(knopf_ok));
    // Nothing changed: no value, no box, no picture.
    QVERIFY(Kalvo->lektion_erfassen() == vorher);
    QVERIFY(a == a_vorher && preis == preis_vorher);
    QCOMPARE(grafik.generation(), generation);
    QCOMPARE(grafik.anzahl(), anzahl);
    QVERIFY(p->haupt()->lektion_datei().isEmpty());
    QCOMPARE(titel(), QString());
  }

  // A title is text, also when it looks like markup.
  void titel_als_text() {
    Lektion l = vorbereitet();
    // Markup and a line break in one title: the tags must appear literally, and the break becomes
    // a blank so that the status bar keeps one line.
    l.titel = "<b>fett</b>\n<img src=\"/etc/passwd\">";
    const QString pfad = datei("markup.kalvo");
    QVERIFY(schreiben(pfad, lektion_daten(l)));
    QVERIFY(p->haupt()->lektion_oeffnen(pfad));
    auto* label = p->haupt()->StatusBar->findChild<QLabel*>(QStringLiteral("Lektionstitel"));
    QVERIFY(label != nullptr);
    // With QLabel's default format, text that looks like HTML would be rendered, and the img tag
    // would make it look for the file.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("Lektion: <b>fett</b> <img src=\"/etc/passwd\">"));
  }

  void ordner_und_fehlende_datei() {
    // A folder and a missing file both have to give no lesson and a message naming the path.
    for (const QString& pfad : {ordner->path(), datei("gibt-es-nicht.kalvo")}) {
      QString meldung;
      QVERIFY(!lektion_lesen(pfad, meldung));
      QVERIFY2(meldung.startsWith(QStringLiteral("Die Lektion „%1“").arg(pfad)), qPrintable(meldung));
    }
  }

  // The file dialogs remember no folder across runs: Qt's own settings file is never written.
  void keine_einstellungen_von_qt() {
    // Must come before the dialog below. QFileDialog stores its state when it is destroyed, which
    // the inner block forces to happen before the checks.
    keine_einstellungen();
    { QFileDialog dialog(nullptr, QStringLiteral("Lektion öffnen"), ordner->path()); }
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    // /dev/null is no folder, so no file can be created beneath it.
    QVERIFY2(qt.fileName().startsWith(QStringLiteral("/dev/null/")), qPrintable(qt.fileName()));
    QVERIFY(!QFileInfo::exists(qt.fileName()));
    qt.setValue(QStringLiteral("FileDialog/lastVisited"), ordner->path());
    // setValue only changes the copy in memory; sync attempts the write, and its failure shows
    // that nothing can be stored, not merely that nothing has been so far.
    qt.sync();
    QCOMPARE(qt.status(), QSettings::AccessError);
  }

  void befehlszeile() {
    const QString pfad = datei("start.kalvo");
    QVERIFY(schreiben(pfad, lektion_daten(vorbereitet())));
    // The first argument is the program's name and the second an option; neither may be taken for
    // a lesson file.
    befehlszeile_oeffnen({QStringLiteral("kalvo"), QStringLiteral("-style=fusion"), pfad});
    QCOMPARE(p->dialoge.texte(), QStringList{});
    QVERIFY(c == 2.5L);
    QCOMPARE(p->haupt()->lektion_datei(), pfad);
  }

  void befehlszeile_mit_falscher_datei() {
    const QString pfad = datei("kaputt.kalvo");
    QVERIFY(schreiben(pfad, geaendert("c", "\"-3\"")));
    befehlszeile_oeffnen({QStringLiteral("kalvo"), pfad});
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::warnung), 1);
    QVERIFY(p->dialoge.texte().first().contains(QStringLiteral("Eintrag „c“: Wertebreich: 0 <= c <= 1E99")));
    // The built-in market stays.
    QVERIFY(Kalvo->lektion_erfassen() == Lektion{});
  }

  void befehlszeile_ohne_datei() {
    befehlszeile_oeffnen({QStringLiteral("kalvo")});
    QCOMPARE(p->dialoge.anzahl(), 0);
    QVERIFY(p->haupt()->lektion_datei().isEmpty());
  }

  void datei_fallen_lassen() {
    const QString pfad = datei("gezogen.kalvo");
    QVERIFY(schreiben(pfad, lektion_daten(vorbereitet())));
    // The events below hold only a pointer to this object, so it has to outlive them.
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(pfad)});
    daten.setText(pfad);  // as file managers offer it: an edit box would take it as typed text
    // Dropped onto the parameter box d_edit: the window opens the lesson, the box gets no text.
    QWidget* ziel = Kalvo->d_edit;
    const QPoint ort = ziel->rect().center();
    QDragEnterEvent hinein(ort, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &hinein);
    QVERIFY(hinein.isAccepted());
    QDropEvent fallen(QPointF(ort), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &fallen);
    // Delivers what the drop has posted, so that an opening put off until after the event is done
    // before the checks.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(p->haupt()->lektion_datei(), pfad);
    QVERIFY(b == 1.0L / 3);
    // Shows both that the lesson reached the box and that the dropped path was not inserted as
    // text.
    QCOMPARE(Kalvo->d_edit->text(), zahl_anzeige(-0.75L));

    // Anything but a lesson file is not taken.
    QMimeData anderes;
    // No such file is created; the name alone has to be enough to turn it away.
    anderes.setUrls({QUrl::fromLocalFile(datei("bild.wmf"))});
    QDragEnterEvent fremd(ort, Qt::CopyAction, &anderes, Qt::LeftButton, Qt::NoModifier);
    // Sets a known starting state, so that an accepted event could only come from the window.
    fremd.setAccepted(false);
    QApplication::sendEvent(p->haupt(), &fremd);
    QVERIFY(!fremd.isAccepted());
  }

  // Closing with changed values asks first; its answer decides, then the update question follows.
  void schliessen_mit_aenderungen_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<bool>("gespeichert");
    // Columns: answer given, window closed, file rewritten. Only "Abbrechen" keeps the window
    // open, and only "Ja" touches the file.
    QTest::newRow("Ja") << int(Antwort::ja) << true << true;
    QTest::newRow("Nein") << int(Antwort::nein) << true << false;
    QTest::newRow("Abbrechen") << int(Antwort::abbrechen) << false << false;
  }
  void schliessen_mit_aenderungen() {
    QFETCH(int, antwort);
    QFETCH(bool, geschlossen);
    QFETCH(bool, gespeichert);
    const QString pfad = datei("offen.kalvo");
    QVERIFY(schreiben(pfad, lektion_daten(vorbereitet())));
    QVERIFY(p->haupt()->lektion_oeffnen(pfad));
    QVERIFY(!p->haupt()->lektion_geaendert());
    Kalvo->Werte->setCurrentIndex(0);  // another page is no changed value
    QVERIFY(!p->haupt()->lektion_geaendert());
    // The lambda is called on the spot and changes alpha alone, from 0.3 to 0.9, so one differing
    // value has to be enough to count as a change.
    Kalvo->lektion_anwenden([] {
      Lektion l = vorbereitet();
      l.alpha = 0.9L;
      return l;
    }());
    QVERIFY(p->haupt()->lektion_geaendert());

    p->dialoge.ja_nein_abbrechen_antworten = {Antwort(antwort)};
    QCOMPARE(p->haupt()->close(), geschlossen);
    QStringList erwartet{QStringLiteral("Änderungen an der Lektion speichern?")};
    // A cancelled close ends with the first question, so the one about the update must not appear.
    if (geschlossen) erwartet << QStringLiteral("Möchten Sie sich über\rein Update informieren?");
    QCOMPARE(p->dialoge.texte(), erwartet);
    QCOMPARE(p->haupt()->isVisible(), !geschlossen);
    QString meldung;
    const auto gelesen = lektion_lesen(pfad, meldung);
    QVERIFY(gelesen);
    // Read back from disk: 0.9 after "Ja", still 0.3 after the other two answers.
    QCOMPARE(gelesen->alpha == 0.9L, gespeichert);
  }

  void schliessen_ohne_lektion_fragt_nur_das_update() {
    // The values differ from the built-in market, but no lesson file is open, so closing does not
    // offer to save them.
    Kalvo->lektion_anwenden(vorbereitet());
    QVERIFY(p->haupt()->close());
    QCOMPARE(p->dialoge.texte(), QStringList{QStringLiteral("Möchten Sie sich über\rein Update informieren?")});
  }

  // Opening another lesson over changed values asks the same question; "Abbrechen" keeps everything.
  void oeffnen_ueber_aenderungen() {
    const QString pfad = datei("eins.kalvo");
    QVERIFY(schreiben(pfad, lektion_daten(vorbereitet())));
    QVERIFY(p->haupt()->lektion_oeffnen(pfad));
    // Going back to the built-in values is a change too, since the comparison is with the opened
    // file.
    Kalvo->lektion_anwenden(Lektion{});
    p->dialoge.ja_nein_abbrechen_antworten = {Antwort::abbrechen};
    p->haupt()->LektionOeffnen1->trigger();
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::ja_nein_abbrechen), 1);
    // The question comes before the file dialog, so after "Abbrechen" no file is asked for.
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::datei_waehlen), 0);
  }
};

KALVO_TEST(LektionDateiTest)
#include "lektion_test.moc"
