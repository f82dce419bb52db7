// The desktop's keys that close the active child window: the input and the diagram window are minimised
// (they live as long as the frame), the windows opened on demand are hidden until asked for again.
#include "tests/shell/programm.h"

#include "labor/labor.h"
#include "tests/testlauf.h"
#include "uebung/uebung.h"

#include <QtTest>
#include <memory>

using namespace kalvo;

class SchliesstasteTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

  // The child window named, open and active, with the focus inside it.
  QMdiSubWindow* oeffnen(const QString& fenster) {
    TMainForm* m = p->haupt();
    if (fenster == QLatin1String("Uebung")) m->NeueAufgabe1->trigger();
    if (fenster == QLatin1String("Anpassung")) m->Anpassungsprozess1->trigger();
    QWidget* inhalt = fenster == QLatin1String("Kalvo")      ? static_cast<QWidget*>(Kalvo)
                      : fenster == QLatin1String("Diagramm") ? static_cast<QWidget*>(Diagramm)
                      : fenster == QLatin1String("Uebung")   ? static_cast<QWidget*>(Uebung)
                                                             : static_cast<QWidget*>(Anpassung);
    QMdiSubWindow* f = m->kindfenster_von(inhalt);
    if (f == nullptr) return nullptr;
    m->MDIClient->setActiveSubWindow(f);
    QApplication::processEvents();
    return f;
  }

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void schliesst_das_aktive_fenster_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("verborgen");  // hidden; otherwise minimised
    for (const auto& [name, taste] : {std::pair{"Strg+F4", int(Qt::Key_F4)}, std::pair{"Strg+W", int(Qt::Key_W)}}) {
      QTest::addRow("Kalvo %s", name) << QStringLiteral("Kalvo") << taste << false;
      QTest::addRow("Diagramm %s", name) << QStringLiteral("Diagramm") << taste << false;
      QTest::addRow("Uebung %s", name) << QStringLiteral("Uebung") << taste << true;
      QTest::addRow("Anpassung %s", name) << QStringLiteral("Anpassung") << taste << true;
    }
  }
  void schliesst_das_aktive_fenster() {
    QFETCH(QString, fenster);
    QFETCH(int, taste);
    QFETCH(bool, verborgen);
    QMdiSubWindow* f = oeffnen(fenster);
    QVERIFY(f != nullptr && f->isVisible() && !f->isMinimized());
    QTRY_VERIFY(QApplication::focusWidget() != nullptr && f->isAncestorOf(QApplication::focusWidget()));
    QMdiSubWindow* anderes = p->haupt()->kindfenster_von(
        fenster == QLatin1String("Kalvo") ? static_cast<QWidget*>(Diagramm) : static_cast<QWidget*>(Kalvo));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste), Qt::ControlModifier);
    QTRY_COMPARE(f->isHidden(), verborgen);
    QCOMPARE(f->isMinimized(), !verborgen);
    // Only the active window goes, and it is kept for later.
    QVERIFY(anderes->isVisible() && !anderes->isMinimized());
    QVERIFY(p->haupt()->kindfenster_von(f->widget()) == f);
    QCOMPARE(p->dialoge.anzahl(), 0);
  }
};

KALVO_TEST(SchliesstasteTest)
#include "schliesstaste_test.moc"
