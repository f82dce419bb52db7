#pragma once
// A periodic clock for the one feature that needs time, the autoplay of the adjustment process. It sits
// behind an interface so that tests beat the clock themselves instead of waiting for it.
#include <QObject>
#include <memory>

namespace kalvo {

class Takt : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual void starten(int millisekunden) = 0;  // one schlag() per interval until anhalten()
  virtual void anhalten() = 0;
  virtual bool laeuft() const = 0;
 signals:
  void schlag();
};

std::unique_ptr<Takt> echter_takt();  // over QTimer

}  // namespace kalvo
