/*
 * Forwards the timeouts of a repeating QTimer as schlag; callers get it only as a Takt.
 */
#include "platform/takt.h"

#include <QTimer>

namespace kalvo {

namespace {

class Zeitgeber : public Takt {
 public:
  Zeitgeber() { connect(&uhr_, &QTimer::timeout, this, &Takt::schlag); }
  // Called while running, this restarts the timer with the new interval.
  void starten(int millisekunden) override { uhr_.start(millisekunden); }
  void anhalten() override { uhr_.stop(); }
  bool laeuft() const override { return uhr_.isActive(); }

 private:
  QTimer uhr_;
};

}  // namespace

std::unique_ptr<Takt> echter_takt() { return std::make_unique<Zeitgeber>(); }

}  // namespace kalvo
