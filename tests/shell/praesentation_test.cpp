// The presentation mode: its menu entry and zoom keys, and the input window scaled with it.
#include "tests/shell/programm.h"

#include "platform/bild.h"
#include "tests/testlauf.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

struct Zustand {
  QRect geometrie;
  QFont schrift;
};

// Every widget of the input window with its font, and the geometry of the controls on the pages and in
// their group boxes (the rest follows the window's size or is placed by its own control), by name and
// position in the tree.
QMap<QString, Zustand> aufnahme() {
  QMap<QString, Zustand> z;
  QList<QWidget*> alle = Kalvo->findChildren<QWidget*>();
  for (int i = 0; i < alle.size(); ++i) {
    QWidget* w = alle[i];
    if (w->window() != Kalvo->window()) continue;
    bool auf_seite = false;
    for (int s = 0; s < Kalvo->Werte->count(); ++s) {
      const QWidget* seite = Kalvo->Werte->widget(s);
      auf_seite |= w->parentWidget() == seite ||
                   (qobject_cast<QGroupBox*>(w->parentWidget()) && w->parentWidget()->parentWidget() == seite);
    }
    z.insert(w->objectName() + QLatin1Char('#') + QString::number(i),
             Zustand{auf_seite ? w->geometry() : QRect(), w->font()});
  }
  return z;
}

}  // namespace

class PraesentationTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

  void taste(char t) {
    TMainForm* m = p->haupt();
    switch (t) {
      case 'P': m->Praesentation1->trigger(); break;
      case '+': QTest::keyClick(m, Qt::Key_Plus, Qt::ControlModifier); break;
      case '=': QTest::keyClick(m, Qt::Key_Equal, Qt::ControlModifier); break;
      case '-': QTest::keyClick(m, Qt::Key_Minus, Qt::ControlModifier); break;
      case '0': QTest::keyClick(m, Qt::Key_0, Qt::ControlModifier); break;
    }
  }

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void eintrag_und_hinweis() {
    QAction* a = p->haupt()->Praesentation1;
    QCOMPARE(a->text(), QStringLiteral("&Präsentation"));
    QCOMPARE(a->statusTip(), QStringLiteral("Große Schrift und dicke Linien für den Beamer"));
    QVERIFY(a->isCheckable());
    QVERIFY(!a->isChecked());
    QVERIFY(p->haupt()->Optionen1->actions().contains(a));
    QCOMPARE(Diagramm->praesentation(), 1.0);
    QCOMPARE(Kalvo->vergroesserung(), 1.0);
  }

  void stufen_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QList<int>>("prozente");
    QTest::addRow("einschalten") << "P" << QList<int>{150};
    QTest::addRow("ein und aus") << "PP" << QList<int>{150, 100};
    QTest::addRow("hoch bis 200") << "P++" << QList<int>{150, 200, 200};
    QTest::addRow("runter bis 125") << "P---" << QList<int>{150, 125, 125, 125};
    QTest::addRow("Strg+0 schaltet aus") << "P+0" << QList<int>{150, 200, 100};
    QTest::addRow("Strg++ aus dem Normalen") << "++" << QList<int>{125, 150};
    QTest::addRow("Strg+= wie Strg++") << "=" << QList<int>{125};
    QTest::addRow("Strg+- ohne Präsentation") << "-" << QList<int>{100};
    QTest::addRow("wieder ein nach Strg+0") << "+0P" << QList<int>{125, 100, 150};
  }
  void stufen() {
    QFETCH(QString, tasten);
    QFETCH(QList<int>, prozente);
    for (int i = 0; i < tasten.size(); ++i) {
      taste(tasten[i].toLatin1());
      const int soll = prozente[i];
      QCOMPARE(qRound(Diagramm->praesentation() * 100), soll);
      QCOMPARE(qRound(Kalvo->vergroesserung() * 100), soll);
      QCOMPARE(p->haupt()->Praesentation1->isChecked(), soll != 100);
    }
  }

  void eingabefenster_skaliert() {
    taste('P');
    taste('+');  // 200 %: the factor shows plainly in every number
    QCOMPARE(Kalvo->a_edit->geometry(), QRect(144, 80, 306, 48));
    QCOMPARE(Kalvo->GroupBox1()->geometry(), QRect(48, 496, 466, 258));
    QCOMPARE(Kalvo->krns_label()->pos(), QPoint(32, 40));  // inside the group box
    QCOMPARE(Kalvo->Werte->font().pixelSize(), 26);
    QCOMPARE(Kalvo->font().pixelSize(), 32);
    // A label fits its text in the larger font.
    QLabel* l = Kalvo->Gleichgewichtsmenge;
    QCOMPARE(l->size(), l->sizeHint());
    QVERIFY(l->width() > 2 * 100);
    // The input window is wider beside the diagram.
    QVERIFY(p->kalvo_fenster()->width() > 310);
    QCOMPARE(p->diagramm_fenster()->x(), p->kalvo_fenster()->width());
  }

  void zurueck_auf_100_wie_vorher() {
    const QMap<QString, Zustand> vorher = aufnahme();
    taste('P');
    taste('+');
    taste('-');
    // Labels written meanwhile keep fitting their text when the zoom returns.
    taste('0');
    QApplication::processEvents();
    const QMap<QString, Zustand> nachher = aufnahme();
    QCOMPARE(nachher.keys(), vorher.keys());
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
      QVERIFY2(nachher[it.key()].geometrie == it->geometrie, qPrintable(it.key()));
      QVERIFY2(nachher[it.key()].schrift == it->schrift, qPrintable(it.key()));
    }
  }

  // A control built while zoomed (a page built when first needed) counts as built at 100 % and follows
  // from the next step on.
  void spaeter_gebautes_folgt() {
    taste('P');
    auto* neu = new QLabel(QStringLiteral("später"), Kalvo->ParSheet);
    neu->move(10, 400);
    neu->adjustSize();
    taste('+');
    QCOMPARE(neu->pos(), QPoint(20, 800));
    const int bei_200 = neu->height();
    taste('0');
    QCOMPARE(neu->pos(), QPoint(10, 400));
    QCOMPARE(neu->size(), neu->sizeHint());  // fits its text in the page's font again
    QVERIFY(neu->height() < bei_200);
  }

  // The diagram in the presentation rendering while it is on, the picture as recorded once it is off.
  void diagramm_in_praesentation() {
    const QImage vorher = Diagramm->leinwand().copy();
    const std::size_t gezeichnet = grafik.anzahl();
    taste('P');
    const QImage& bild = Diagramm->leinwand();
    const Darstellung d = Diagramm->darstellung();
    QCOMPARE(d.zoom, 1.5);
    QVERIFY(d.schriftzoom() > 1.0);  // the texts larger, as far as they stay clear of each other
    QImage soll = rendern(grafik, bild.width(), bild.height(), d);
    soll.setDevicePixelRatio(bild.devicePixelRatio());
    QCOMPARE(bild, soll);
    QVERIFY(bild != vorher);
    QCOMPARE(grafik.anzahl(), gezeichnet);  // nothing recorded for it
    taste('0');                             // the windows side by side again, the diagram 10 pixels wider than at start
    const QImage& danach = Diagramm->leinwand();
    QCOMPARE(danach, rendern(grafik, danach.width(), danach.height()));
  }

  // A lesson that presses the surplus buttons hundreds of times in the presentation: the refresh's whole
  // replay, which cuts the repetitions short, shows what drawing every figure shows, and so does the
  // canvas drawn press by press before it.
  void lange_lektion_wie_jede_figur() {
    taste('P');
    Kalvo->Werte->setCurrentIndex(2);
    for (int i = 0; i < 400; ++i) Kalvo->krente_button()->click();
    for (int i = 0; i < 300; ++i) Kalvo->prente_button()->click();
    const Darstellung d = Diagramm->darstellung();
    QCOMPARE(d.zoom, 1.5);
    const QImage gedrueckt = Diagramm->leinwand().copy();
    QImage soll = rendern(grafik, gedrueckt.width(), gedrueckt.height(), d);
    soll.setDevicePixelRatio(gedrueckt.devicePixelRatio());
    QCOMPARE(gedrueckt, soll);
    p->haupt()->Grafikneuzeichnen1->trigger();
    QCOMPARE(Diagramm->leinwand(), soll);
  }

  // For slides: the presentation rendering as PNG and SVG, at the zoom shown (150 % while it is off).
  void praesentationsbild_kopieren_data() {
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<double>("zoom");
    QTest::addRow("aus") << "" << 1.5;
    QTest::addRow("200 %%") << "P+" << 2.0;
  }
  void praesentationsbild_kopieren() {
    QFETCH(QString, tasten);
    QFETCH(double, zoom);
    for (const QChar t : tasten) taste(t.toLatin1());
    QApplication::clipboard()->clear();
    QAction* a = p->haupt()->Praesentationsbildkopieren1;
    QCOMPARE(a->text(), QStringLiteral("Präsentationsbild kopieren"));
    QVERIFY(p->haupt()->Optionen1->actions().contains(a));
    a->trigger();
    const QMimeData* daten = QApplication::clipboard()->mimeData();
    QVERIFY(daten != nullptr);
    QVERIFY(daten->hasImage());
    QVERIFY(daten->hasFormat(QStringLiteral("image/svg+xml")));
    QVERIFY(!daten->hasFormat(QStringLiteral("image/emf")));
    const QImage png = qvariant_cast<QImage>(daten->imageData()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.size(), QSize(2 * bild_breite, 2 * bild_hoehe));
    const Rechteck ziel{0, 0, 2 * (bild_breite + 1), 2 * (bild_hoehe + 1)};
    Darstellung d{zoom, 2.0};
    d.schrift = Abspieler::schriftzoom(grafik, grafik.anzahl(), nullptr, ziel, d);
    QVERIFY(d.schriftzoom() > 1.0);
    const QImage soll = rendern(grafik, ziel.rechts, ziel.unten, d).copy(0, 0, 2 * bild_breite, 2 * bild_hoehe);
    QCOMPARE(png, soll);
    // its texts clear of each other, as on the screen
    const std::vector<QRect> kaesten = Abspieler::gezeichnete_textkaesten(grafik, grafik.anzahl(), ziel, d);
    for (std::size_t i = 0; i < kaesten.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) QVERIFY(!kaesten[i].intersects(kaesten[j]));
    QCOMPARE(p->dialoge.aufrufe.size(), std::size_t(0));
  }

  void beschriftung_eintrag() {
    QAction* a = p->haupt()->Beschriftung1;
    QCOMPARE(a->text(), QStringLiteral("&Beschriftung"));
    QVERIFY(a->isCheckable());
    QVERIFY(!a->isChecked());
    QVERIFY(!Diagramm->beschriftung());
    const QImage ohne = Diagramm->leinwand().copy();
    a->trigger();
    QVERIFY(Diagramm->beschriftung());
    QVERIFY(Diagramm->leinwand() != ohne);
    a->trigger();
    QVERIFY(!Diagramm->beschriftung());
    QCOMPARE(Diagramm->leinwand(), ohne);
  }
};

KALVO_TEST(PraesentationTest)
#include "praesentation_test.moc"
