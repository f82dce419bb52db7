#pragma once
// Zoom of a window whose controls stand at fixed pixel positions (as the pages do): the positions and
// sizes of the controls and every font set in the window, times one factor, always computed from what
// they were at factor 1, so that stepping up and down never drifts and factor 1 gives back the very
// same window. Labels take their size from their text in the scaled font. Controls built while zoomed
// are taken as built at factor 1 and follow at the next `setzen`.
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace kalvo {

class Vergroesserung {
 public:
  explicit Vergroesserung(QWidget* wurzel);
  void setzen(double faktor);
  double faktor() const;

 private:
  struct Grundwerte {
    QPointer<QWidget> w;
    QRect geometrie;
    bool fest;  // placed by the program, not by a layout or its parent control
    QFont schrift;
    bool eigene_schrift;
  };
  void erfassen();

  QPointer<QWidget> wurzel_;
  double faktor_ = 1.0;
  QHash<QWidget*, Grundwerte> grund_;
};

}  // namespace kalvo
