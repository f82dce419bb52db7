#include "platform/vergroesserung.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <cmath>

#include "platform/steuerung.h"

namespace kalvo {

namespace {

// Children of a page, and of a group box without layout on it, stand where the program put them;
// everything else is placed by its layout or by the control it belongs to.
bool fest_platziert(const QWidget* w) {
  const QWidget* eltern = w->parentWidget();
  if (eltern == nullptr || w->isWindow() || eltern->layout() != nullptr) return false;
  if (qobject_cast<const Seite*>(eltern) != nullptr) return true;
  return qobject_cast<const QGroupBox*>(eltern) != nullptr && fest_platziert(eltern);
}

int mal(int wert, double faktor) { return static_cast<int>(std::lround(wert * faktor)); }

QFont skaliert(QFont f, double faktor) {
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, mal(f.pixelSize(), faktor)));
  else if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * faktor);
  return f;
}

}  // namespace

Vergroesserung::Vergroesserung(QWidget* wurzel) : wurzel_(wurzel) {}

double Vergroesserung::faktor() const { return faktor_; }

// Controls seen for the first time stand as built, at factor 1 (also those built later, while zoomed).
void Vergroesserung::erfassen() {
  QList<QWidget*> alle = wurzel_->findChildren<QWidget*>();
  alle.prepend(wurzel_);
  for (QWidget* w : alle) {
    // An entry whose widget is gone may carry the address of a new one: that one is seen for the first time.
    if (const auto alt = grund_.constFind(w); alt != grund_.cend() && alt->w == w) continue;
    if (w != wurzel_ && w->window() != wurzel_->window()) continue;
    grund_.insert(w, Grundwerte{w, w->geometry(), fest_platziert(w), w->font(), w->testAttribute(Qt::WA_SetFont)});
  }
}

void Vergroesserung::setzen(double faktor) {
  if (wurzel_ == nullptr || faktor <= 0) return;
  if (faktor == faktor_ && faktor == 1.0) return;
  erfassen();
  faktor_ = faktor;
  // Fonts first: a label's size follows from its text in the new font.
  for (const Grundwerte& g : std::as_const(grund_))
    if (g.w != nullptr && g.eigene_schrift) g.w->setFont(faktor == 1.0 ? g.schrift : skaliert(g.schrift, faktor));
  for (const Grundwerte& g : std::as_const(grund_)) {
    if (g.w == nullptr || !g.fest) continue;
    const QRect r = g.geometrie;
    if (auto* label = qobject_cast<QLabel*>(g.w.data()); label != nullptr && !label->wordWrap()) {
      label->move(mal(r.x(), faktor), mal(r.y(), faktor));
      label->adjustSize();
    } else {
      g.w->setGeometry(mal(r.x(), faktor), mal(r.y(), faktor), mal(r.width(), faktor), mal(r.height(), faktor));
    }
  }
}

}  // namespace kalvo
