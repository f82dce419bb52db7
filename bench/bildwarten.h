#pragma once
// Waits in the event loop for a widget's next paint. A frame is on the (offscreen) screen once the event
// loop has painted the window and flushed its backing store, which follows the paint in the same pass:
// the wait ends when that pass is over.
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace kalvo {

class Bildwarten : public QObject {
 public:
  explicit Bildwarten(QWidget* fenster) : fenster_(fenster) { fenster_->installEventFilter(this); }
  ~Bildwarten() override { fenster_->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && schleife_ != nullptr) schleife_->exit(0);
    return false;
  }
  // false when no frame comes within two seconds
  bool warten() {
    QEventLoop schleife;
    schleife_ = &schleife;
    QTimer::singleShot(2000, &schleife, [&schleife] { schleife.exit(1); });
    const int ergebnis = schleife.exec();
    schleife_ = nullptr;
    return ergebnis == 0;
  }

 private:
  QWidget* fenster_;
  QEventLoop* schleife_ = nullptr;
};

}  // namespace kalvo
