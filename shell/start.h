#pragma once
// Program start: the model's defaults, the application object, the German texts of Qt's own dialogs,
// the four windows in their order, the event loop, the end.

#include <QStringList>

namespace kalvo {

int programm_starten(int argc, char** argv);

// Creates MainForm, Diagramm and Kalvo in this order (the about box when first asked for): creating Kalvo runs the first update
// cycle, which draws into the pictures that creating Diagramm set up. Needs a QApplication.
void fenster_erzeugen();
void fenster_zerstoeren();

// Kalvo keeps no settings, but Qt's own file dialog reads and writes its history and folders in the
// user's QtProject.conf: the user scope of every QSettings is sent where nothing can be read or written.
void keine_einstellungen();

// Opens the lesson named by the first argument after the program name that is no option (a desktop's
// double-click passes the file so); none opens nothing. A refused file leaves the built-in market.
void befehlszeile_oeffnen(const QStringList& argumente);

}  // namespace kalvo
