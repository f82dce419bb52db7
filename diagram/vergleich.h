#pragma once
// Old lines for comparison, a view option of the diagram window: while it is on, every update cycle
// that changes a, b, c or d draws the supply and demand lines of the market before the change beneath
// the new ones, light grey and dashed, with that market's equilibrium point. They are part of the
// recorded picture, so a saved or copied picture holds them; off, the picture is the update cycle's alone.
#include <optional>

#include "model/defs.h"

namespace kalvo {

class Vergleich {
 public:
  // Switches the option; true when old lines are in the picture now and the caller must redraw it.
  bool setzen(bool an);
  bool an() const { return an_; }

  // The update cycle's step between the grid and the market lines: notes the market it draws and,
  // while the option is on, draws the one before the last change beneath.
  void zeichnen();

  // Forgets the markets drawn so far (a lesson was opened: there is no market before it).
  void vergessen();

 private:
  struct Markt {
    extended a, b, c, d;  // the lines
    extended x, p;        // their equilibrium, as the cycle computed it
  };
  bool an_ = false;
  std::optional<Markt> zuletzt_;  // the market the last update cycle drew
  std::optional<Markt> alt_;      // the market before the last change, drawn while the option is on

  static void alte_zeichnen(const Markt& m);
};

}  // namespace kalvo
