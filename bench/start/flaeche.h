#pragma once
// The floors' drawing child: paints a white page with one line and ends the program after its first
// paint, as Kalvo built for the start-up measurement ends after its first painted diagram.
#include <QCoreApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class Flaeche : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawLine(0, 0, width(), height());
    if (!gemalt_) {
      gemalt_ = true;
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
  }

 private:
  bool gemalt_ = false;
};
