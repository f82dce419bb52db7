// The exercise window as it first opens in the frame: every control within the visible part of the MDI
// area, without scrolling, for the main window's sizes on the usual small screens at 100 %.
#include "tests/shell/programm.h"

#include "tests/testlauf.h"
#include "uebung/uebung.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

QRect global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The part of `w` that can be seen: clipped by every parent up to the main window.
QRect sichtbar(const QWidget* w) {
  QRect r = global(w);
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) r &= global(p);
  return r;
}

}  // namespace

class UebungsfensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

 private slots:
  void init() {
    // The same task every time: the widths of its texts are part of what must fit.
    laufnummer_quelle = [] { return 4710u; };
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() {
    p.reset();
    laufnummer_quelle = nullptr;
  }

  void alles_sichtbar_beim_oeffnen_data() {
    QTest::addColumn<QSize>("hauptfenster");
    // On 1024 x 768 and on 1366 x 768 the frame opens at its designed size; maximised it takes the screen
    // less a title bar and a panel; on 800 x 600 it is bounded by the screen.
    QTest::addRow("1024x768 und 1366x768, beim Start") << QSize(780, 580);
    QTest::addRow("800x600, beim Start") << QSize(780, 540);
    QTest::addRow("1024x768, maximiert") << QSize(1024, 710);
    QTest::addRow("1366x768, maximiert") << QSize(1366, 710);
  }
  void alles_sichtbar_beim_oeffnen() {
    QFETCH(QSize, hauptfenster);
    TMainForm* m = p->haupt();
    m->resize(hauptfenster);
    QTRY_COMPARE(m->size(), hauptfenster);
    m->NeueAufgabe1->trigger();
    QVERIFY(Uebung != nullptr);
    QApplication::processEvents();

    QMdiSubWindow* f = m->kindfenster_von(Uebung);
    QVERIFY(f != nullptr && f->isVisible());
    const QWidget* bereich = m->MDIClient->viewport();
    QVERIFY2(QRect(QPoint(0, 0), bereich->size()).contains(f->geometry()), "Fenster größer als der Fensterbereich");

    QStringList geprueft;
    for (QWidget* w : Uebung->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(f)) continue;
      const QString name = w->objectName();
      QVERIFY2(!w->size().isEmpty(), qPrintable(name + QStringLiteral(" ohne Fläche")));
      QVERIFY2(sichtbar(w) == global(w), qPrintable(QStringLiteral("%1 abgeschnitten: %2 x %3 bei %4, sichtbar %5 x %6")
                                                        .arg(name)
                                                        .arg(w->width())
                                                        .arg(w->height())
                                                        .arg(w->mapTo(Uebung, QPoint(0, 0)).x())
                                                        .arg(sichtbar(w).width())
                                                        .arg(sichtbar(w).height())));
      geprueft << name;
    }
    for (const char* name : {"thema_box", "stufe_box", "neu_button", "nummer_edit", "oeffnen_button", "antwort_1",
                             "antwort_2", "pruefen_button", "loesung_button", "uebernehmen_button", "drucken_button",
                             "pdf_button", "loesungsblatt_box", "uebung_diagramm"})
      QVERIFY2(geprueft.contains(QLatin1String(name)), name);
    // Nothing hides beyond a scroll bar either.
    for (const QAbstractScrollArea* rollen : Uebung->findChildren<QAbstractScrollArea*>())
      QVERIFY(!rollen->horizontalScrollBar()->isVisible() && !rollen->verticalScrollBar()->isVisible());
  }
};

KALVO_TEST(UebungsfensterTest)
#include "uebungsfenster_test.moc"
