// The window system around the pages: the tab row of the input window, the layout commands of the frame
// and the keys that move between its windows.
#include "tests/shell/programm.h"

#include "tests/testlauf.h"

#include <QAccessible>
#include <QMenu>
#include <QRegion>
#include <QScrollArea>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

// The page tabs a screen reader finds below the tab row.
std::vector<QAccessibleInterface*> seitenreiter() {
  std::vector<QAccessibleInterface*> reiter;
  QAccessibleInterface* leiste = QAccessible::queryAccessibleInterface(Kalvo->Werte->tabBar());
  for (int i = 0; leiste != nullptr && i < leiste->childCount(); ++i)
    if (QAccessibleInterface* k = leiste->child(i); k != nullptr && k->role() == QAccessible::PageTab)
      reiter.push_back(k);
  return reiter;
}

// Controls of `seite` whose rectangle leaves the visible part of the input window.
QStringList abgeschnitten(QWidget* seite) {
  QStringList namen;
  QWidget* sicht = Kalvo->Rollbereich->viewport();
  const QRect sichtbar = QRect(QPoint(0, 0), Kalvo->size()) & QRect(sicht->mapTo(Kalvo, QPoint(0, 0)), sicht->size()) &
                         QRect(Kalvo->Werte->mapTo(Kalvo, Kalvo->Werte->seitenbereich().topLeft()),
                               Kalvo->Werte->seitenbereich().size());
  for (QWidget* w : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isHidden()) continue;
    const QRect r(w->mapTo(Kalvo, QPoint(0, 0)), w->size());
    if (!sichtbar.contains(r)) namen << w->objectName() + QLatin1Char(' ') + w->metaObject()->className();
  }
  return namen;
}

}  // namespace

class FenstersystemTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void reiter_ganz_sichtbar_data() {
    QTest::addColumn<int>("breite");
    QTest::newRow("286") << 286;
    QTest::newRow("300") << 300;
    QTest::newRow("310") << 310;
  }
  void reiter_ganz_sichtbar() {
    // Every caption whole inside the visible tab row, and a click on it selects its page.
    QFETCH(int, breite);
    p->kalvo_fenster()->resize(breite, p->kalvo_fenster()->height());
    auto* leiste = Kalvo->Werte->tabBar();
    QCOMPARE(Kalvo->Werte->count(), 5);
    for (int i = 0; i < Kalvo->Werte->count(); ++i) {
      for (int stelle = 0; stelle < 3; ++stelle) {
        // From another page; its row may lie elsewhere.
        Kalvo->Werte->setCurrentIndex(i == 0 ? 4 : 0);
        const QRect r = leiste->tabRect(i);
        QVERIFY2(leiste->isVisible() && leiste->rect().contains(r), qPrintable(Kalvo->Werte->tabText(i)));
        QVERIFY2(r.width() > leiste->fontMetrics().horizontalAdvance(Kalvo->Werte->tabText(i)),
                 qPrintable(Kalvo->Werte->tabText(i)));
        const QPoint punkt = stelle == 0 ? r.center()
                                         : QPoint(stelle == 1 ? r.left() + 3 : r.right() - 3, r.center().y());
        QTest::mouseClick(leiste, Qt::LeftButton, {}, punkt);
        QCOMPARE(Kalvo->Werte->currentIndex(), i);
        QVERIFY(Kalvo->Werte->currentWidget()->isVisible());
      }
    }
  }

  void reihe_der_auswahl_an_der_seite() {
    // Two rows at the start width; the row of the selected tab is the one next to the page.
    auto* leiste = Kalvo->Werte->tabBar();
    QCOMPARE(leiste->reihen(), 2);
    const int seite_oben = Kalvo->Werte->seitenbereich().top();
    for (int i = 0; i < Kalvo->Werte->count(); ++i) {
      Kalvo->Werte->setCurrentIndex(i);
      int unterste = 0;
      for (int k = 0; k < Kalvo->Werte->count(); ++k) unterste = std::max(unterste, leiste->tabRect(k).bottom());
      QCOMPARE(leiste->tabRect(i).bottom(), unterste);
      QVERIFY(leiste->mapTo(Kalvo->Werte, leiste->tabRect(i).bottomLeft()).y() < seite_oben);
      QVERIFY(Kalvo->Werte->seitenbereich().top() == seite_oben);
    }
  }

  void reiter_mit_tasten() {
    auto* leiste = Kalvo->Werte->tabBar();
    leiste->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(leiste->hasFocus());
    QTest::keyClick(leiste, Qt::Key_Right);
    QCOMPARE(Kalvo->Werte->currentWidget(), static_cast<QWidget*>(Kalvo->TabSheet2));
    QTest::keyClick(leiste, Qt::Key_End);
    QCOMPARE(Kalvo->Werte->currentWidget(), static_cast<QWidget*>(Kalvo->fixpr));
    QTest::keyClick(leiste, Qt::Key_Right);  // the last tab stays
    QCOMPARE(Kalvo->Werte->currentIndex(), 4);
    QTest::keyClick(leiste, Qt::Key_Left);
    QCOMPARE(Kalvo->Werte->currentWidget(), static_cast<QWidget*>(Kalvo->Elastizitaet));
    // Shift+Tab from the page's last control, through its six others, reaches the tab row.
    QTest::keyClick(leiste, Qt::Key_Home);
    Kalvo->xskala->setFocus();
    QTRY_VERIFY(Kalvo->xskala->hasFocus());
    for (int i = 0; i < 7; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY2(leiste->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
  }

  void reiter_unter_der_maus_hervorgehoben() {
    auto* leiste = Kalvo->Werte->tabBar();
    const QRect r = leiste->tabRect(2);
    const QImage vorher = leiste->grab().toImage();
    QTest::mouseMove(leiste, r.center());
    QTRY_COMPARE(leiste->hervorgehoben(), 2);
    const QImage darueber = leiste->grab().toImage();
    QVERIFY(vorher.copy(r) != darueber.copy(r));
    QCOMPARE(vorher.copy(leiste->tabRect(0)), darueber.copy(leiste->tabRect(0)));
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(leiste, &weg);
    QCOMPARE(leiste->hervorgehoben(), -1);
  }

  void keine_seite_abgeschnitten_data() {
    QTest::addColumn<bool>("nebeneinander");
    QTest::newRow("beim Start") << false;
    QTest::newRow("nach Nebeneinander") << true;
  }
  void keine_seite_abgeschnitten() {
    QFETCH(bool, nebeneinander);
    if (nebeneinander) p->haupt()->WindowTileItem->trigger();
    QCOMPARE(p->kalvo_fenster()->width(), nebeneinander ? 300 : 310);
    for (int i = 0; i < Kalvo->Werte->count(); ++i) {
      Kalvo->Werte->setCurrentIndex(i);
      QWidget* seite = Kalvo->Werte->widget(i);
      QVERIFY2(abgeschnitten(seite).isEmpty(),
               qPrintable(seite->objectName() + ": " + abgeschnitten(seite).join(", ")));
    }
  }

  void seitenreiter_fuer_screenreader() {
    // Named and pressable page tabs; only the tab row with the focus reports a focused tab.
    const auto reiter = seitenreiter();
    QCOMPARE(int(reiter.size()), 5);
    QCOMPARE(reiter[0]->parent()->role(), QAccessible::PageTabList);
    QCOMPARE(reiter[0]->parent()->text(QAccessible::Description), QStringLiteral("Klicken Sie auf eine Registerkarte"));
    QCOMPARE(reiter[3]->text(QAccessible::Name), QStringLiteral("Elastizitäten"));
    Kalvo->a_edit->setFocus();
    QTRY_VERIFY(Kalvo->a_edit->hasFocus());
    for (QAccessibleInterface* r : reiter) QVERIFY2(!r->state().focused, qPrintable(r->text(QAccessible::Name)));
    QVERIFY(reiter[0]->state().selected);
    Kalvo->Werte->tabBar()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Kalvo->Werte->tabBar()->hasFocus());
    QVERIFY(reiter[0]->state().focused);
    QVERIFY(!reiter[1]->state().focused);
    QAccessibleActionInterface* aktion = reiter[4]->actionInterface();
    QVERIFY(aktion != nullptr);
    aktion->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Kalvo->Werte->currentWidget(), static_cast<QWidget*>(Kalvo->fixpr));
    QVERIFY(reiter[4]->state().focused);
  }

  void ueberlappend_data() {
    QTest::addColumn<bool>("maximiert");
    QTest::newRow("780 x 580") << false;
    QTest::newRow("maximiert") << true;
  }
  void ueberlappend() {
    // Both title bars visible; the input window shows its pages whole, the diagram fills the rest.
    QFETCH(bool, maximiert);
    if (maximiert) {
      p->haupt()->showMaximized();
      QTRY_VERIFY(p->haupt()->isMaximized());
    }
    p->haupt()->WindowCascadeItem->trigger();
    const QRect bereich = p->haupt()->MDIClient->viewport()->rect();
    QMdiSubWindow* k = p->kalvo_fenster();
    QMdiSubWindow* d = p->diagramm_fenster();
    QVERIFY2(bereich.contains(k->geometry()) && bereich.contains(d->geometry()),
             qPrintable(QStringLiteral("%1 %2").arg(k->geometry().width()).arg(d->geometry().width())));
    // Each title bar shows a good part of itself beside the window in front of it.
    const QList<QMdiSubWindow*> stapel = p->haupt()->MDIClient->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stapel.size(), 2);
    const int titelleiste = k->widget()->mapTo(k, QPoint(0, 0)).y();
    for (QMdiSubWindow* f : stapel) {
      QRegion frei(QRect(f->geometry().topLeft(), QSize(f->width(), titelleiste)));
      if (f == stapel.front()) frei -= stapel.back()->geometry();
      QVERIFY2(frei.boundingRect().width() >= 150, qPrintable(f->objectName()));
    }
    // The input window as its pages need it, where the area allows.
    QCOMPARE(k->geometry().topLeft(), bereich.topLeft());
    QCOMPARE(Kalvo->size(), Kalvo->Werte->sizeHint().boundedTo(Kalvo->size() + bereich.size() - k->size()));
    if (Kalvo->size() == Kalvo->Werte->sizeHint()) {
      for (int i = 0; i < Kalvo->Werte->count(); ++i) {
        Kalvo->Werte->setCurrentIndex(i);
        QWidget* seite = Kalvo->Werte->widget(i);
        QVERIFY2(abgeschnitten(seite).isEmpty(),
                 qPrintable(seite->objectName() + ": " + abgeschnitten(seite).join(", ")));
      }
    }
    // The diagram one title bar further, as far as the area goes.
    QVERIFY(d->geometry().top() >= k->geometry().top() + titelleiste);
    QCOMPARE(d->geometry().bottomRight(), bereich.bottomRight());
    QVERIFY2(Diagramm->width() >= bereich.width() - 2 * titelleiste - 10,
             qPrintable(QString::number(Diagramm->width())));
  }

  void kindfenster_mit_strg_f6_data() {
    QTest::addColumn<int>("umschalt");
    QTest::newRow("Strg+F6") << 0;
    QTest::newRow("Strg+Umschalt+F6") << 1;
  }
  void kindfenster_mit_strg_f6() {
    // To the other child and back; the focus returns to the control that had it last.
    QFETCH(int, umschalt);
    const Qt::KeyboardModifiers mod = Qt::ControlModifier | (umschalt ? Qt::ShiftModifier : Qt::NoModifier);
    p->haupt()->MDIClient->setActiveSubWindow(p->kalvo_fenster());
    Kalvo->b_edit->setFocus();
    QTRY_VERIFY(Kalvo->b_edit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, mod);
    QTRY_COMPARE(p->haupt()->MDIClient->activeSubWindow(), p->diagramm_fenster());
    QVERIFY(p->diagramm_fenster()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, mod);
    QTRY_COMPARE(p->haupt()->MDIClient->activeSubWindow(), p->kalvo_fenster());
    QTRY_VERIFY(Kalvo->b_edit->hasFocus());
    QCOMPARE(p->dialoge.anzahl(), 0);
  }

  void fadenkreuz_mit_tasten() {
    // On the elasticity page, the diagram worked by keys: the readout and the press as the mouse gives
    // them at the same point; the cross-hair shows on the screen only.
    QTest::mouseClick(Kalvo->Werte->tabBar(), Qt::LeftButton, {}, Kalvo->Werte->tabBar()->tabRect(3).center());
    Kalvo->Wert_edit()->setFocus();
    QTRY_VERIFY(Kalvo->Wert_edit()->hasFocus());
    const std::size_t operationen = grafik.anzahl();
    p->haupt()->MDIClient->setActiveSubWindow(p->diagramm_fenster());
    Diagramm->setFocus();
    QTRY_VERIFY(Diagramm->hasFocus());
    QTest::keyClick(Diagramm, Qt::Key_Right);
    const QPoint mitte = Diagramm->fadenkreuz() - QPoint(1, 0);
    QCOMPARE(mitte, QPoint(Diagramm->width() / 2, Diagramm->leinwand().height() / 2));
    QTest::keyClick(Diagramm, Qt::Key_Right);
    QTest::keyClick(Diagramm, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Diagramm, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(Diagramm, Qt::Key_Up);
    const QPoint punkt = mitte + QPoint(2 - 10, 10 - 1);
    QCOMPARE(Diagramm->fadenkreuz(), punkt);
    const QString mit_tasten = Diagramm->Statuszeile->text();
    QVERIFY(Diagramm->fadenkreuz_sichtbar());
    const QImage schirm = Diagramm->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(schirm.pixel(punkt + QPoint(4, 0)) != Diagramm->leinwand().pixel(punkt + QPoint(4, 0)));
    QCOMPARE(schirm.copy(0, 0, 60, 60), Diagramm->leinwand().copy(0, 0, 60, 60));
    QTest::keyClick(Diagramm, Qt::Key_Return);
    const QString gedrueckt = Kalvo->Wert_edit()->text();
    QCOMPARE(grafik.anzahl(), operationen);

    Kalvo->Wert_edit()->text_setzen(QStringLiteral("0"));
    QTest::mouseMove(Diagramm, punkt);
    QCOMPARE(Diagramm->Statuszeile->text(), mit_tasten);
    QTest::mouseClick(Diagramm, Qt::LeftButton, {}, punkt);
    QCOMPARE(Kalvo->Wert_edit()->text(), gedrueckt);
    QVERIFY(gedrueckt != QStringLiteral("0"));
  }

  void f10_oeffnet_das_erste_menue() {
    Kalvo->a_edit->setFocus();
    QTRY_VERIFY(Kalvo->a_edit->hasFocus());
    QVERIFY(!p->haupt()->File1->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    QTRY_VERIFY(p->haupt()->File1->isVisible());
    QTest::keyClick(p->haupt()->File1, Qt::Key_Escape);
    QTRY_VERIFY(!p->haupt()->File1->isVisible());
  }

  void hinweis_aktualisieren_fuer_screenreader() {
    // While the red notice is in the picture, the diagram window says it too.
    QAccessibleInterface* fenster = QAccessible::queryAccessibleInterface(Diagramm);
    QVERIFY(fenster != nullptr);
    QCOMPARE(fenster->text(QAccessible::Description), QString());
    Kalvo->a_edit->setFocus();
    QTRY_VERIFY(Kalvo->a_edit->hasFocus());
    QTest::keyClick(Kalvo->a_edit, Qt::Key_Tab);
    QCOMPARE(fenster->text(QAccessible::Description), QStringLiteral("Aktualisieren!"));
    QTest::mouseClick(Kalvo->Zeichnen, Qt::LeftButton);
    QCOMPARE(fenster->text(QAccessible::Description), QString());
  }
};
KALVO_TEST(FenstersystemTest)

#include "fenstersystem_test.moc"
