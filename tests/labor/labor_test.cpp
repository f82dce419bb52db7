// The lab window: its table against the recorded path, copying and saving the rows, and the time series
// checked through its recorded operations.
#include "diagram/graf.h"
#include "labor/labor.h"
#include "model/anpassung.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "tests/diagram/hilfen.h"
#include "tests/scriptdialoge.h"
#include "tests/testlauf.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace kalvo;

namespace {

// The reset and the steps of the built-in market under Cobweb, recorded as the Dynamik page does.
void pfad(int schritte, extended start = 0.375L) {
  preis = start;
  menge = handelsmenge(start);
  periode = 0;
  anpassungsverlauf.neu(0, preis, menge, gewaehltes_modell(), warnungen_jetzt());
  for (int i = 0; i < schritte; ++i) {
    schritt_cobweb(preis, menge);
    anpassungsverlauf.anhaengen(++periode, preis, menge, gewaehltes_modell(), warnungen_jetzt());
  }
}

QString zelle(const TAnpassung& f, int zeile, Spalte s) {
  return f.modell->data(f.modell->index(zeile, int(s))).toString();
}

}  // namespace

class LaborTest : public QObject {
  Q_OBJECT
  std::unique_ptr<ScriptDialoge> dialoge;
  std::unique_ptr<TAnpassung> fenster;

 private slots:
  void init() {
    defs_initialisieren();
    dialoge = std::make_unique<ScriptDialoge>();
    pfad(2);
    fenster = std::make_unique<TAnpassung>();
    fenster->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
  }
  void cleanup() {
    fenster.reset();
    dialoge.reset();
  }

  void zeilen_und_kopfzeile() {
    QCOMPARE(fenster->windowTitle(), QStringLiteral("Anpassungsprozess"));
    QCOMPARE(fenster->urteil->text(), QStringLiteral("Faktor -1.0000: Dauerschwingung"));
    QCOMPARE(fenster->modell->rowCount(), 3);
    QStringList kopf;
    for (int s = 0; s < spaltenzahl; ++s) kopf << fenster->modell->headerData(s, Qt::Horizontal).toString();
    QCOMPARE(kopf, (QStringList{"t", "Preis", "Menge", "Nachfragepreis", "Angebotspreis", "p - p*", "x - x*", "Modell",
                                "alpha", "Warnung"}));
    // Period 1 of the built-in market: up to the demand price 1.125 of 0.1875, across to the supply 0.5625.
    QCOMPARE(zelle(*fenster, 1, Spalte::preis), QStringLiteral("1.125"));
    QCOMPARE(zelle(*fenster, 1, Spalte::menge), QStringLiteral("0.5625"));
    QCOMPARE(zelle(*fenster, 1, Spalte::nachfrage), QStringLiteral("0.3750"));
    QCOMPARE(zelle(*fenster, 1, Spalte::angebot), QStringLiteral("1.125"));
    QCOMPARE(zelle(*fenster, 1, Spalte::abstand_preis), QStringLiteral("0.3750"));
    QCOMPARE(zelle(*fenster, 1, Spalte::modell), QStringLiteral("Cobweb"));
  }

  // New rows come in one by one; a reset empties the table to its start row; the Walras rules turn the
  // demand and supply columns into quantities.
  void folgt_dem_verlauf() {
    schritt_cobweb(preis, menge);
    anpassungsverlauf.anhaengen(++periode, preis, menge, gewaehltes_modell(), warnungen_jetzt());
    fenster->nachziehen();
    QCOMPARE(fenster->modell->rowCount(), 4);
    QCOMPARE(zelle(*fenster, 3, Spalte::t), QStringLiteral("3"));
    modell_cobweb = false;
    modell_walras = true;
    pfad(0, 2);
    fenster->nachziehen();
    QCOMPARE(fenster->modell->rowCount(), 1);
    QCOMPARE(fenster->modell->headerData(int(Spalte::nachfrage), Qt::Horizontal).toString(),
             QStringLiteral("Nachfragemenge"));
    QCOMPARE(zelle(*fenster, 0, Spalte::angebot), QStringLiteral("1.0000"));
    QCOMPARE(zelle(*fenster, 0, Spalte::warnung), QStringLiteral("Negative Menge!"));
    QCOMPARE(fenster->urteil->text(), QStringLiteral("Faktor 0.5000: konvergiert monoton"));
  }

  // As small as the main window leaves it on 1366 x 768 at scale factor 2: the table still stands below
  // the time series, with a row in view, instead of lying hidden under it.
  void klein_bleibt_die_tabelle_sichtbar_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addRow("Skalierung 2") << QSize(340, 250);
    QTest::addRow("niedrig") << QSize(720, 230);
  }
  void klein_bleibt_die_tabelle_sichtbar() {
    QFETCH(QSize, groesse);
    // Inside another widget, as in its MDI frame, which gives it its size without regard to its minimum.
    QWidget rahmen;
    rahmen.resize(groesse);
    fenster->setParent(&rahmen);
    fenster->setGeometry(QRect(QPoint(0, 0), groesse));
    rahmen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rahmen));
    auto im_fenster = [this](QWidget* w) { return QRect(w->mapTo(fenster.get(), QPoint(0, 0)), w->size()); };
    const QRect tabelle = im_fenster(fenster->tabelle), zeitreihe = im_fenster(fenster->zeitreihe);
    const int sichtbar = fenster->tabelle->viewport()->height();
    fenster->setParent(nullptr);  // the fixture owns it
    QVERIFY2(zeitreihe.bottom() < tabelle.top(),
             qPrintable(QStringLiteral("%1 / %2").arg(zeitreihe.bottom()).arg(tabelle.top())));
    QVERIFY(sichtbar >= fenster->tabelle->rowHeight(0));
    QVERIFY(QRect(QPoint(0, 0), groesse).contains(tabelle));
  }

  // Ctrl+C copies the selected rows, in order, as tab-separated text under the header line.
  void kopieren() {
    QItemSelectionModel* auswahl = fenster->tabelle->selectionModel();
    auswahl->select(fenster->modell->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auswahl->select(fenster->modell->index(0, 3), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fenster->tabelle->setFocus();
    QTest::keyClick(fenster->tabelle, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("t\tPreis\tMenge\tNachfragepreis\tAngebotspreis\tp - p*\tx - x*\tModell\talpha\tWarnung\n"
                            "0\t0.3750\t0.1875\t1.125\t0.3750\t-0.3750\t-0.1875\tCobweb\t\t\n"
                            "2\t0.3750\t0.1875\t1.125\t0.3750\t-0.3750\t-0.1875\tCobweb\t\t\n"));
  }

  void speichern_als_csv() {
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("lauf"));
    dialoge->speichern_antworten = {ziel};
    QTest::mouseClick(fenster->speichern, Qt::LeftButton);
    QCOMPARE(dialoge->aufrufe.size(), std::size_t(1));
    QCOMPARE(dialoge->aufrufe[0].optionen.titel, QStringLiteral("Verlauf speichern"));
    QCOMPARE(dialoge->aufrufe[0].optionen.dateiname, QStringLiteral("Kalvoverlauf.csv"));
    QFile datei(ziel + QStringLiteral(".csv"));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.readAll(), QByteArray::fromStdString(anpassungsverlauf.csv()));
    QCOMPARE(fenster->csv_dialog.dateiname, ziel + QStringLiteral(".csv"));
  }

  // The time series saves as the diagram does: a placeable WMF for ".wmf"; and it goes to the clipboard.
  void zeitreihe_speichern_und_kopieren() {
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("reihe.wmf"));
    dialoge->speichern_antworten = {ziel};
    QTest::mouseClick(fenster->zeitreihe_speichern, Qt::LeftButton);
    QFile datei(ziel);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    QCOMPARE(datei.read(4), QByteArray::fromHex("d7cdc69a"));
    QTest::mouseClick(fenster->zeitreihe_kopieren, Qt::LeftButton);
    const QMimeData* ablage = QApplication::clipboard()->mimeData();
    QVERIFY(ablage != nullptr && ablage->hasFormat(QStringLiteral("image/emf")) &&
            ablage->hasFormat(QStringLiteral("image/svg+xml")) && ablage->hasImage());
  }

  // The two series run through one point per period, price on the left axis and quantity on the right;
  // the equilibrium values are dotted and the last period is marked in red.
  void zeitreihe_bild() {
    Bild bild(zeitreihe_breite, zeitreihe_hoehe);
    zeitreihe_zeichnen(bild, anpassungsverlauf);
    const diagrammtest::Auswertung w = diagrammtest::auswerten(bild);
    std::vector<diagrammtest::Linie> preise, mengen, gepunktet;
    for (const auto& l : w.linien) {
      if (l.stand.stiftstil == Stiftstil::gepunktet)
        gepunktet.push_back(l);
      else if (l.stand.stiftbreite == 2 && l.stand.stiftfarbe == farbe::blau)
        preise.push_back(l);
      else if (l.stand.stiftbreite == 2 && l.stand.stiftfarbe == farbe::gruen)
        mengen.push_back(l);
    }
    // Three periods of the two-state cycle: two segments each, down and up again.
    QCOMPARE(preise.size(), std::size_t(2));
    QCOMPARE(mengen.size(), std::size_t(2));
    QCOMPARE(preise[0].von.y(), preise[1].nach.y());
    QVERIFY(preise[0].nach.y() < preise[0].von.y());  // the price rises to 1.125
    QVERIFY(preise[0].von.x() < preise[0].nach.x() && preise[0].nach.x() < preise[1].nach.x());
    QCOMPARE(gepunktet.size(), std::size_t(2));
    // p* = 0.75 halfway between 0.375 and 1.125, on the price axis as on the path (to the pixel's rounding).
    QVERIFY(std::abs(2 * gepunktet[0].von.y() - (preise[0].von.y() + preise[0].nach.y())) <= 1);
    const auto rot = std::count_if(w.flaechen.begin(), w.flaechen.end(), [](const diagrammtest::Flaeche& f) {
      return f.rechteck && f.stand.pinselfarbe == farbe::rot;
    });
    QCOMPARE(rot, 2);
    QStringList texte;
    for (const auto& t : w.texte) texte << t.text;
    QVERIFY(texte.contains(QStringLiteral("t = 2")));
    QVERIFY(texte.contains(QStringLiteral("Preis")) && texte.contains(QStringLiteral("Menge")));
  }

  // A long path is merged into columns: the picture stays small and still ends in the last period.
  void zeitreihe_verdichtet() {
    pfad(100000);
    Bild bild(zeitreihe_breite, zeitreihe_hoehe);
    zeitreihe_zeichnen(bild, anpassungsverlauf);
    QVERIFY(bild.anzahl() < 5000);
    const diagrammtest::Auswertung w = diagrammtest::auswerten(bild);
    QStringList texte;
    for (const auto& t : w.texte) texte << t.text;
    QVERIFY(texte.contains(QStringLiteral("t = 100000")));
    // Each column of the cycle spans both of its states: a vertical line per column and series, and no line
    // joins two columns, as each range holds the value the column before ended with.
    const auto senkrecht = std::count_if(w.linien.begin(), w.linien.end(), [](const diagrammtest::Linie& l) {
      const bool reihe = l.stand.stiftfarbe == farbe::blau || l.stand.stiftfarbe == farbe::gruen;
      return reihe && l.stand.stiftstil == Stiftstil::durchgezogen && l.von.x() == l.nach.x() &&
             l.von.y() != l.nach.y();
    });
    QCOMPARE(std::size_t(senkrecht), 2 * anpassungsverlauf.verdichtung().saeulen().size());
    QCOMPARE(std::size_t(senkrecht), std::size_t(std::count_if(w.linien.begin(), w.linien.end(),
                                                               [](const auto& l) {
                                                                 return l.stand.stiftfarbe == farbe::blau ||
                                                                        l.stand.stiftfarbe == farbe::gruen;
                                                               })) -
                                         2);  // the two dotted equilibrium lines
  }
};

KALVO_TEST(LaborTest)
#include "labor_test.moc"
