/*
 * Finds the neighbouring step above or below a zoom, which need not itself be a step.
 */
#include "diagram/ansicht.h"

#include <array>

namespace kalvo::ansicht {

namespace {
constexpr std::array<double, 3> stufen = {1.25, 1.5, 2.0};
}

double groesser(double zoom) {
  for (double s : stufen)
    if (s > zoom) return s;
  return stufen.back();
}

double kleiner(double zoom) {
  // Without this, 1.0 would come back as 1.25, a step up.
  if (zoom <= stufen.front()) return zoom;
  double vorige = stufen.front();
  for (double s : stufen) {
    if (s >= zoom) break;
    vorige = s;
  }
  return vorige;
}

}  // namespace kalvo::ansicht
