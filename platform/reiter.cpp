/*
 * Draws a row of tabs that wraps into several rows when space is short, sets a stack of pages
 * below it, and describes the tabs to screen readers. The tab row holds the selected index; a
 * change by mouse, key, screen reader or call runs through its setCurrentIndex(), whose signal
 * makes the container switch the page, lay itself out and pass the signal on. The position of a
 * tab and that of its page must stay equal, since one index serves both. Widths are distributed by
 * verteilen(), and painting, hit testing and the accessible rectangles all read the result through
 * tabRect().
 */
#include "platform/reiter.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace kalvo {

namespace {

constexpr int ueberstand = 2;  // the selected tab stands this much above its row

// One tab for a screen reader: a page tab named by its caption that can be pressed. Only the tab row
// with the keyboard focus reports a focused tab, so that a reader announces the box that has the focus,
// not the tab of its page.
class ReiterZugang : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ReiterZugang(Reiterleiste* leiste, int i) : leiste_(leiste), i_(i) {}

  void* interface_cast(QAccessible::InterfaceType art) override {
    // The caller turns the void pointer back into an action interface. With two base classes their
    // addresses differ, so the cast to that base has to happen here, before the type is lost.
    return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  // A reader can still hold this interface when the tab row is gone, so the methods that read
  // caption, place or state, or press the tab, ask here first.
  bool isValid() const override { return leiste_ != nullptr && i_ < leiste_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(leiste_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text art) const override {
    return art == QAccessible::Name && isValid() ? leiste_->tabText(i_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = leiste_->tabRect(i_);
    // tabRect() is relative to the tab row, while a screen reader expects screen coordinates.
    return QRect(leiste_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    s.focusable = true;
    s.selectable = true;
    s.selected = leiste_->currentIndex() == i_;
    // Focus needs both conditions: the selected tab of a row without keyboard focus is reported as
    // selected only.
    s.focused = s.selected && leiste_->hasFocus();
    s.invisible = !leiste_->isVisible();
    s.disabled = !leiste_->isEnabled();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& aktion) override {
    // Pressing takes the same way as a mouse click, so the page switches and the signal goes out
    // as usual.
    if (aktion == pressAction() && isValid()) leiste_->setCurrentIndex(i_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Becomes null by itself when the tab row is destroyed; a plain pointer would dangle here.
  QPointer<Reiterleiste> leiste_;
  int i_;
};

// The tab row for a screen reader. Its tabs are no widgets, so their interfaces are created on
// demand in child() and live in Qt's registry; this class keeps their ids and removes them when it
// goes.
class LeisteZugang : public QAccessibleWidget {
 public:
  explicit LeisteZugang(Reiterleiste* leiste) : QAccessibleWidget(leiste, QAccessible::PageTabList) {}
  ~LeisteZugang() override {
    // Registered interfaces belong to Qt's registry, which does not know that these depend on the
    // tab row. Without this loop they would stay registered after it.
    for (QAccessible::Id id : kinder_) QAccessible::deleteAccessibleInterface(id);
  }

  Reiterleiste* leiste() const { return static_cast<Reiterleiste*>(widget()); }

  int childCount() const override { return leiste()->count(); }
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= leiste()->count()) return nullptr;
    // Fills the list up to the wanted tab, so that an id's position is always its tab's index. If
    // child(2) is the first call, the interfaces for 0, 1 and 2 are created; later calls return
    // the same ones.
    while (int(kinder_.size()) <= i)
      kinder_.push_back(QAccessible::registerAccessibleInterface(new ReiterZugang(leiste(), int(kinder_.size()))));
    return QAccessible::accessibleInterface(kinder_[i]);
  }
  int indexOfChild(const QAccessibleInterface* kind) const override {
    // Compares only with interfaces that child() has already created; any other one gives -1.
    for (int i = 0; i < int(kinder_.size()); ++i)
      if (QAccessible::accessibleInterface(kinder_[i]) == kind) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Beside the tabs tabAt() gives -1, which child() turns into null.
    return child(leiste()->tabAt(leiste()->mapFromGlobal(QPoint(x, y))));
  }
  QAccessibleInterface* focusChild() const override {
    return leiste()->hasFocus() ? child(leiste()->currentIndex()) : nullptr;
  }

 private:
  // Changed by the const child(), hence mutable.
  mutable std::vector<QAccessible::Id> kinder_;
};

QAccessibleInterface* leiste_zugang(const QString& klasse, QObject* objekt) {
  auto* leiste = qobject_cast<Reiterleiste*>(objekt);
  // Qt asks the factories for a class name and then for those of its base classes. Only the exact
  // name is answered, so a derived class can have an interface of its own before this one is
  // reached.
  if (leiste == nullptr || klasse != QLatin1String(Reiterleiste::staticMetaObject.className())) return nullptr;
  return new LeisteZugang(leiste);
}

}  // namespace

// ---- Reiterleiste ----

Reiterleiste::Reiterleiste(QWidget* eltern) : QWidget(eltern) {
  // Keyboard focus comes by Tab, not by a click: choosing a tab with the mouse leaves the focus
  // where it was.
  setFocusPolicy(Qt::TabFocus);
  // Without tracking, move events arrive only while a button is held, and the highlight could not
  // follow the mouse.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover, true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QAccessible::installFactory(leiste_zugang);
}

int Reiterleiste::addTab(const QString& text) {
  texte_ << text;
  // The first tab is selected without currentChanged. This has to precede any use of tabRect(),
  // which reads the selected tab's row.
  if (aktuell_ < 0) aktuell_ = 0;
  neu_anordnen();
  return int(texte_.size()) - 1;
}

int Reiterleiste::count() const { return int(texte_.size()); }

QString Reiterleiste::tabText(int i) const { return texte_.value(i); }

int Reiterleiste::currentIndex() const { return aktuell_; }

void Reiterleiste::setCurrentIndex(int i) {
  // Callers rely on this check: the keys pass -1 or 0 for an empty row and the same index at
  // either end, and none of these may emit a signal.
  if (i < 0 || i >= count() || i == aktuell_) return;
  // Taken before aktuell_ changes, to be compared with the new tab's row below.
  const int alte_reihe = plaetze_.empty() ? 0 : plaetze_[aktuell_].reihe;
  aktuell_ = i;
  // Another row before the page: the rows change places.
  if (!plaetze_.empty() && plaetze_[i].reihe != alte_reihe) neu_anordnen();
  update();
  fokus_melden();
  // Last, so that receivers find the new index and arrangement already in place.
  emit currentChanged(i);
}

// A tab is as large as the style makes one for its caption, so that the style's label fits into it.
QSize Reiterleiste::tabgroesse(int i) const {
  const auto messen = [this](const QString& text) {
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = text;
    const QSize inhalt(
        fontMetrics().horizontalAdvance(text) + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this),
        fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, inhalt, this);
  };
  // An index without a tab is measured with an empty caption. That gives reihenhoehe() a height
  // even when there are no tabs.
  if (i < 0 || i >= count()) return messen(QString());
  // All sizes are measured again as soon as the number of tabs, the style or the font differs from
  // those they were measured with. A caption changed in place would not be noticed here.
  if (groessen_.size() != std::size_t(count()) || groessen_stil_ != style() || groessen_schrift_ != font()) {
    groessen_.clear();
    groessen_stil_ = style();
    groessen_schrift_ = font();
    for (const QString& text : texte_) groessen_.push_back(messen(text));
  }
  return groessen_[std::size_t(i)];
}

int Reiterleiste::reihenhoehe() const { return tabgroesse(0).height(); }

int Reiterleiste::tabbreite(int i) const { return tabgroesse(i).width(); }

// The tabs fill a row from the left in their order; a tab that no longer fits begins the next row. With
// more than one row each row is stretched to the full width, so that the rows stack as one block.
std::vector<Reiterleiste::Platz> Reiterleiste::verteilen(int breite) const {
  std::vector<Platz> p;
  // Before the first layout the width can be 0. Taken as 1, it puts each tab of visible width into
  // a row of its own instead of failing.
  breite = std::max(breite, 1);
  int reihe = 0, x = 0;
  for (int i = 0; i < count(); ++i) {
    // A tab wider than the whole row is cut to it, so the space left over in a row is never
    // negative.
    const int b = std::min(tabbreite(i), breite);
    // The test for x > 0 keeps a row from being left empty; the stretching below relies on each
    // row having at least one tab.
    if (x > 0 && x + b > breite) {
      ++reihe;
      x = 0;
    }
    p.push_back({reihe, x, b});
    x += b;
  }
  if (reihe == 0) return p;
  for (int r = 0; r <= reihe; ++r) {
    std::vector<Platz*> zeile;
    for (Platz& q : p)
      if (q.reihe == r) zeile.push_back(&q);
    // Widths 40, 40, 30 and 20 in 100 give two rows with 20 and 50 left over; their tabs grow by
    // 10 and by 25 each.
    const int frei = breite - (zeile.back()->links + zeile.back()->breite);
    int links = 0;
    for (int k = 0; k < int(zeile.size()); ++k) {
      zeile[k]->links = links;
      // The division's remainder goes to the first tabs, one pixel each, so that the row ends
      // exactly at the edge: 10 left over for three tabs of 30 gives 34, 33 and 33.
      zeile[k]->breite += frei / int(zeile.size()) + (k < frei % int(zeile.size()) ? 1 : 0);
      links += zeile[k]->breite;
    }
  }
  return p;
}

// Works for any width, not just the current one, so the container can ask before it sizes the row.
// Three rows of 20 need 62 pixels with the overhang.
int Reiterleiste::hoehe_fuer(int breite) const {
  if (count() == 0) return 0;
  return (verteilen(breite).back().reihe + 1) * reihenhoehe() + ueberstand;
}

int Reiterleiste::reihen() const { return reihen_; }

// Must run after each change of width, captions, font or style, because painting and hit testing
// use the stored places. updateGeometry() lets the parent know that another height may be needed.
void Reiterleiste::neu_anordnen() {
  plaetze_ = verteilen(width());
  reihen_ = plaetze_.empty() ? 0 : plaetze_.back().reihe + 1;
  updateGeometry();
  update();
}

QRect Reiterleiste::tabRect(int i) const {
  if (i < 0 || i >= int(plaetze_.size())) return {};
  const Platz& p = plaetze_[i];
  // The selected tab's row lies next to the page; the rows after it follow upwards, round the end.
  const int von_unten = (p.reihe - plaetze_[aktuell_].reihe + reihen_) % reihen_;
  const int y = ueberstand + (reihen_ - 1 - von_unten) * reihenhoehe();
  return QRect(p.links, y, p.breite, reihenhoehe());
}

int Reiterleiste::tabAt(const QPoint& punkt) const {
  for (int i = 0; i < count(); ++i)
    if (tabRect(i).contains(punkt)) return i;
  return -1;
}

int Reiterleiste::hervorgehoben() const { return maus_; }

QSize Reiterleiste::sizeHint() const {
  int breite = 0;
  for (int i = 0; i < count(); ++i) breite += tabbreite(i);
  return QSize(breite, reihenhoehe() + ueberstand);
}

QSize Reiterleiste::minimumSizeHint() const {
  int breite = 0;
  for (int i = 0; i < count(); ++i) breite = std::max(breite, tabbreite(i));
  return QSize(breite, reihenhoehe() + ueberstand);
}

void Reiterleiste::paintEvent(QPaintEvent*) {
  QStylePainter maler(this);
  auto zeichnen = [&](int i) {
    QStyleOptionTab opt;
    opt.initFrom(this);
    // initFrom() takes focus and mouse state from the whole widget; they are removed here and set
    // again below only for the tab they apply to.
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.rect = tabRect(i);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = texte_[i];
    opt.row = plaetze_[i].reihe;
    const bool erster = i == 0 || plaetze_[i - 1].reihe != plaetze_[i].reihe;
    const bool letzter = i + 1 == count() || plaetze_[i + 1].reihe != plaetze_[i].reihe;
    opt.position = erster && letzter ? QStyleOptionTab::OnlyOneTab
                   : erster          ? QStyleOptionTab::Beginning
                   : letzter         ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
    // Only a neighbour in the same row counts. If tab 1 ends a row and is selected, tab 2 begins
    // the next row and is not adjacent to it.
    opt.selectedPosition = !erster && i - 1 == aktuell_    ? QStyleOptionTab::PreviousIsSelected
                           : !letzter && i + 1 == aktuell_ ? QStyleOptionTab::NextIsSelected
                                                           : QStyleOptionTab::NotAdjacent;
    if (i == aktuell_) {
      opt.state |= QStyle::State_Selected;
      if (hasFocus()) opt.state |= QStyle::State_HasFocus;
    }
    if (i == maus_) {
      // Hot tracking: the caption under the mouse in the highlight colour.
      opt.state |= QStyle::State_MouseOver;
      const QColor heiss = palette().color(QPalette::Highlight);
      opt.palette.setColor(QPalette::WindowText, heiss);
      opt.palette.setColor(QPalette::ButtonText, heiss);
    }
    maler.drawControl(QStyle::CE_TabBarTab, opt);
  };
  for (int i = 0; i < count(); ++i)
    if (i != aktuell_) zeichnen(i);
  // The selected tab comes last, so that it is painted over its neighbours wherever the style lets
  // it overlap them.
  if (aktuell_ >= 0) zeichnen(aktuell_);
}

void Reiterleiste::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  neu_anordnen();
}

void Reiterleiste::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
    // The cleared sizes are measured anew by the layout that follows.
    groessen_.clear();
    neu_anordnen();
  }
  QWidget::changeEvent(e);
}

void Reiterleiste::mousePressEvent(QMouseEvent* e) {
  const int i = tabAt(e->position().toPoint());
  if (e->button() != Qt::LeftButton || i < 0) {
    e->ignore();
    return;
  }
  setCurrentIndex(i);
  // The selection may have moved the rows, so another tab can now lie under the resting mouse.
  hervorheben(tabAt(e->position().toPoint()));
}

void Reiterleiste::mouseMoveEvent(QMouseEvent* e) {
  hervorheben(tabAt(e->position().toPoint()));
  QWidget::mouseMoveEvent(e);
}

void Reiterleiste::leaveEvent(QEvent* e) {
  hervorheben(-1);
  QWidget::leaveEvent(e);
}

void Reiterleiste::hervorheben(int i) {
  // Moves within one tab cause no repaint.
  if (i == maus_) return;
  maus_ = i;
  update();
}

void Reiterleiste::keyPressEvent(QKeyEvent* e) {
  // Keys with Ctrl, Shift or Alt are left to the parent, which is how Ctrl+Tab and Ctrl+PageDown
  // reach the container while the tab row has the focus.
  if (e->modifiers() & ~Qt::KeypadModifier) {
    e->ignore();
    return;
  }
  switch (e->key()) {
    case Qt::Key_Left:
    // Up and Down follow the tab order like Left and Right, whatever rows the tabs lie in, and
    // stop at the ends without wrapping.
    case Qt::Key_Up: setCurrentIndex(std::max(aktuell_ - 1, 0)); break;
    case Qt::Key_Right:
    case Qt::Key_Down: setCurrentIndex(std::min(aktuell_ + 1, count() - 1)); break;
    case Qt::Key_Home: setCurrentIndex(0); break;
    case Qt::Key_End: setCurrentIndex(count() - 1); break;
    default: e->ignore(); return;
  }
}

void Reiterleiste::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  fokus_melden();
}

void Reiterleiste::fokus_melden() {
  // Sent only with the keyboard focus here; otherwise a page switched from elsewhere would draw
  // the reader away from the focused control.
  if (!hasFocus() || aktuell_ < 0 || !QAccessible::isActive()) return;
  QAccessibleEvent ereignis(this, QAccessible::Focus);
  ereignis.setChild(aktuell_);
  QAccessible::updateAccessibility(&ereignis);
}

// ---- Registerkarten ----

Registerkarten::Registerkarten(QWidget* eltern)
    : QWidget(eltern), leiste_(new Reiterleiste(this)), stapel_(new QStackedWidget(this)) {
  leiste_->setObjectName(QStringLiteral("reiterleiste"));
  QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
  politik.setHeightForWidth(true);
  setSizePolicy(politik);
  connect(leiste_, &Reiterleiste::currentChanged, this, [this](int i) {
    // The page is switched and laid out before the signal is passed on, so receivers already see
    // the new currentWidget().
    stapel_->setCurrentIndex(i);
    // The row of the selected tab may have moved: the page area follows.
    anordnen();
    update();
    emit currentChanged(i);
  });
}

int Registerkarten::addTab(QWidget* seite, const QString& text) {
  // Both sides append, which keeps page and tab at the same index. The stack shows its first page
  // by itself, matching the tab row, which selects its first tab without a signal.
  stapel_->addWidget(seite);
  const int i = leiste_->addTab(text);
  anordnen();
  return i;
}

int Registerkarten::count() const { return leiste_->count(); }
int Registerkarten::currentIndex() const { return leiste_->currentIndex(); }
void Registerkarten::setCurrentIndex(int i) { leiste_->setCurrentIndex(i); }
QWidget* Registerkarten::currentWidget() const { return stapel_->currentWidget(); }
void Registerkarten::setCurrentWidget(QWidget* seite) { setCurrentIndex(indexOf(seite)); }
QWidget* Registerkarten::widget(int i) const { return stapel_->widget(i); }
int Registerkarten::indexOf(const QWidget* seite) const { return stapel_->indexOf(seite); }
QString Registerkarten::tabText(int i) const { return leiste_->tabText(i); }
Reiterleiste* Registerkarten::tabBar() const { return leiste_; }

void Registerkarten::seite_weiter(int schritt) {
  if (count() < 2) return;
  // Adding count() keeps the sum from going negative: among five tabs, one step back from 0 gives
  // (0 - 1 + 5) % 5 = 4, and one step on from 4 gives 0.
  setCurrentIndex((currentIndex() + schritt % count() + count()) % count());
}

QRect Registerkarten::seitenbereich() const {
  // Computed from the width instead of read from the tab row, so the result does not depend on
  // whether the row has been resized yet.
  const int oben = leiste_->hoehe_fuer(width());
  const int rand = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  return QRect(0, oben, width(), height() - oben).adjusted(rand, rand, -rand, -rand);
}

void Registerkarten::anordnen() {
  leiste_->setGeometry(0, 0, width(), leiste_->hoehe_fuer(width()));
  stapel_->setGeometry(seitenbereich());
}

void Registerkarten::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  anordnen();
}

bool Registerkarten::event(QEvent* e) {
  // The tab row asks for another height when its font or its tabs change, a page when its controls move;
  // whatever holds the control learns its new minimum.
  if (e->type() == QEvent::LayoutRequest) {
    // Setting an unchanged geometry causes no resize event, so the requests that a new arrangement
    // triggers come to rest.
    anordnen();
    updateGeometry();
  }
  return QWidget::event(e);
}

void Registerkarten::paintEvent(QPaintEvent*) {
  QStylePainter maler(this);
  QStyleOptionTabWidgetFrame opt;
  opt.initFrom(this);
  opt.shape = QTabBar::RoundedNorth;
  opt.rect = QRect(0, leiste_->height(), width(), height() - leiste_->height());
  opt.tabBarSize = leiste_->size();
  // The tab row sits at 0,0 of this widget, so its tab rectangles are valid here without
  // conversion.
  opt.tabBarRect = leiste_->tabRect(currentIndex());
  opt.selectedTabRect = opt.tabBarRect;
  opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  maler.drawPrimitive(QStyle::PE_FrameTabWidget, opt);
}

void Registerkarten::keyPressEvent(QKeyEvent* e) {
  const bool strg = (e->modifiers() & Qt::ControlModifier) != 0;
  // Shift+Tab usually arrives as a key of its own, Backtab; the next line covers a Tab that still
  // carries the Shift modifier.
  if (strg && e->key() == Qt::Key_Backtab) return seite_weiter(-1);
  if (strg && e->key() == Qt::Key_Tab) return seite_weiter((e->modifiers() & Qt::ShiftModifier) ? -1 : 1);
  if (strg && e->key() == Qt::Key_PageDown) return seite_weiter(1);
  if (strg && e->key() == Qt::Key_PageUp) return seite_weiter(-1);
  e->ignore();
}

QSize Registerkarten::sizeHint() const {
  QRect belegt;
  // All pages count, not just the visible one, so the hint does not depend on the selected tab.
  for (int i = 0; i < stapel_->count(); ++i) belegt |= stapel_->widget(i)->childrenRect();
  const int rand = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // right() is the last pixel inside, hence the 1. Controls from x = 8 with a width of 200 end at
  // 207 and need 208, which includes the margin on their left. Without controls it gives 0.
  const int breite = std::max(belegt.right() + 1 + rand, leiste_->minimumSizeHint().width());
  // Never below the minimum, which gives the pages a margin of their own: a window sized to the hint
  // would otherwise scroll.
  return QSize(breite, leiste_->hoehe_fuer(breite) + belegt.bottom() + 1 + rand).expandedTo(minimumSizeHint());
}

// The widest tab and the largest page's minimum, in their frame.
QSize Registerkarten::minimumSizeHint() const {
  const int rand = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int breite = std::max(leiste_->minimumSizeHint().width(), stapel_->minimumSizeHint().width() + rand);
  // The height belongs to this narrowest width, where the tabs take the most rows.
  return QSize(breite, heightForWidth(breite));
}

// Narrower, the tabs wrap into more rows above the same pages.
bool Registerkarten::hasHeightForWidth() const { return true; }

int Registerkarten::heightForWidth(int breite) const {
  const int rand = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // A stack without a minimum of its own can report -1, which must not shorten the result. Two
  // rows of 22 with the overhang, a page of 300 and a frame of 2 on each side give 46 + 300 + 4 =
  // 350.
  return leiste_->hoehe_fuer(breite) + std::max(stapel_->minimumSizeHint().height(), 0) + rand;
}

}  // namespace kalvo
