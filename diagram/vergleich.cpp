#include "diagram/vergleich.h"

#include <optional>
#include <vector>

#include "diagram/graf.h"
#include "model/defs.h"
#include "platform/kern/gleitkomma.h"

namespace kalvo {

namespace {

// The market lines cut as the update cycle cuts its own, in the current axis ends. A horizontal line
// above the plot or below the axis is left uncut where the cut would divide by its slope 0: it lies
// outside the plot area, and the comparison must not fault where the market itself did not.
std::vector<QPoint> linienpunkte(extended ma, extended mb, extended mc, extended md, extended mx, extended mp) {
  Strecke an{0, ma, x_max, plus(mal(mb, x_max), ma)};
  if (an.p2 > p_max && mb != 0) an = {0, ma, geteilt(minus(p_max, ma), mb), p_max};
  Strecke na{0, mc, x_max, plus(mal(md, x_max), mc)};
  if (na.p2 < 0 && md != 0) na = {0, mc, geteilt(-mc, md), 0};
  const int gx = x_pixel(mx), gy = p_pixel(mp);
  return {{x_pixel(an.x1), p_pixel(an.p1)}, {x_pixel(an.x2), p_pixel(an.p2)},     {x_pixel(na.x1), p_pixel(na.p1)},
          {x_pixel(na.x2), p_pixel(na.p2)}, {versetzt(gx, -3), versetzt(gy, -3)}, {versetzt(gx, 4), versetzt(gy, 4)}};
}

}  // namespace

void Vergleich::alte_zeichnen(const Markt& m) {
  std::vector<QPoint> punkte;
  try {
    punkte = linienpunkte(m.a, m.b, m.c, m.d, m.x, m.p);
  } catch (const Gleitkommafehler&) {
    // An old market too far out for the new axis ends (a pixel beyond 32 bits) is not drawn.
    return;
  }
  Aufzeichnung r(grafik);
  r.stift_farbe(farbe::silber);
  r.stift_stil(Stiftstil::gestrichelt);
  r.bewege(punkte[0].x(), punkte[0].y());
  r.linie(punkte[1].x(), punkte[1].y());
  r.bewege(punkte[2].x(), punkte[2].y());
  r.linie(punkte[3].x(), punkte[3].y());
  // The old equilibrium: a grey square of 7 pixels, larger than the red marker of the adjustment process.
  r.stift_stil(Stiftstil::durchgezogen);
  r.pinsel_farbe(farbe::silber);
  r.rechteck(punkte[4].x(), punkte[4].y(), punkte[5].x(), punkte[5].y());
}

bool Vergleich::setzen(bool an) {
  if (an == an_) return false;
  an_ = an;
  const bool gezeichnet = alt_.has_value();
  alt_.reset();
  return !an && gezeichnet;
}

void Vergleich::vergessen() {
  zuletzt_.reset();
  alt_.reset();
}

void Vergleich::zeichnen() {
  const Markt jetzt{a, b, c, d, gg_menge, gg_preis};
  const bool geaendert = zuletzt_ && !(zuletzt_->a == a && zuletzt_->b == b && zuletzt_->c == c && zuletzt_->d == d);
  if (an_ && geaendert) alt_ = zuletzt_;
  zuletzt_ = jetzt;
  if (an_ && alt_) alte_zeichnen(*alt_);
}

}  // namespace kalvo
