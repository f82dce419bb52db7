#include "testlauf.h"
#include "testlauf_ausfuehren.inc"
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return testlauf::alle_ausfuehren(argc, argv);
}
