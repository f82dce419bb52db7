// The floor of the start-up measurement: the least a Qt program with an MDI frame does before its first
// picture is on the screen. It ends right after its child window has been painted once.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "flaeche.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow fenster;
  auto* mdi = new QMdiArea;
  fenster.setCentralWidget(mdi);
  QMdiSubWindow* kind = mdi->addSubWindow(new Flaeche);
  kind->resize(400, 400);
  fenster.resize(780, 580);
  fenster.show();
  return QApplication::exec();
}
