// Dialogs: the real message boxes' configuration, the save dialog's checks after the user accepted a
// name, desktop opening, and the event guard that turns faults into the stop message.
#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "platform/kern/gleitkomma.h"
#include "platform/steuerung.h"
#include "scriptdialoge.h"
#include "testlauf.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace kalvo;

namespace {

// The order of buttons() need not be the order they were added in, so the texts are sorted and
// expected lists must be in sorted order too. The ampersand of a shortcut is part of the text and
// sorts before letters: "&Ja", "&Nein", "Abbrechen".
QStringList knopftexte(const QMessageBox& box) {
  QStringList t;
  for (QAbstractButton* k : box.buttons()) t << k->text();
  t.sort();
  return t;
}

// Compares the whole text, ampersand included: "&Ja" finds the button, "Ja" does not. Gives
// nullptr if no button matches, so callers check before clicking.
QAbstractButton* knopf_mit(const QMessageBox& box, const QString& text) {
  for (QAbstractButton* k : box.buttons())
    if (k->text() == text) return k;
  return nullptr;
}

}  // namespace

// Lets Antwort be the type of a data column in antwort_data(). The macro has to stand outside
// every namespace and before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(kalvo::Antwort)

class DialogeTest : public QObject {
  Q_OBJECT
 private slots:
  void warnung_data() {
    QTest::addColumn<unsigned>("knoepfe");
    QTest::addColumn<QStringList>("texte");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("escape");
    QTest::newRow("OK") << unsigned(knopf_ok) << QStringList{"OK"} << "OK"
                        << "OK";
    QTest::newRow("OK und Abbrechen") << unsigned(knopf_ok | knopf_abbrechen) << QStringList{"Abbrechen", "OK"} << "OK"
                                      << "Abbrechen";
    // No flags at all still give an OK button, which is both default and escape button, so the box
    // can be answered.
    QTest::newRow("ohne Angabe") << 0u << QStringList{"OK"} << "OK"
                                 << "OK";
  }
  // Builds the box without running it, so nothing waits for a user. QTEST compares with the named
  // column of the current row, which is why only knoepfe is fetched.
  void warnung() {
    QFETCH(unsigned, knoepfe);
    auto box = warnung_bauen("Negative Menge!", knoepfe);
    QCOMPARE(box->windowTitle(), "Warnung");
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->text(), "Negative Menge!");
    // As plain text, a message containing "<" or "&" is shown as written and not taken for rich
    // text.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QTEST(knopftexte(*box), "texte");
    QTEST(box->defaultButton()->text(), "standard");
    QTEST(box->escapeButton()->text(), "escape");
  }

  void bestaetigung() {
    auto box = bestaetigung_bauen("Wollen Sie die Seite aufrufen?");
    QCOMPARE(box->windowTitle(), "Bestätigen");
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(knopftexte(*box), (QStringList{"&Ja", "&Nein"}));
    QCOMPARE(box->defaultButton()->text(), "&Ja");
    // Closing the question or pressing Escape counts as No, while Return, through the default
    // button, counts as Yes.
    QCOMPARE(box->escapeButton()->text(), "&Nein");
  }

  void ja_nein_abbrechen() {
    auto box = ja_nein_abbrechen_bauen("Änderungen an der Lektion speichern?");
    QCOMPARE(box->windowTitle(), "Bestätigen");
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(knopftexte(*box), (QStringList{"&Ja", "&Nein", "Abbrechen"}));
    QCOMPARE(box->defaultButton()->text(), "&Ja");
    // With three buttons the escape button is Abbrechen and not &Nein: closing the box must not
    // pass for the decision to leave the changes unsaved.
    QCOMPARE(box->escapeButton()->text(), "Abbrechen");
  }

  // stopmeldung_bauen() is given only the text; the title comes from the one set for the whole
  // application, so it has to be set before the box is built.
  void stopmeldung_traegt_den_titel() {
    anwendungstitel_setzen("Kalvo (beta, Testversion)");
    QCOMPARE(anwendungstitel(), "Kalvo (beta, Testversion)");
    auto box = stopmeldung_bauen("Fließkommadivision durch Null.");
    QCOMPARE(box->windowTitle(), "Kalvo (beta, Testversion)");
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(knopftexte(*box), QStringList{"OK"});
    QCOMPARE(box->text(), "Fließkommadivision durch Null.");
  }

  // The answer comes from the button that was pressed; closing without one is the escape button.
  void antwort_data() {
    QTest::addColumn<int>("art");        // 0 warning OK/Abbrechen, 1 warning OK, 2 confirmation, 3 Ja/Nein/Abbrechen
    QTest::addColumn<QString>("knopf");  // empty: closed without a button
    QTest::addColumn<kalvo::Antwort>("antwort");
    QTest::newRow("Warnung OK") << 0 << "OK" << Antwort::ok;
    QTest::newRow("Warnung Abbrechen") << 0 << "Abbrechen" << Antwort::abbrechen;
    QTest::newRow("Warnung geschlossen") << 0 << "" << Antwort::abbrechen;
    // The only button is also the escape button, so closing this box gives ok, where the box with
    // Abbrechen gives abbrechen.
    QTest::newRow("nur OK, geschlossen") << 1 << "" << Antwort::ok;
    QTest::newRow("Ja") << 2 << "&Ja" << Antwort::ja;
    QTest::newRow("Nein") << 2 << "&Nein" << Antwort::nein;
    QTest::newRow("Bestaetigung geschlossen") << 2 << "" << Antwort::nein;
    QTest::newRow("drei Knoepfe Ja") << 3 << "&Ja" << Antwort::ja;
    QTest::newRow("drei Knoepfe Nein") << 3 << "&Nein" << Antwort::nein;
    QTest::newRow("drei Knoepfe Abbrechen") << 3 << "Abbrechen" << Antwort::abbrechen;
    QTest::newRow("drei Knoepfe geschlossen") << 3 << "" << Antwort::abbrechen;
  }
  // The boxes are never shown: click() on a button makes it the box's clicked button, which is
  // what antwort_von() has to go by. Without a click there is none, the same state as after
  // closing the box.
  void antwort() {
    QFETCH(int, art);
    QFETCH(QString, knopf);
    auto box = art == 0   ? warnung_bauen("x", knopf_ok | knopf_abbrechen)
               : art == 1 ? warnung_bauen("x", knopf_ok)
               : art == 2 ? bestaetigung_bauen("x")
                          : ja_nein_abbrechen_bauen("x");
    if (!knopf.isEmpty()) {
      QAbstractButton* k = knopf_mit(*box, knopf);
      QVERIFY(k != nullptr);
      k->click();
    }
    QTEST(antwort_von(*box), "antwort");
  }

  // The input alternates label and patterns, separated by "|", with ";" between patterns. Qt wants
  // the patterns in parentheses after the label, separated by spaces, and ";;" between entries:
  // "Bilder|*.wmf;*.emf" becomes "Bilder (*.wmf *.emf)".
  void filter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("ein Eintrag") << "WMF (Windows-Metadatei)|*.wmf"
                                 << "WMF (Windows-Metadatei) (*.wmf)";
    QTest::newRow("zwei Eintraege") << "WMF|*.wmf|Alle Dateien|*.*"
                                    << "WMF (*.wmf);;Alle Dateien (*.*)";
    QTest::newRow("mehrere Muster") << "Bilder|*.wmf;*.emf"
                                    << "Bilder (*.wmf *.emf)";
    QTest::newRow("leer") << ""
                          << "";
  }
  void filter() {
    QFETCH(QString, filter);
    QTEST(filter_nach_qt(filter), "qt");
  }

  // After the user accepted a name: extension, folder check, overwrite and create questions.
  void speicherziel_data() {
    QTest::addColumn<QString>("name");  // relative to a fresh folder holding "da.wmf"
    QTest::addColumn<bool>("erstellen_fragen");
    QTest::addColumn<QList<int>>("antworten");  // answers to the confirmations: 1 ja, 0 nein
    QTest::addColumn<QString>("ergebnis");      // relative path, empty: refused
    // "b" stands for the overwrite question as well as the create question; which one is due
    // depends on whether the completed name exists.
    QTest::addColumn<QStringList>("fragen");    // kinds asked: w(arning), b(estätigung)
    QTest::newRow("Endung ergaenzt, erstellt") << "bild" << true << QList<int>{1} << "bild.wmf" << QStringList{"b"};
    QTest::newRow("Erstellen verneint") << "bild" << true << QList<int>{0} << "" << QStringList{"b"};
    QTest::newRow("eigene Endung") << "bild.emf" << true << QList<int>{1} << "bild.emf" << QStringList{"b"};
    QTest::newRow("grosse Endung") << "bild.WMF" << true << QList<int>{1} << "bild.WMF" << QStringList{"b"};
    QTest::newRow("ohne Erstellfrage") << "neu.wmf" << false << QList<int>{} << "neu.wmf" << QStringList{};
    QTest::newRow("Ueberschreiben bejaht") << "da.wmf" << true << QList<int>{1} << "da.wmf" << QStringList{"b"};
    // The extension has to be added before looking for the file: "da" becomes "da.wmf", which
    // exists, and the refusal leaves no path.
    QTest::newRow("Ueberschreiben verneint") << "da" << true << QList<int>{0} << "" << QStringList{"b"};
    // The missing folder ends the check with a warning, so the prepared answer 1 stays unused and
    // no "b" follows.
    QTest::newRow("Ordner fehlt") << "fehlt/bild.wmf" << true << QList<int>{1} << "" << QStringList{"w"};
    QTest::newRow("leerer Name") << "" << true << QList<int>{} << "" << QStringList{};
  }
  // Runs the checks as if the user had just accepted the name, with scripted answers in place of
  // boxes, then compares both the resulting path and the kinds of dialog asked, in their order.
  void speicherziel() {
    QFETCH(QString, name);
    QFETCH(bool, erstellen_fragen);
    QFETCH(QList<int>, antworten);
    QFETCH(QString, ergebnis);
    QFETCH(QStringList, fragen);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    {
      // An empty file is enough, as only its existence counts. The block closes it before the
      // checks begin.
      QFile da(ordner.filePath("da.wmf"));
      QVERIFY(da.open(QIODevice::WriteOnly));
    }
    ScriptDialoge dlg;
    for (int a : antworten) dlg.bestaetigung_antworten.push_back(a != 0 ? Antwort::ja : Antwort::nein);
    Speicheroptionen o{"Grafik speichern", "WMF (Windows-Metadatei)|*.wmf", "wmf", "Kalvodiagramm.wmf"};
    o.erstellen_fragen = erstellen_fragen;
    // An empty name is passed on as it is: filePath("") would give the folder's own path and so no
    // longer test an empty name.
    const auto pfad = speicherziel_bestaetigen(name.isEmpty() ? name : ordner.filePath(name), o, dlg);
    // A refusal is an empty optional, turned into an empty string here to match the empty column.
    QCOMPARE(pfad.value_or(QString()), ergebnis.isEmpty() ? QString() : ordner.filePath(ergebnis));
    QStringList gefragt;
    for (const auto& a : dlg.aufrufe) gefragt << (a.art == ScriptDialoge::Art::warnung ? "w" : "b");
    QCOMPARE(gefragt, fragen);
    for (const auto& a : dlg.aufrufe) {
      if (a.art == ScriptDialoge::Art::warnung) QCOMPARE(a.knoepfe, unsigned(knopf_ok));
      // The question names the file that will be written, with its extension.
      if (!ergebnis.isEmpty()) QVERIFY2(a.text.contains(QFileInfo(ergebnis).fileName()), qPrintable(a.text));
    }
    QVERIFY(!QFile::exists(ordner.filePath("bild.wmf")));  // the checks write nothing
  }

  void oeffnen_fehlende_datei_meldet_misserfolg() {
    // A missing help file is a failure, not a host name for the browser.
    QTemporaryDir ordner;
    const QString alt = QDir::currentPath();
    // The relative name is looked up in the current folder. An empty one makes sure that no file
    // of that name is found by chance and really opened.
    QDir::setCurrent(ordner.path());
    const bool ergebnis = dialoge().oeffnen("K_HILFE.HTM");
    // Set back before the check, since a failing QVERIFY leaves the method at once and later tests
    // would run in a folder that is being deleted.
    QDir::setCurrent(alt);
    QVERIFY(!ergebnis);
    QVERIFY(!dialoge().oeffnen(""));
  }

  void oeffnungsziel_data() {
    QTest::addColumn<QString>("eingabe");  // "%1": a fresh folder holding "K_HILFE.HTM"
    QTest::addColumn<QString>("url");      // empty: none
    QTest::newRow("Webadresse") << "https://kalvo.example.org/update.html"
                                << "https://kalvo.example.org/update.html";
    QTest::newRow("mit Leerzeichen") << "  http://x.example/  "
                                     << "http://x.example/";
    QTest::newRow("www") << "www.example.org"
                         << "http://www.example.org";
    QTest::newRow("Mail") << "mailto:info@example.org"
                          << "mailto:info@example.org";
    QTest::newRow("vorhandene Datei") << "%1/K_HILFE.HTM"
                                      << "file://%1/K_HILFE.HTM";
    QTest::newRow("fehlende Datei") << "%1/KALVO.TXT"
                                    << "";
    QTest::newRow("Name ohne Datei") << "GIBT_ES_NICHT.HTM"
                                     << "";
    // A drive letter and colon look like the scheme of a URL, but must not be taken for one: no
    // target results.
    QTest::newRow("Laufwerk") << "C:\\K_HILFE.HTM"
                              << "";
  }
  void oeffnungsziel() {
    QFETCH(QString, eingabe);
    QFETCH(QString, url);
    QTemporaryDir ordner;
    {
      QFile hilfe(ordner.filePath("K_HILFE.HTM"));
      QVERIFY(hilfe.open(QIODevice::WriteOnly));
    }
    // The prefix kalvo:: is needed because this method has the same name and hides the function
    // inside the class. Rows without "%1" pass through replace() unchanged.
    const auto ziel = kalvo::oeffnungsziel(eingabe.replace("%1", ordner.path()));
    QCOMPARE(ziel ? ziel->toString() : QString(), url.replace("%1", ordner.path()));
  }

  // A ScriptDialoge takes the place of dialoge() for as long as it lives and then gives it back.
  // It hands out prepared answers in order; once they are used up, the defaults apply: ok, nein,
  // no path, not opened.
  void scriptdialoge_antworten_und_standard() {
    Dialoge* echt = &dialoge();
    {
      ScriptDialoge dlg;
      QCOMPARE(&dialoge(), static_cast<Dialoge*>(&dlg));
      dlg.warnung_antworten = {Antwort::abbrechen};
      dlg.speichern_antworten = {QString("/tmp/a.wmf")};
      QCOMPARE(dialoge().warnung("a", knopf_ok | knopf_abbrechen), Antwort::abbrechen);
      QCOMPARE(dialoge().warnung("b", knopf_ok), Antwort::ok);
      QCOMPARE(dialoge().bestaetigung("c"), Antwort::nein);
      dialoge().stopmeldung("d");
      QCOMPARE(dialoge().speichern({}), std::optional<QString>("/tmp/a.wmf"));
      QCOMPARE(dialoge().speichern({}), std::nullopt);
      QVERIFY(!dialoge().oeffnen("e"));
      // Saving and opening add no text here, though they count as calls: two warnings, a
      // confirmation, a stop message, two saves and one opening make the 7 below.
      QCOMPARE(dlg.texte(), (QStringList{"a", "b", "c", "d"}));
      QCOMPARE(dlg.anzahl(ScriptDialoge::Art::warnung), 2);
      QCOMPARE(dlg.anzahl(), 7);
      dlg.leeren();
      QCOMPARE(dlg.anzahl(), 0);
    }
    QCOMPARE(&dialoge(), echt);
  }
};

// Faults thrown inside geschuetzt() or a handler connected by verbinden() must end there, with one
// stop message, and not travel on into Qt's event handling, which is not made for exceptions.
class EreignisTest : public QObject {
  Q_OBJECT
 private slots:
  void fehlertext_data() {
    QTest::addColumn<int>("fall");
    QTest::addColumn<QString>("text");
    QTest::newRow("Division durch Null") << 0 << "Fließkommadivision durch Null.";
    QTest::newRow("Ueberlauf") << 1 << "Überlauf bei Fließkommaoperation.";
    QTest::newRow("ungueltig") << 2 << "Fehler bei Fließkommaoperation.";
    // The text of a std::exception gets a full stop added: "kaputt" is reported as "kaputt.".
    QTest::newRow("andere Ausnahme") << 3 << "kaputt.";
    QTest::newRow("keine std::exception") << 4 << "Unbekannter Fehler.";
    QTest::newRow("echte Division") << 5 << "Fließkommadivision durch Null.";
  }
  // Each case leaves the guarded function by an exception. The flag behind the switch shows that
  // the rest of the body is skipped, while the test itself goes on after geschuetzt().
  void fehlertext() {
    QFETCH(int, fall);
    ScriptDialoge dlg;
    bool rest_gelaufen = false;
    geschuetzt([&] {
      switch (fall) {
        case 0: throw Gleitkommafehler(Fehlerart::division_durch_null);
        case 1: throw Gleitkommafehler(Fehlerart::ueberlauf);
        case 2: throw Gleitkommafehler(Fehlerart::ungueltig);
        case 3: throw std::runtime_error("kaputt");
        case 4: throw 42;
        // Case 5: the exception comes from the arithmetic itself, as geteilt() throws for a
        // divisor of 0.
        default: geteilt(1, 0); break;
      }
      rest_gelaufen = true;
    });
    QVERIFY(!rest_gelaufen);
    QCOMPARE(dlg.anzahl(ScriptDialoge::Art::stopmeldung), 1);
    QTEST(dlg.texte().value(0), "text");
  }

  void ohne_fehler_keine_meldung() {
    ScriptDialoge dlg;
    int n = 0;
    geschuetzt([&] { ++n; });
    QCOMPARE(n, 1);
    QCOMPARE(dlg.anzahl(), 0);
  }

  void fehler_im_slot_und_naechstes_ereignis() {
    // A fault in a connected handler ends only that handler; the next event is handled normally.
    ScriptDialoge dlg;
    QPushButton knopf("Aktualisieren");
    knopf.show();
    int begonnen = 0, beendet = 0;
    verbinden(&knopf, &QPushButton::clicked, &knopf, [&] {
      ++begonnen;
      // 0/0 is the invalid operation, not the division by zero that 1/0 gives, hence the different
      // message below.
      if (begonnen == 1) geteilt(0, 0);
      ++beendet;
    });
    QTest::mouseClick(&knopf, Qt::LeftButton);
    QCOMPARE(dlg.texte(), QStringList{"Fehler bei Fließkommaoperation."});
    QTest::mouseClick(&knopf, Qt::LeftButton);
    QCOMPARE(begonnen, 2);
    // The first click stops before the second counter, the second click passes both: begun 2,
    // ended 1, and still one message.
    QCOMPARE(beendet, 1);
    QCOMPARE(dlg.anzahl(), 1);
  }

  // A handler may take the signal's argument or leave it out. The value 42 lies within the
  // slider's default range of 0 to 99, so it arrives unclamped, and it differs from the initial 0,
  // without which no signal would be sent.
  void argumente_werden_weitergegeben() {
    QSlider s;
    int gesehen = -1, ohne = 0;
    verbinden(&s, &QSlider::valueChanged, &s, [&](int v) { gesehen = v; });
    verbinden(&s, &QSlider::valueChanged, &s, [&] { ++ohne; });
    s.setValue(42);
    QCOMPARE(gesehen, 42);
    QCOMPARE(ohne, 1);
  }

  void methode_als_handler() {
    // Handlers named as member functions of the context object run guarded too.
    struct Empfaenger : QObject {
      int klicks = 0;
      void klick() {
        ++klicks;
        if (klicks == 1) throw Gleitkommafehler(Fehlerart::ueberlauf);
      }
      // The character comes by reference, so the handler can change it: setting it to 0 swallows
      // the key before the field acts on it.
      void taste(char16_t& z) {
        if (z == 13) z = 0;
      }
    } empfaenger;
    ScriptDialoge dlg;
    QPushButton knopf;
    // clicked carries a bool that klick() does not take; it is dropped as for the lambda without
    // parameters.
    verbinden(&knopf, &QPushButton::clicked, &empfaenger, &Empfaenger::klick);
    knopf.click();
    knopf.click();
    // The second click arrives although the first one threw: a fault does not cut the connection.
    QCOMPARE(empfaenger.klicks, 2);
    QCOMPARE(dlg.texte(), QStringList{"Überlauf bei Fließkommaoperation."});
    Eingabefeld feld;
    verbinden(&feld, &Eingabefeld::taste, &empfaenger, &Empfaenger::taste);
    QSignalSpy return_an_feld(&feld, &QLineEdit::returnPressed);
    QTest::keyClick(&feld, Qt::Key_Return);
    // Return comes as character 13 and is set to 0, so the line edit never reports it. The "7" is
    // left alone and reaches the text.
    QCOMPARE(return_an_feld.count(), 0);
    QTest::keyClicks(&feld, "7");
    QCOMPARE(feld.text(), "7");
  }
};

KALVO_TEST(DialogeTest)
KALVO_TEST(EreignisTest)
#include "dialoge_test.moc"
