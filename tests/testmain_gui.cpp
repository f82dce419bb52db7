/*
 * Runs the registered test classes of a layer that needs widgets.
 */
#include "testlauf.h"
#include "testlauf_ausfuehren.inc"
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return testlauf::alle_ausfuehren(argc, argv);
}
