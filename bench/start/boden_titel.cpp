// The titled floor of the start-up measurement: an MDI frame with two titled child windows side by side,
// one of them painting a line, as Kalvo's frame holds its input and diagram windows. Next to the plain
// floor it shows how much of Kalvo's start-up the window system's frame and title bars cost already.
// It ends right after the drawing child has been painted once.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "flaeche.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow fenster;
  fenster.setWindowTitle(QStringLiteral("Kalvo"));
  auto* mdi = new QMdiArea;
  fenster.setCentralWidget(mdi);
  QMdiSubWindow* eingabe = mdi->addSubWindow(new QWidget);
  eingabe->setWindowTitle(QStringLiteral("Kalvo"));
  eingabe->setGeometry(0, 0, 310, 500);
  QMdiSubWindow* diagramm = mdi->addSubWindow(new Flaeche);
  diagramm->setWindowTitle(QStringLiteral("Diagramm"));
  diagramm->setGeometry(310, 0, 460, 500);
  fenster.resize(780, 580);
  fenster.show();
  return QApplication::exec();
}
