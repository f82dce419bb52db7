// The child windows take in their content without measuring its title each time and leave a request of
// the content's layout out: what they show and how they measure must be what Qt computes for them afresh.
#include "tests/shell/programm.h"

#include "labor/labor.h"
#include "tests/testlauf.h"
#include "uebung/uebung.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

QString rechteck(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
QString groesse(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// Everything the frame and its content tell about their size, one line each, and the scroll ranges of
// every scroll area inside.
QStringList masse(const QMdiSubWindow* f) {
  const QMargins m = f->contentsMargins();
  QStringList z{f->windowTitle() + QLatin1String(" / ") + f->widget()->windowTitle(),
                rechteck(f->geometry()) + QLatin1Char(' ') + groesse(f->sizeHint()) + QLatin1Char(' ') +
                    groesse(f->minimumSizeHint()) + QLatin1Char(' ') + groesse(f->minimumSize()),
                QStringLiteral("Rand %1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()),
                QStringLiteral("Inhalt ") + rechteck(f->widget()->geometry()) + QLatin1Char(' ') +
                    groesse(f->widget()->sizeHint()) + QLatin1Char(' ') + groesse(f->widget()->minimumSizeHint())};
  for (const QAbstractScrollArea* b : f->findChildren<QAbstractScrollArea*>())
    z << b->objectName() + QStringLiteral(" Bildlauf %1 %2")
                               .arg(b->verticalScrollBar()->maximum())
                               .arg(b->horizontalScrollBar()->maximum());
  return z;
}

QImage titelleiste(QMdiSubWindow* f) { return f->grab(QRect(0, 0, f->width(), f->contentsMargins().top())).toImage(); }

// The lower right corner pointed at and dragged far up and left, as the user shrinks the window: where
// the frame takes the press and how small it lets itself be made. The window gets its geometry back.
QString ecke_gezogen(QMdiSubWindow* f) {
  const QRect vorher = f->geometry();
  const QPoint ecke(f->width() - 2, f->height() - 2);
  const QPoint ziel = ecke - QPoint(1000, 1000);
  QMouseEvent hin(QEvent::MouseMove, ecke, f->mapToGlobal(ecke), Qt::NoButton, Qt::NoButton, {});
  QMouseEvent druck(QEvent::MouseButtonPress, ecke, f->mapToGlobal(ecke), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent zug(QEvent::MouseMove, ziel, f->mapToGlobal(ziel), Qt::NoButton, Qt::LeftButton, {});
  QMouseEvent los(QEvent::MouseButtonRelease, ziel, f->mapToGlobal(ziel), Qt::LeftButton, Qt::NoButton, {});
  for (QMouseEvent* e : {&hin, &druck, &zug, &los}) QApplication::sendEvent(f, e);
  const QString ergebnis = rechteck(f->geometry());
  f->setGeometry(vorher);
  QCoreApplication::processEvents();
  return ergebnis;
}

}  // namespace

class KindfensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void wie_frisch_berechnet_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("titel");
    QTest::newRow("Eingabe beim Start") << QStringLiteral("Kalvo") << QStringLiteral("Kalvo");
    QTest::newRow("Diagramm beim Start") << QStringLiteral("Diagramm") << QStringLiteral("Diagramm");
    QTest::newRow("Anpassungsprozess geoeffnet") << QStringLiteral("Anpassung") << QStringLiteral("Anpassungsprozess");
    QTest::newRow("Uebung geoeffnet") << QStringLiteral("Uebung") << QStringLiteral("Übung");
  }
  void wie_frisch_berechnet() {
    QFETCH(QString, fenster);
    QFETCH(QString, titel);
    QWidget* inhalt = nullptr;
    if (fenster == QLatin1String("Kalvo")) {
      inhalt = Kalvo;
    } else if (fenster == QLatin1String("Diagramm")) {
      inhalt = Diagramm;
    } else if (fenster == QLatin1String("Anpassung")) {
      p->haupt()->Anpassungsprozess1Click();
      inhalt = Anpassung;
    } else {
      p->haupt()->uebung_zeigen();
      inhalt = Uebung;
    }
    QVERIFY(inhalt != nullptr);
    QMdiSubWindow* f = p->haupt()->kindfenster_von(inhalt);
    QVERIFY(f != nullptr);
    QCoreApplication::processEvents();
    QCOMPARE(f->windowTitle(), titel);
    QCOMPARE(inhalt->windowTitle(), titel);
    const QStringList vorher = masse(f);
    const QImage leiste_vorher = titelleiste(f);
    const QString gezogen_vorher = ecke_gezogen(f);
    QVERIFY2(gezogen_vorher != rechteck(f->geometry()), qPrintable(gezogen_vorher));

    // Qt afresh: the title measured again, the frame's size limits and the content's layout recomputed.
    f->setWindowTitle(QString());
    f->setWindowTitle(titel);
    QEvent anfrage(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(inhalt, &anfrage);
    QCoreApplication::sendEvent(f, &anfrage);
    QCoreApplication::processEvents();

    QCOMPARE(masse(f), vorher);
    QVERIFY(titelleiste(f) == leiste_vorher);
    QCOMPARE(ecke_gezogen(f), gezogen_vorher);
  }
};

KALVO_TEST(KindfensterTest)
#include "kindfenster_test.moc"
