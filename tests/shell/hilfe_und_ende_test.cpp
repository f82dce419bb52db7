// Help file, the update question at closing, the about box and the shell call beneath them.
#include "tests/shell/programm.h"

#include "shell/ausfuehren.h"
#include "shell/hersteller.h"
#include "platform/oeffner.h"
#include "tests/oeffner_attrappe.h"
#include "tests/testlauf.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QMessageBox>
#include <QAbstractButton>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

// Opening for writing replaces an existing file, so repeated calls with the same path are fine.
// False means that the file could not be opened or nothing was written; the content is closed and
// flushed when f goes out of scope.
bool datei_anlegen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::WriteOnly) && f.write("<!DOCTYPE html>") > 0;
}

// Runs the test body with `verzeichnis` as the current directory and restores the old one afterwards.
class Arbeitsverzeichnis {
 public:
  // The old directory is stored in the initialiser list, before the body changes it. As the
  // destructor restores it, a check that returns early also leaves the process where it was.
  explicit Arbeitsverzeichnis(const QString& verzeichnis) : alt_(QDir::currentPath()) { QDir::setCurrent(verzeichnis); }
  ~Arbeitsverzeichnis() { QDir::setCurrent(alt_); }

 private:
  QString alt_;
};

}  // namespace

// Checks the result numbers of datei_ausfuehren() against a scripted desktop. By the rows below,
// 42 means opened, 31 that the desktop could not open the target, and 2 that no such file exists.
class AusfuehrenTest : public QObject {
  Q_OBJECT
  QTemporaryDir tmp;

 private slots:
  void ergebnis_data() {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("verzeichnis");
    QTest::addColumn<bool>("gestartet");  // the desktop's answer
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("geoeffnet");  // what the desktop was asked, relative to tmp ("" = not asked)
    // 120 letters and the four of the extension make 124 characters, well over 79.
    const QString lang = QString(120, QLatin1Char('x')) + QStringLiteral(".htm");
    QTest::newRow("vorhandene Datei") << "hilfe.htm"
                                      << "" << true << 42 << "hilfe.htm";
    QTest::newRow("kein Programm dafür") << "hilfe.htm"
                                         << "" << false << 31 << "hilfe.htm";
    // Here the desktop's answer is true but must not matter: a missing file, a folder and an empty
    // name give 2 without the desktop being asked.
    QTest::newRow("fehlende Datei") << "fehlt.htm"
                                    << "" << true << 2 << "";
    QTest::newRow("Ordner statt Datei") << "ordner"
                                        << "" << true << 2 << "";
    QTest::newRow("leerer Name") << ""
                                 << "" << true << 2 << "";
    QTest::newRow("Arbeitsverzeichnis angegeben") << "drin.htm"
                                                  << "ordner" << true << 42 << "ordner/drin.htm";
    // No 79-character limit: longer names are passed on whole.
    QTest::newRow("langer Name") << lang << "" << true << 42 << lang;
    // The "@" stands for the address itself, which must reach the desktop unchanged and not be
    // joined to a directory.
    QTest::newRow("Adresse") << "https://kalvo.example.org/update.html"
                             << "" << true << 42 << "@";
    QTest::newRow("Adresse ohne Browser") << "https://kalvo.example.org/update.html"
                                          << "" << false << 31 << "@";
  }
  void ergebnis() {
    QFETCH(QString, datei);
    QFETCH(QString, verzeichnis);
    QFETCH(bool, gestartet);
    QFETCH(int, ergebnis);
    QFETCH(QString, geoeffnet);
    QVERIFY(tmp.isValid());
    // tmp is shared by all rows, so the folder and files may already be there. mkpath() accepts an
    // existing folder and the files are simply written again.
    QDir(tmp.path()).mkpath(QStringLiteral("ordner"));
    for (const QString& n : {QStringLiteral("hilfe.htm"), QStringLiteral("ordner/drin.htm"),
                             QString(120, QLatin1Char('x')) + QStringLiteral(".htm")})
      QVERIFY(datei_anlegen(tmp.filePath(n)));
    // Relative names are resolved against the current directory when no working directory is
    // given, so it has to be tmp for the length of the row.
    Arbeitsverzeichnis hier(tmp.path());

    ScriptDialoge dlg;
    dlg.oeffnen_antworten = {gestartet};
    const QString v = verzeichnis.isEmpty() ? QString() : tmp.filePath(verzeichnis);
    QCOMPARE(datei_ausfuehren(datei, QString(), v, sw_show), ergebnis);
    if (geoeffnet.isEmpty()) {
      // No call of any kind may be recorded, so a failed start shows no message at this level;
      // reporting it is left to the caller.
      QCOMPARE(dlg.anzahl(), 0);
    } else {
      QCOMPARE(dlg.anzahl(ScriptDialoge::Art::oeffnen), 1);
      const QString erwartet = geoeffnet == QStringLiteral("@") ? datei : QDir(tmp.path()).filePath(geoeffnet);
      QCOMPARE(dlg.aufrufe[0].text, erwartet);
    }
  }

  void adresse_oder_datei() {
    QVERIFY(ist_adresse(QStringLiteral("https://kalvo.example.org/")));
    QVERIFY(ist_adresse(QStringLiteral("mailto:kalvo@example.org")));
    QVERIFY(!ist_adresse(QStringLiteral("K_HILFE.HTM")));
    // A drive letter also has a colon after it, as in "C:", and must not be mistaken for the
    // scheme of an address such as "mailto:".
    QVERIFY(!ist_adresse(QStringLiteral("C:\\KALVO\\K_HILFE.HTM")));
    QVERIFY(!ist_adresse(QStringLiteral("/usr/share/kalvo/K_HILFE.HTM")));
  }

  void update_adresse() {
    // Keeps the address within 79 characters and recognisable as an address, so that it is not
    // looked up as a file.
    QVERIFY(hersteller::update_adresse.size() <= 79);
    QVERIFY(ist_adresse(hersteller::update_adresse));
  }
};
KALVO_TEST(AusfuehrenTest)

class HilfeUndEndeTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;
  QTemporaryDir tmp;
  // Declared after tmp and therefore destroyed before it: the process leaves the temporary
  // directory before that directory is removed.
  std::unique_ptr<Arbeitsverzeichnis> hier;

 private slots:
  void init() {
    QVERIFY(tmp.isValid());
    // The directory lasts for the whole class, so a help file from an earlier test would otherwise
    // still be there. Tests that need one create it themselves.
    QFile::remove(tmp.filePath(QStringLiteral("K_HILFE.HTM")));
    hier = std::make_unique<Arbeitsverzeichnis>(tmp.path());
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() {
    // Reverse order of init(): the program ends while its working directory is still current, and
    // only then is the old one restored.
    p.reset();
    hier.reset();
  }

  void hilfe_vorhanden() {
    QVERIFY(datei_anlegen(tmp.filePath(QStringLiteral("K_HILFE.HTM"))));
    p->dialoge.oeffnen_antworten = {true};
    p->haupt()->HilfeHTMLFormat1->trigger();
    // Exactly one recorded call means that the help file was opened and no warning followed.
    QCOMPARE(p->dialoge.anzahl(), 1);
    QCOMPARE(p->dialoge.aufrufe[0].art, ScriptDialoge::Art::oeffnen);
    QCOMPARE(p->dialoge.aufrufe[0].text, QDir(tmp.path()).filePath(QStringLiteral("K_HILFE.HTM")));
  }

  void hilfe_fehlt_data() {
    QTest::addColumn<bool>("vorhanden");
    QTest::addColumn<int>("antwort");
    // Without the file the desktop is not asked at all; with it, the desktop is asked and refuses.
    // Both ways end in the same warning, and neither OK nor Abbrechen may close the program.
    QTest::newRow("ohne Datei, OK") << false << int(Antwort::ok);
    QTest::newRow("ohne Datei, Abbrechen") << false << int(Antwort::abbrechen);
    QTest::newRow("ohne Browser") << true << int(Antwort::ok);
  }
  void hilfe_fehlt() {
    QFETCH(bool, vorhanden);
    QFETCH(int, antwort);
    if (vorhanden) QVERIFY(datei_anlegen(tmp.filePath(QStringLiteral("K_HILFE.HTM"))));
    p->dialoge.oeffnen_antworten = {false};
    p->dialoge.warnung_antworten = {Antwort(antwort)};
    p->haupt()->HilfeHTMLFormat1->trigger();
    // texte() without a kind leaves out the opening calls: in the row "ohne Browser" one is
    // recorded, yet the list holds only the warning.
    QCOMPARE(p->dialoge.texte(), QStringList{QStringLiteral("K_HILFE.HTM nicht erfolgreich. Siehe KALVO.TXT.")});
    QCOMPARE(p->dialoge.texte(ScriptDialoge::Art::warnung).size(), 1);
    // The warning is the last call, as an attempt to open the file comes before it.
    const auto& warnung = p->dialoge.aufrufe.back();
    QCOMPARE(warnung.knoepfe, unsigned(knopf_ok | knopf_abbrechen));
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::oeffnen), vorhanden ? 1 : 0);
    QVERIFY(p->haupt()->isVisible());
  }

  void oeffner_entscheidet_data() {
    // The desktop's real opener, played by a fake on PATH: one that succeeds, one that finds no program
    // for the file (status 3), one that keeps running; for the help file and for the update page.
    QTest::addColumn<bool>("hilfe");
    QTest::addColumn<QByteArray>("verhalten");
    QTest::addColumn<QStringList>("warnungen");
    const QString hilfe_text = QStringLiteral("K_HILFE.HTM nicht erfolgreich. Siehe KALVO.TXT.");
    const QString update_text = QStringLiteral("Fehler bei Internetaufruf.");
    // Status 0 and an opener that is still running both count as success; status 3 counts as
    // failure and leads to the warning that fits the caller.
    QTest::newRow("Hilfe, gelingt") << true << QByteArray("exit 0") << QStringList{};
    QTest::newRow("Hilfe, Status 3") << true << QByteArray("exit 3") << QStringList{hilfe_text};
    QTest::newRow("Hilfe, läuft weiter") << true << QByteArray("exec sleep 5") << QStringList{};
    QTest::newRow("Update, gelingt") << false << QByteArray("exit 0") << QStringList{};
    QTest::newRow("Update, Status 3") << false << QByteArray("exit 3") << QStringList{update_text};
    QTest::newRow("Update, läuft weiter") << false << QByteArray("exec sleep 5") << QStringList{};
  }
  void oeffner_entscheidet() {
    QFETCH(bool, hilfe);
    QFETCH(QByteArray, verhalten);
    QFETCH(QStringList, warnungen);
    OeffnerAttrappe oeffner;
    QVERIFY(oeffner.verhalten(verhalten));
    // Replaces the scripted answer with the real opening code, so the fake's exit status decides
    // the outcome. A target that yields no URL gives false without starting anything.
    p->dialoge.oeffnen_mit = [](const QString& ziel) {
      const auto url = oeffnungsziel(ziel);
      return url && desktop_oeffnen(*url, 300);
    };
    if (hilfe) {
      QVERIFY(datei_anlegen(tmp.filePath(QStringLiteral("K_HILFE.HTM"))));
      p->haupt()->HilfeHTMLFormat1->trigger();
    } else {
      update_aufrufen();
    }
    QCOMPARE(p->dialoge.texte(ScriptDialoge::Art::warnung), warnungen);
    // The opener is a process of its own and may note its call only after the trigger has
    // returned, hence the retry. The help file must arrive with its full path, the update page as
    // the plain address.
    QTRY_COMPARE(oeffner.aufruf(),
                 hilfe ? QDir(tmp.path()).filePath(QStringLiteral("K_HILFE.HTM")) : hersteller::update_adresse);
  }

  void schliessen_data() {
    QTest::addColumn<bool>("ueber_menue");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("seite_geht_auf");
    QTest::addColumn<QStringList>("texte");
    const QString frage = QStringLiteral("Möchten Sie sich über\rein Update informieren?");
    // The question contains a carriage return as its line break, so the comparison is exact about
    // that character. In the rows without a yes, the third column has no effect because no page is
    // requested.
    QTest::newRow("Beenden, Ja") << true << int(Antwort::ja) << true << QStringList{frage};
    QTest::newRow("Beenden, Nein") << true << int(Antwort::nein) << true << QStringList{frage};
    QTest::newRow("Fenster schließen, ohne Antwort") << false << int(Antwort::keine) << true << QStringList{frage};
    QTest::newRow("Ja, Seite geht nicht auf")
        << false << int(Antwort::ja) << false << QStringList{frage, QStringLiteral("Fehler bei Internetaufruf.")};
  }
  void schliessen() {
    QFETCH(bool, ueber_menue);
    QFETCH(int, antwort);
    QFETCH(bool, seite_geht_auf);
    QFETCH(QStringList, texte);
    p->dialoge.bestaetigung_antworten = {Antwort(antwort)};
    p->dialoge.oeffnen_antworten = {seite_geht_auf};
    // Even Abbrechen in the error warning must not stop the closing; the last check of this test
    // relies on it.
    p->dialoge.warnung_antworten = {Antwort::abbrechen};
    if (ueber_menue)
      p->haupt()->FileExitItem->trigger();
    else
      QVERIFY(p->haupt()->close());
    QCOMPARE(p->dialoge.texte(), texte);
    QCOMPARE(p->dialoge.anzahl(ScriptDialoge::Art::bestaetigung), 1);
    const QStringList geoeffnet = p->dialoge.texte(ScriptDialoge::Art::oeffnen);
    // The page is opened for a yes alone. Closing the question without an answer counts as a no.
    QCOMPARE(geoeffnet, Antwort(antwort) == Antwort::ja ? QStringList{hersteller::update_adresse} : QStringList{});
    if (texte.size() > 1) QCOMPARE(p->dialoge.aufrufe.back().knoepfe, unsigned(knopf_ok | knopf_abbrechen));
    // The program ends after every answer: the main window is gone from the screen.
    QVERIFY(!p->haupt()->isVisible());
  }

  void schliessen_mit_echter_frage() {
    // The real question box, answered with its "&Nein" button as a user would.
    dialoge_einsetzen(nullptr);
    QString gesehen;
    QTimer beantworter;
    // The question blocks inside the trigger below, so a repeating timer works from within its
    // event loop. It does nothing until the box is the active modal window, then notes title and
    // text and clicks the button.
    connect(&beantworter, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      gesehen = box->windowTitle() + QLatin1Char('|') + box->text();
      // The button is found by its full text, including the ampersand that marks its access key.
      for (QAbstractButton* k : box->buttons())
        if (k->text() == QStringLiteral("&Nein")) k->click();
    });
    beantworter.start(10);
    p->haupt()->FileExitItem->trigger();
    beantworter.stop();
    // The script goes back in before the checks, so a failing one cannot leave the real dialogs in
    // use for later tests.
    dialoge_einsetzen(&p->dialoge);
    QCOMPARE(gesehen, QStringLiteral("Bestätigen|Möchten Sie sich über\rein Update informieren?"));
    QVERIFY(!p->haupt()->isVisible());
  }

  void infofenster() {
    TAboutBox* box = about_box();
    QVERIFY(!box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(box->size(), QSize(293, 162));
    // Equal minimum and maximum sizes mean that the user cannot resize the box.
    QCOMPARE(box->minimumSize(), box->maximumSize());
    QCOMPARE(box->Panel1->geometry(), QRect(8, 8, 281, 113));
    QCOMPARE(box->Panel1->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->Panel1->frameWidth(), 2);
    QCOMPARE(box->ProgramIcon->geometry(), QRect(24, 16, 32, 32));
    // drawn, not only sized: without an SVG icon engine a pixmap from the icon file stays empty
    const QImage symbol = box->ProgramIcon->pixmap().toImage();
    QVERIFY(!symbol.isNull());
    // Counts the fully opaque pixels; more than a quarter must be opaque. For a pixmap of 32 by 32
    // that is more than 256 of 1024.
    int deckend = 0;
    for (int y = 0; y < symbol.height(); ++y)
      for (int x = 0; x < symbol.width(); ++x) deckend += qAlpha(symbol.pixel(x, y)) == 255;
    QVERIFY2(deckend > symbol.width() * symbol.height() / 4, qPrintable(QString::number(deckend)));
    QCOMPARE(box->ProductName->text(), QStringLiteral("Kalvo"));
    QVERIFY(box->ProductName->font().bold());
    QCOMPARE(box->ProductName->pos(), QPoint(80, 16));
    QCOMPARE(box->Version->text(), QStringLiteral("Version: beta"));
    QVERIFY(box->Version->font().bold());
    QCOMPARE(box->Version->pos(), QPoint(80, 32));
    QCOMPARE(box->Hersteller->text(), hersteller::name_und_jahr);
    QCOMPARE(box->Hersteller->pos(), QPoint(24, 64));
    QCOMPARE(box->Webadresse->text(), hersteller::webadresse);
    QVERIFY(box->Webadresse->wordWrap());
    QCOMPARE(box->Webadresse->pos(), QPoint(24, 80));
    // Every label fits into the panel.
    for (QLabel* l : {box->ProductName, box->Version, box->Hersteller, box->Webadresse})
      QVERIFY2(box->Panel1->rect().contains(l->geometry()), qPrintable(l->objectName()));
    QCOMPARE(box->OKButton->geometry(), QRect(80, 130, 129, 23));
    QCOMPARE(box->OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box->OKButton->isDefault());
  }

  void info_zeigt_box_zentriert() {
    int aufrufe = 0;
    int ergebnis = -1;
    // modal_ausfuehren is a replaceable function, so the box can be driven without blocking. The
    // old one is put back right after the trigger, before any check can return early.
    const auto alt = modal_ausfuehren;
    modal_ausfuehren = [&](QDialog& d) {
      ++aufrufe;
      // In place of a nested event loop: show the box, look at it, press OK.
      d.show();
      // The negative values mark where the sequence broke off: not shown, not centred, or OK
      // without focus. In each case ergebnis keeps its -1 and the comparison with Accepted fails.
      if (!QTest::qWaitForWindowExposed(&d)) return -1;
      const QRect schirm = d.screen()->availableGeometry();
      // The distance is the sum of the horizontal and vertical offsets. Up to 2 pixels are
      // allowed, which absorbs rounding when sizes are odd or even.
      if ((d.frameGeometry().center() - schirm.center()).manhattanLength() > 2) return -2;
      if (AboutBox->OKButton->hasFocus() == false) return -3;
      QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
      // Read after the click, so it shows that the OK button itself accepted the dialog.
      ergebnis = d.result();
      return ergebnis;
    };
    p->haupt()->HelpAboutItem->trigger();
    modal_ausfuehren = alt;
    QCOMPARE(aufrufe, 1);
    QCOMPARE(ergebnis, int(QDialog::Accepted));
    QVERIFY(!AboutBox->isVisible());
  }
};
KALVO_TEST(HilfeUndEndeTest)

#include "hilfe_und_ende_test.moc"
