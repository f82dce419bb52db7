#pragma once
// Test fixture of the whole program: a fresh model, the four windows created as at start, the main
// window shown and active, and scripted dialogs.
//
//   std::unique_ptr<Programm> p;
//   void init() { p = std::make_unique<Programm>(); QVERIFY(p->bereit()); }
//   void cleanup() { p.reset(); }
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/start.h"
#include "tests/scriptdialoge.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

class Programm {
 public:
  ScriptDialoge dialoge;  // first member: installed before the windows exist, removed after they are gone

  Programm() {
    kalvo::defs_initialisieren();
    // Closing the main window is part of several tests; it must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
    kalvo::fenster_erzeugen();
    kalvo::MainForm->show();
    kalvo::MainForm->activateWindow();
    bereit_ = QTest::qWaitForWindowActive(kalvo::MainForm);
  }

  ~Programm() {
    // Hidden first, so that the focus leaves the windows without running exit handlers on the way out.
    if (kalvo::MainForm != nullptr) kalvo::MainForm->hide();
    kalvo::fenster_zerstoeren();
  }

  Programm(const Programm&) = delete;
  Programm& operator=(const Programm&) = delete;

  bool bereit() const {
    return bereit_ && kalvo::MainForm != nullptr && kalvo::Kalvo != nullptr && kalvo::Diagramm != nullptr;
  }
  kalvo::TMainForm* haupt() const { return kalvo::MainForm; }
  QMdiSubWindow* kalvo_fenster() const { return haupt()->kindfenster_von(kalvo::Kalvo); }
  QMdiSubWindow* diagramm_fenster() const { return haupt()->kindfenster_von(kalvo::Diagramm); }
  QString statustext() const { return haupt()->StatusBar->currentMessage(); }

 private:
  bool bereit_ = false;
};
