/*
 * Lists the registered classes or runs them, with no GUI application object.
 */
#include "testlauf.h"
#include "testlauf_ausfuehren.inc"
#include <QCoreApplication>

int main(int argc, char** argv) {
  if (testlauf::klassen_auflisten(argc, argv)) return 0;
  QCoreApplication app(argc, argv);
  return testlauf::alle_ausfuehren(argc, argv);
}
