// The diagram window: its set-up, the persistent canvas (incremental replay, repaint, resize), the XOR
// cursor line, mouse events, saving and the guard around its handlers.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "../scriptdialoge.h"
#include "hilfen.h"
#include "model/oekonom.h"
#include "testlauf.h"

using namespace kalvo;
using namespace diagrammtest;

namespace {

const QRgb blau = qRgb(0, 0, 255), weiss = qRgb(255, 255, 255);

// The canvas column of picture column `x`, and whether it is blue from top to bottom (the XOR cursor
// line on white) except for the rows listed as crossing something else.
bool blaue_spalte(const QImage& bild, int x) {
  int blaue = 0;
  for (int y = 0; y < bild.height() - 1; ++y) blaue += bild.pixel(x, y) == blau;
  return blaue > bild.height() * 9 / 10;
}
int blaue_spalten(const QImage& bild) {
  int n = 0;
  for (int x = 0; x < bild.width(); ++x) n += blaue_spalte(bild, x);
  return n;
}

void standarddiagramm() {
  grafik_loeschen();
  achsen_zeichnen();
  p_achse_beschriften();
  x_achse_beschriften();
  gitter_zeichnen();
  angebotskurve();
  nachfragekurve();
}

QByteArray anfang(const QString& pfad, int n) {
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(n);
}

}  // namespace

class FensterTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { defs_initialisieren(); }

  void aufbau() {
    TDiagramm fenster;
    QCOMPARE(Diagramm, &fenster);
    QCOMPARE(fenster.objectName(), QString("Diagramm"));
    QCOMPARE(fenster.windowTitle(), QString("Diagramm"));
    QCOMPARE(fenster.size(), QSize(380, 379));
    QCOMPARE(fenster.cursor().shape(), Qt::CrossCursor);
    QCOMPARE(fenster.font().family(), QString("Arial"));
    QCOMPARE(fenster.font().pixelSize(), 13);
    QCOMPARE(fenster.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(fenster.hasMouseTracking());
    QLabel* status = fenster.findChild<QLabel*>("Statuszeile");
    QCOMPARE(status, fenster.Statuszeile);
    QCOMPARE(status->height(), 20);
    QCOMPARE(status->text(), QString());
    QCOMPARE(status->frameShape(), QFrame::Panel);
    QCOMPARE(status->frameShadow(), QFrame::Sunken);
    QCOMPARE(status->geometry(), QRect(0, 359, 380, 20));
    QCOMPARE(fenster.SaveDialog1.titel, QString("Grafik speichern"));
    QCOMPARE(fenster.SaveDialog1.filter, QString("WMF (Windows-Metadatei)|*.wmf"));
    QCOMPARE(fenster.SaveDialog1.standard_endung, QString("wmf"));
    QCOMPARE(fenster.SaveDialog1.dateiname, QString("Kalvodiagramm.wmf"));
    QVERIFY(fenster.SaveDialog1.ueberschreiben_fragen && fenster.SaveDialog1.schreibschutz_verbergen &&
            fenster.SaveDialog1.pfad_muss_existieren && fenster.SaveDialog1.erstellen_fragen);
    QCOMPARE(grafik.breite(), 600);
    QCOMPARE(grafik.hoehe(), 620);
    QCOMPARE(grafik.anzahl(), std::size_t(0));
    QCOMPARE(cursor_grafik.breite(), 600);
    QCOMPARE(cursor_grafik.hoehe(), 620);
    QCOMPARE(grafik.grundschrift().name, QString("Arial"));
    QCOMPARE(grafik.grundschrift().pixelhoehe, 13);
    QCOMPARE(grafik_rect.links, 0);
    QCOMPARE(grafik_rect.oben, 0);
    QCOMPARE(grafik_rect.rechts, 601);
    QCOMPARE(grafik_rect.unten, 621);
  }

  void ohne_fenster_zeigt_nichts() {
    defs_initialisieren();
    QCOMPARE(Diagramm, nullptr);
    grafik = Bild(600, 620);
    grafik_loeschen();  // shows nothing and must not fail
    QCOMPARE(auswerten(grafik).anzahl(), 1);
  }

  void leinwand_ist_der_client_ueber_der_statuszeile() {
    Umgebung u(700, 500);
    QCOMPARE(u.fenster->leinwand().size(), QSize(700, 480));
    u.fenster->resize(300, 900);
    QCOMPARE(u.fenster->leinwand().size(), QSize(300, 880));
    QCOMPARE(u.fenster->Statuszeile->geometry(), QRect(0, 880, 300, 20));
  }

  // A new page after a figure: the canvas starts again and does not keep the old figures.
  void neues_blatt_nach_figuren() {
    Umgebung u;
    standarddiagramm();
    strecke_zeichnen(Strecke{0, 2, 1, 2}, farbe::rot, 5);
    grafik_zeigen();
    grafik_loeschen();
    const QImage& bild = u.fenster->leinwand();
    int nicht_weiss = 0;
    for (int y = 0; y < 620; ++y)
      for (int x = 0; x < 600; ++x) nicht_weiss += bild.pixel(x, y) != weiss;
    QCOMPARE(nicht_weiss, 0);
  }

  // Figures recorded but not shown stay off the screen until the next show.
  void aufzeichnen_zeigt_nichts() {
    Umgebung u;
    const QImage vorher = u.fenster->leinwand();
    angebotskurve();
    QVERIFY(u.fenster->leinwand() == vorher);
    grafik_zeigen();
    QVERIFY(u.fenster->leinwand() != vorher);
  }

  // Painting the widget copies the canvas: cursor lines stay, figures not yet shown stay hidden.
  void bildschirm_zeigt_die_leinwand() {
    Umgebung u(601, 641);
    standarddiagramm();
    grafik_zeigen();
    cursor_linie(0.55L);  // between two grid lines
    strecke_zeichnen(Strecke{0, 2, 1, 2}, farbe::rot, 5);
    const QImage schirm = u.fenster->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(schirm.copy(0, 0, 601, 621), u.fenster->leinwand());
    QVERIFY(blaue_spalte(schirm, 355));
  }

  // Shows while the window is hidden are brought in when the canvas is looked at or painted: it then
  // holds the state of the last show, not figures recorded after it.
  void verborgen_nachgeholt_data() {
    QTest::addColumn<bool>("vorher_angesehen");
    QTest::newRow("looked at while hidden") << true;
    QTest::newRow("first painted when shown") << false;
  }
  void verborgen_nachgeholt() {
    QFETCH(bool, vorher_angesehen);
    Umgebung u;
    u.fenster->hide();
    achsen_zeichnen();
    grafik_zeigen();
    gitter_zeichnen();
    angebotskurve();
    grafik_zeigen();
    const QImage erwartet = rendern(grafik, 601, 621);
    strecke_zeichnen(Strecke{0, 2, 1, 2}, farbe::rot, 5);  // recorded, not shown
    QVERIFY(rendern(grafik, 601, 621) != erwartet);
    if (vorher_angesehen) QVERIFY(u.fenster->leinwand() == erwartet);
    u.fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(u.fenster.get()));
    const QImage schirm = u.fenster->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(schirm.copy(0, 0, 601, 621), erwartet);
    QVERIFY(u.fenster->leinwand() == erwartet);
    grafik_zeigen();
    QVERIFY(u.fenster->leinwand() == rendern(grafik, 601, 621));
  }

  void cursorlinie_verborgen_gezeichnet() {
    // A cursor line drawn while the window is hidden is on the screen when it is shown again, also after
    // a show that was put off while hidden.
    Umgebung u;
    u.fenster->hide();
    standarddiagramm();
    grafik_zeigen();
    cursor_linie(0.55L);
    u.fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(u.fenster.get()));
    const QImage schirm = u.fenster->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(blaue_spalte(schirm, 355));
    QCOMPARE(blaue_spalten(schirm), 1);
  }

  void kopieren() {
    Umgebung u;
    standarddiagramm();
    ScriptDialoge dlg;
    QApplication::clipboard()->clear();
    grafik_kopieren();
    QCOMPARE(dlg.texte(), QStringList());
    const QMimeData* daten = QApplication::clipboard()->mimeData();
    QVERIFY(daten);
    QVERIFY2(daten->hasFormat("image/x-emf") || daten->hasFormat("image/emf"), qPrintable(daten->formats().join(", ")));
    QCOMPARE(auswerten(grafik).anzahl(), 2 + 10 + 11 + 10 + 6 + 20 + 2 + 1);
  }

  void groessenaenderung_streckt() {
    Umgebung u;
    standarddiagramm();
    grafik_zeigen();
    u.fenster->resize(1200, 330);
    QCOMPARE(u.fenster->leinwand().size(), QSize(1200, 310));
    QVERIFY(u.fenster->leinwand() == rendern(grafik, 1200, 310));
    // the readout still gives the model values under the mouse
    QCOMPARE(x_wert(160), 0.0L);
    QCOMPARE(x_wert(1160), 1.0L);
    QCOMPARE(p_wert(270), 0.0L);
    QCOMPARE(p_wert(20), 2.5L);
  }

  // Dragging the window's edge: every step shows the canvas of before stretched, with no replay in between;
  // a cursor line drawn meanwhile shows on it. Once the size rests the screen shows the exact replay with
  // that cursor line.
  void groessenaenderung_erst_gestreckt_dann_genau() {
    Umgebung u;
    standarddiagramm();
    grafik_zeigen();
    const QImage vorher = u.fenster->leinwand().copy();
    for (int breite = 620; breite <= 800; breite += 20) u.fenster->resize(breite, 500 + breite / 2);
    const QSize client(800, 880);
    const auto schirm = [&u, client] {
      return u.fenster->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), client));
    };
    cursor_linie(0.55L);
    QImage gestreckt = vorher.scaled(client);
    QPainter maler(&gestreckt);
    abspielen(maler, cursor_grafik, Rechteck{0, 0, client.width(), client.height()});
    maler.end();
    QCOMPARE(schirm(), gestreckt);
    QImage genau = rendern(grafik, client.width(), client.height());
    maler.begin(&genau);
    abspielen(maler, cursor_grafik, Rechteck{0, 0, client.width(), client.height()});
    maler.end();
    QVERIFY(genau != gestreckt);
    QTRY_VERIFY(schirm() == genau);
    QCOMPARE(u.fenster->leinwand(), genau);
  }

  void cursorlinie() {
    Umgebung u;
    cursor_linie(0.2L);
    QCOMPARE(cursor_x, 180);
    QVERIFY(blaue_spalte(u.fenster->leinwand(), 180));
    cursor_linie(0.6L);
    QCOMPARE(cursor_x, 380);
    const QImage& bild = u.fenster->leinwand();
    QCOMPARE(blaue_spalten(bild), 1);
    QVERIFY(blaue_spalte(bild, 380));
    QCOMPARE(bild.pixel(180, 300), weiss);  // drawing the old line again restored it
    // the line never enters the picture
    QCOMPARE(auswerten(grafik).anzahl(), 1);
    const Auswertung c = auswerten(cursor_grafik);
    QCOMPARE(int(c.linien.size()), 2);
    QCOMPARE(c.linien[0].von, QPoint(180, 0));
    QCOMPARE(c.linien[0].nach, QPoint(180, 620));
    QCOMPARE(c.linien[1].von, QPoint(380, 0));
    QCOMPARE(c.linien[1].nach, QPoint(380, 620));
    QCOMPARE(c.linien[1].stand.stiftfarbe, farbe::gelb);
    QCOMPARE(c.linien[1].stand.stiftmodus, Stiftmodus::xor_modus);
  }

  void cursorlinie_ueber_schwarz_wird_gelb() {
    Umgebung u;
    achsen_zeichnen();
    grafik_zeigen();
    cursor_linie(0.5L);
    const QImage& bild = u.fenster->leinwand();
    QCOMPARE(bild.pixel(330, 540), qRgb(255, 255, 0));  // crosses the quantity axis
    QCOMPARE(bild.pixel(330, 300), blau);
    QCOMPARE(bild.pixel(330, 0), blau);
    QCOMPARE(bild.pixel(330, 619), blau);  // over the full height of the picture
  }

  // Moving the line back and forth leaves exactly what a single line gives, at any stretch.
  void cursorlinie_hin_und_her_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("pixel for pixel") << QSize(601, 641);
    QTest::newRow("stretched") << QSize(1250, 1300);
    QTest::newRow("shrunk") << QSize(377, 359);
  }
  void cursorlinie_hin_und_her() {
    QFETCH(QSize, client);
    Umgebung u(client.width(), client.height());
    standarddiagramm();
    grafik_zeigen();
    const QImage ohne = u.fenster->leinwand().copy();
    cursor_linie(0.2L);
    cursor_linie(0.65L);
    cursor_linie(0.2L);
    const QImage hin_und_her = u.fenster->leinwand().copy();
    u.fenster->FormPaint();
    QVERIFY(u.fenster->leinwand() == ohne);
    cursor_x = -999999;
    cursor_linie(0.2L);
    QVERIFY(u.fenster->leinwand() == hin_und_her);
    QVERIFY(hin_und_her != ohne);
  }

  void neuzeichnen_entfernt_die_linie() {
    Umgebung u;
    cursor_linie(0.2L);
    cursor_linie(0.6L);
    // a mere expose of the window keeps what the canvas shows
    u.fenster->repaint();
    QVERIFY(blaue_spalte(u.fenster->leinwand(), 380));
    // a repaint in the program's sense replays the picture only; cursor_x stays
    u.fenster->FormPaint();
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 0);
    QCOMPARE(cursor_x, 380);
    // the next line draws the old one anew at its former place
    cursor_linie(0.8L);
    QCOMPARE(cursor_x, 480);
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 2);
    QVERIFY(blaue_spalte(u.fenster->leinwand(), 380));
    QVERIFY(blaue_spalte(u.fenster->leinwand(), 480));
  }

  void zeigen_entfernt_die_linie() {
    Umgebung u;
    cursor_linie(0.4L);
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 1);
    grafik_zeigen();
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 0);
    cursor_x = -999999;  // as the elasticity page does when it is left
    cursor_linie(0.4L);
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 1);
    u.fenster->resize(500, 500);
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 0);
  }

  void cursorlinie_ausserhalb_des_zahlenbereichs() {
    Umgebung u;
    cursor_linie(0.2L);
    QVERIFY_THROWS_EXCEPTION(Gleitkommafehler, cursor_linie(1e8L));
    QCOMPARE(cursor_x, 180);  // the line on the window is still the one at 180
    QVERIFY(blaue_spalte(u.fenster->leinwand(), 180));
    cursor_linie(0.6L);
    QCOMPARE(blaue_spalten(u.fenster->leinwand()), 1);
    QVERIFY(blaue_spalte(u.fenster->leinwand(), 380));
  }

  void mausdruck() {
    Umgebung u(600, 640);
    QSignalSpy spy(u.fenster.get(), &TDiagramm::mausgedrueckt);
    QTest::mouseClick(u.fenster.get(), Qt::RightButton, {}, QPoint(123, 456));
    QTest::mouseClick(u.fenster.get(), Qt::LeftButton, {}, QPoint(300, 630));  // on the status panel
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(spy[0][1].toInt(), 123);
    QCOMPARE(spy[0][2].toInt(), 456);
  }

  // A fault inside a handler is reported and does not leave the event loop.
  void fehler_im_handler() {
    Umgebung u(600, 640);
    ScriptDialoge dlg;
    x_max = 1e4932L;  // (X x 600 / W - 80) x x_max overflows
    QTest::mouseMove(u.fenster.get(), QPoint(590, 100));
    QTRY_COMPARE(dlg.texte(), QStringList{"Überlauf bei Fließkommaoperation."});
    QCOMPARE(u.fenster->Statuszeile->text(), QString());
    QCOMPARE(dlg.aufrufe[0].art, ScriptDialoge::Art::stopmeldung);
  }

  void speichern_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<bool>("wmf");
    QTest::newRow("no extension") << "bild"
                                  << "bild.wmf" << true;
    QTest::newRow("wmf") << "bild.wmf"
                         << "bild.wmf" << true;
    QTest::newRow("WMF upper case") << "bild.WMF"
                                    << "bild.WMF" << true;
    QTest::newRow("emf") << "bild.emf"
                         << "bild.emf" << false;
    QTest::newRow("other extension") << "bild.wmf.bak"
                                     << "bild.wmf.bak" << false;
  }
  void speichern() {
    QFETCH(QString, eingabe);
    QFETCH(QString, datei);
    QFETCH(bool, wmf);
    Umgebung u;
    standarddiagramm();
    QTemporaryDir ordner;
    ScriptDialoge dlg;
    dlg.speichern_antworten = {ordner.filePath(eingabe)};
    grafik_speichern();
    QCOMPARE(dlg.anzahl(ScriptDialoge::Art::speichern), 1);
    const Speicheroptionen& o = dlg.aufrufe[0].optionen;
    QCOMPARE(o.titel, QString("Grafik speichern"));
    QCOMPARE(o.dateiname, QString("Kalvodiagramm.wmf"));
    QCOMPARE(o.standard_endung, QString("wmf"));
    QCOMPARE(dlg.texte(), QStringList());
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files), QStringList{datei});
    const QString pfad = ordner.filePath(datei);
    if (wmf) {
      QCOMPARE(anfang(pfad, 4), QByteArray("\xD7\xCD\xC6\x9A", 4));  // placeable header key
    } else {
      const QByteArray k = anfang(pfad, 44);
      QCOMPARE(k.left(4), QByteArray("\x01\x00\x00\x00", 4));  // EMR_HEADER
      QCOMPARE(k.mid(40, 4), QByteArray(" EMF"));
    }
    // the dialog offers the name confirmed last
    grafik_speichern();
    QCOMPARE(dlg.aufrufe[1].optionen.dateiname, pfad);
  }

  void speichern_abgebrochen() {
    Umgebung u;
    standarddiagramm();
    QTemporaryDir ordner;
    const QString alt = QDir::currentPath();
    QDir::setCurrent(ordner.path());
    ScriptDialoge dlg;  // no answer: cancelled
    grafik_speichern();
    QDir::setCurrent(alt);
    QCOMPARE(dlg.anzahl(ScriptDialoge::Art::speichern), 1);
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(u.fenster->SaveDialog1.dateiname, QString("Kalvodiagramm.wmf"));
  }

  void speichern_leeres_blatt() {
    Umgebung u;
    QTemporaryDir ordner;
    ScriptDialoge dlg;
    dlg.speichern_antworten = {ordner.filePath("weiss.wmf")};
    grafik_speichern();
    QVERIFY(QFileInfo(ordner.filePath("weiss.wmf")).size() > 22);
    QCOMPARE(dlg.texte(), QStringList());
  }

  void speichern_scheitert() {
    Umgebung u;
    standarddiagramm();
    const std::size_t vorher = grafik.anzahl();
    QTemporaryDir ordner;
    ScriptDialoge dlg;
    // a target that is a folder, and a folder that does not exist
    QVERIFY(QDir(ordner.path()).mkdir("ziel.wmf"));
    dlg.speichern_antworten = {ordner.filePath("ziel.wmf"), ordner.filePath("fehlt/bild.wmf")};
    grafik_speichern();
    grafik_speichern();
    const QStringList texte = dlg.texte(ScriptDialoge::Art::stopmeldung);
    QCOMPARE(texte.size(), 2);
    QVERIFY2(texte[0].contains(ordner.filePath("ziel.wmf")), qPrintable(texte[0]));
    QVERIFY2(texte[1].contains(ordner.filePath("fehlt/bild.wmf")), qPrintable(texte[1]));
    QVERIFY(QFileInfo(ordner.filePath("ziel.wmf")).isDir());
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"ziel.wmf"});
    QCOMPARE(grafik.anzahl(), vorher);
  }

  // The new picture goes to a temporary file beside the target first; when that fails, the old file stays.
  void speichern_scheitert_alte_datei_bleibt() {
    Umgebung u;
    standarddiagramm();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QString(251, 'a') + ".wmf");  // no room for a longer name beside it
    {
      QFile f(pfad);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("alter Inhalt");
    }
    ScriptDialoge dlg;
    dlg.speichern_antworten = {pfad};
    grafik_speichern();
    QCOMPARE(dlg.anzahl(ScriptDialoge::Art::stopmeldung), 1);
    QVERIFY(dlg.texte()[0].endsWith('.'));
    QCOMPARE(anfang(pfad, 100), QByteArray("alter Inhalt"));
    QCOMPARE(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
  }
};

KALVO_TEST(FensterTest)
#include "fenster_test.moc"
