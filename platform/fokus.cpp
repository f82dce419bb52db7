// The focus tracker behind fokus_verfolgen: exit and page handlers from QApplication::focusChanged.
#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/ereignis.h"
#include "platform/steuerung.h"

namespace kalvo {

namespace {

// Per tracked window: which control last had the focus inside it, and whether one of its handlers
// is running (focus moves made by a handler are the handler's business, not new exits).
class Fokusverfolger : public QObject {
 public:
  explicit Fokusverfolger(QWidget* fenster) : QObject(fenster), fenster_(fenster) {}

  QWidget* fenster() const { return fenster_; }

  // The focus may already be inside: that control is where the first move starts from.
  void anfangen() {
    QWidget* jetzt = QApplication::focusWidget();
    if (liegt_im_fenster(jetzt)) letzte_ = jetzt;
  }

  void still(const std::function<void()>& tun) {
    struct Zurueck {
      Fokusverfolger& v;
      bool vorher;
      ~Zurueck() {
        v.in_handler_ = vorher;
        QWidget* jetzt = QApplication::focusWidget();
        v.letzte_ = v.liegt_im_fenster(jetzt) ? jetzt : nullptr;
      }
    } zurueck{*this, in_handler_};
    in_handler_ = true;
    tun();
  }

  void fokus_gewechselt(QWidget* neu) {
    if (in_handler_ || fenster_ == nullptr) return;
    if (neu != nullptr && zurueck_ != nullptr && zurueckgeben(neu)) return;
    if (!liegt_im_fenster(neu)) return;
    QPointer<QWidget> alt = letzte_;
    letzte_ = neu;
    if (alt == nullptr) {
      // First focus in this window: entering a page from outside.
      in_handler_ = true;
      if (Seite* s = seite_von(neu)) geschuetzt([&] { emit s->betreten(); });
      nachher(neu);
      return;
    }
    QWidget* von = steuerelement(alt);
    QWidget* nach = steuerelement(neu);
    if (von == nach) return;
    in_handler_ = true;
    QPointer<Seite> seite_alt = seite_von(alt);
    if (auto* e = qobject_cast<Eingabefeld*>(von))
      geschuetzt([&] { emit e->verlassen(); });
    else if (auto* k = qobject_cast<Kombobox*>(von))
      geschuetzt([&] { emit k->verlassen(); });
    // The exit handler may have put the focus elsewhere (back into the box it rejected): the page
    // change is judged by where the focus is now.
    QWidget* ziel = QApplication::focusWidget();
    if (!liegt_im_fenster(ziel)) {
      // While the handler's warning still holds the activation (no focus here, or in another top-level
      // window), the control it chose is the window's focus child; it gets the focus once the window
      // is active again.
      const bool ausserhalb = ziel == nullptr || ziel->window() != fenster_->window();
      ziel = ausserhalb && liegt_im_fenster(fenster_->focusWidget()) ? fenster_->focusWidget() : neu;
      if (ausserhalb) zurueck_ = ziel;
    }
    Seite* seite_neu = seite_von(ziel);
    if (seite_alt != seite_neu) {
      if (seite_alt != nullptr) geschuetzt([&] { emit seite_alt->verlassen(); });
      if (seite_neu != nullptr) geschuetzt([&] { emit seite_neu->betreten(); });
    }
    nachher(ziel);
  }

 private:
  void nachher(QWidget* vorgesehen) {
    in_handler_ = false;
    QWidget* jetzt = QApplication::focusWidget();
    letzte_ = liegt_im_fenster(jetzt) ? jetzt : vorgesehen;
  }

  // The first focus after the warning. An MDI child that last took the focus by Tab moves it on to the
  // next control whenever it is activated again, so it would land one control past the rejected box.
  bool zurueckgeben(QWidget* neu) {
    QPointer<QWidget> soll = zurueck_;
    zurueck_ = nullptr;
    if (soll == nullptr || !liegt_im_fenster(neu) || steuerelement(neu) == steuerelement(soll) || !soll->isVisible() ||
        !soll->isEnabled())
      return false;
    in_handler_ = true;
    soll->setFocus(Qt::ActiveWindowFocusReason);
    nachher(soll);
    return true;
  }

  bool liegt_im_fenster(const QWidget* w) const {
    return w != nullptr && fenster_ != nullptr && (w == fenster_ || fenster_->isAncestorOf(w));
  }

  // The control a focus widget belongs to: a combo box's inner line edit is the combo box.
  QWidget* steuerelement(QWidget* w) const {
    for (QWidget* p = w; p != nullptr && p != fenster_; p = p->parentWidget())
      if (qobject_cast<Kombobox*>(p) != nullptr || qobject_cast<Eingabefeld*>(p) != nullptr) return p;
    return w;
  }

  Seite* seite_von(QWidget* w) const {
    for (QWidget* p = w; p != nullptr && p != fenster_; p = p->parentWidget())
      if (auto* s = qobject_cast<Seite*>(p)) return s;
    return nullptr;
  }

  QPointer<QWidget> fenster_;
  QPointer<QWidget> letzte_;
  QPointer<QWidget> zurueck_;  // where a handler put the focus while its warning was open
  bool in_handler_ = false;
};

std::vector<QPointer<Fokusverfolger>>& verfolger() {
  static std::vector<QPointer<Fokusverfolger>> liste;
  return liste;
}

void fokus_gewechselt(QWidget*, QWidget* neu) {
  auto& liste = verfolger();
  std::erase_if(liste, [](const QPointer<Fokusverfolger>& v) { return v.isNull(); });
  // A handler may track a new window; work on a copy of the list.
  const auto kopie = liste;
  for (const auto& v : kopie)
    if (v != nullptr) v->fokus_gewechselt(neu);
}

}  // namespace

void fokus_verfolgen(QWidget* fenster) {
  if (fenster == nullptr) return;
  static bool verbunden = false;
  if (!verbunden) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    QObject::connect(app, &QApplication::focusChanged, app, &fokus_gewechselt);
    verbunden = true;
  }
  auto& liste = verfolger();
  for (const auto& v : liste)
    if (v != nullptr && v->fenster() == fenster) return;
  auto* v = new Fokusverfolger(fenster);
  liste.emplace_back(v);
  v->anfangen();
}

void fokus_still(QWidget* fenster, const std::function<void()>& tun) {
  for (const auto& v : verfolger())
    if (v != nullptr && v->fenster() == fenster) {
      v->still(tun);
      return;
    }
  tun();
}

}  // namespace kalvo
