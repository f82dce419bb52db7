// The program on the screen it gets: the main window inside the available area, the children laid out
// within it, and every control of every page reachable, by scrolling and by the keyboard. ctest runs this
// class once more on small and scaled screens (1024 x 768 and 1366 x 768 at scale 1, 1.5 and 2).
#include "tests/shell/programm.h"

#include "platform/steuerung.h"
#include "tests/testlauf.h"

#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

QRect global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The part of `w` that can be seen: clipped by every parent up to the main window and by the screen.
QRect sichtbar(const QWidget* w) {
  QRect r = global(w);
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) r &= global(p);
  return r & w->screen()->availableGeometry();
}

// What a user works with on a page: its controls and the controls inside its group boxes.
QList<QWidget*> steuerelemente(QWidget* seite) {
  QList<QWidget*> liste;
  for (QWidget* w : seite->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    liste << w;
    if (qobject_cast<QGroupBox*>(w) != nullptr)
      liste << w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  }
  return liste;
}

}  // namespace

class BildschirmTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

  enum Anordnung { beim_start, nebeneinander, praesentation_200 };

  void anordnen(int anordnung) {
    if (anordnung == nebeneinander) p->haupt()->WindowTileItem->trigger();
    if (anordnung == praesentation_200) {
      p->haupt()->Praesentation1->trigger();
      p->haupt()->Vergroessern1->trigger();
    }
    QApplication::processEvents();
  }

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void hauptfenster_im_verfuegbaren_bereich() {
    TMainForm* m = p->haupt();
    const QRect platz = m->screen()->availableGeometry();
    QVERIFY2(platz.contains(m->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 bei %3, %4")
                                                                .arg(m->frameGeometry().width())
                                                                .arg(m->frameGeometry().height())
                                                                .arg(m->frameGeometry().x())
                                                                .arg(m->frameGeometry().y())));
    // Where the screen has room, the designed size; otherwise as large as the screen allows.
    QVERIFY(m->width() <= 780 && m->height() <= 580);
    QVERIFY(m->width() == 780 || m->frameGeometry().width() == platz.width());
    QVERIFY(m->height() == 580 || m->frameGeometry().height() == platz.height());
    // The start-up layout within that size: the input window at the left, the diagram filling the rest.
    const int H = m->client_hoehe() - m->SpeedPanel->height() - m->StatusBar->height() - 4;
    QCOMPARE(p->kalvo_fenster()->geometry(), QRect(0, 0, 310, H));
    QCOMPARE(p->diagramm_fenster()->geometry(), QRect(310, 0, m->client_breite() - 314, H));
  }

  void jedes_steuerelement_erreichbar_data() {
    QTest::addColumn<int>("seite");
    QTest::addColumn<int>("anordnung");
    const char* namen[] = {"Parameter", "Dynamik", "Steuern", "Elastizitaeten", "Fixpreis"};
    for (int i = 0; i < 5; ++i) {
      QTest::addRow("%s beim Start", namen[i]) << i << int(beim_start);
      QTest::addRow("%s nebeneinander", namen[i]) << i << int(nebeneinander);
      QTest::addRow("%s Praesentation 200 %%", namen[i]) << i << int(praesentation_200);
    }
  }
  // Scrolled to, each control is seen whole: nothing is cut off by the page, the window or the screen.
  // One larger than the room (at 200 % on a small screen) is seen in parts: each of its corners.
  void jedes_steuerelement_erreichbar() {
    QFETCH(int, seite);
    QFETCH(int, anordnung);
    anordnen(anordnung);
    Kalvo->Werte->setCurrentIndex(seite);
    QApplication::processEvents();
    const QList<QWidget*> liste = steuerelemente(Kalvo->Werte->widget(seite));
    QVERIFY(liste.size() >= 5);
    const QSize raum = Kalvo->Rollbereich->viewport()->size();
    for (QWidget* w : liste) {
      if (w->isHidden()) continue;
      const QRect r(w->mapTo(Kalvo->Werte, QPoint(0, 0)), w->size());
      const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->objectName();
      if (w->width() <= raum.width() && w->height() <= raum.height()) {
        Kalvo->Rollbereich->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
        QApplication::processEvents();
        QVERIFY2(sichtbar(w) == global(w), qPrintable(name + QStringLiteral(" abgeschnitten")));
        continue;
      }
      for (const QPoint ecke : {QPoint(0, 0), QPoint(w->width() - 1, 0), QPoint(0, w->height() - 1),
                                QPoint(w->width() - 1, w->height() - 1)}) {
        const QPoint in_werte = r.topLeft() + ecke;
        Kalvo->Rollbereich->ensureVisible(in_werte.x(), in_werte.y(), 1, 1);
        QApplication::processEvents();
        QVERIFY2(sichtbar(w).contains(w->mapToGlobal(ecke)),
                 qPrintable(name + QStringLiteral(" in Teilen abgeschnitten")));
      }
    }
  }

  void tab_bringt_jedes_steuerelement_ins_bild_data() {
    QTest::addColumn<int>("seite");
    QTest::addColumn<QString>("erstes");
    QTest::addRow("Parameter") << 0 << QStringLiteral("a_edit");
    QTest::addRow("Dynamik") << 1 << QStringLiteral("Modell_0");
    QTest::addRow("Steuern") << 2 << QStringLiteral("krente_button");
    QTest::addRow("Fixpreis") << 4 << QStringLiteral("fixpreis_box");
  }
  // The keyboard user reaches every control: the focused one is always scrolled into view.
  void tab_bringt_jedes_steuerelement_ins_bild() {
    QFETCH(int, seite);
    QFETCH(QString, erstes);
    anordnen(nebeneinander);
    Kalvo->Werte->setCurrentIndex(seite);
    auto* start = Kalvo->findChild<QWidget*>(erstes);
    QVERIFY(start != nullptr);
    p->haupt()->MDIClient->setActiveSubWindow(p->kalvo_fenster());
    start->setFocus(Qt::TabFocusReason);
    QSet<QWidget*> gesehen;
    for (int i = 0; i < 12; ++i) {
      QWidget* f = QApplication::focusWidget();
      QVERIFY(f != nullptr);
      QApplication::processEvents();
      if (Kalvo->Werte->widget(seite)->isAncestorOf(f)) {
        QVERIFY2(sichtbar(f) == global(f), qPrintable(f->objectName() + QStringLiteral(" nicht im Bild")));
        gesehen << f;
      }
      QTest::keyClick(f, Qt::Key_Tab);
    }
    QVERIFY(gesehen.size() >= 3);
    QVERIFY(p->dialoge.aufrufe.empty());
  }
};

KALVO_TEST(BildschirmTest)
#include "bildschirm_test.moc"
