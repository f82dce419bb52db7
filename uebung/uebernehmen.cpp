// The way from a task into the input window: the student explores the same market with the pages. The
// task goes in as a lesson would, through the input window's one place that sets its pages.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "eingabe/eingabe.h"
#include "model/lektion.h"
#include "uebung/uebung.h"

namespace kalvo {

namespace {

// The pages in the order of their tabs.
enum Seitennummer {
  parameter_seite = 0,
  dynamik_seite = 1,
  steuern_seite = 2,
  elastizitaet_seite = 3,
  fixpreis_seite = 4
};

}  // namespace

void in_kalvo_uebernehmen(const Aufgabe& auf) {
  if (Kalvo == nullptr) return;
  TKalvo& k = *Kalvo;
  // What the task does not set stays as the user left it; the axes go back to automatic, so that the
  // pages draw the picture of the exercise.
  Lektion l = k.lektion_erfassen();
  l.a = auf.a;
  l.b = auf.b;
  l.c = auf.c;
  l.d = auf.d;
  l.preisachse = Skalenwahl{};
  l.mengenachse = Skalenwahl{};
  l.seite = auf.thema == Thema::renten ? steuern_seite : parameter_seite;
  if (auf.mit_steuer) {
    l.steuersatz = auf.steuersatz;
    l.angebotssteuer = auf.angebotssteuer;
    l.seite = steuern_seite;
  }
  if (auf.mit_fixpreis) {
    l.fixpreisart = Fixpreisart::eingegeben;
    l.fixpreis = auf.fixpreis;
    l.seite = fixpreis_seite;
  }
  if (auf.mit_elastizitaet) {
    l.elast_angebot = !auf.elast_nachfrage;
    l.elast_menge = auf.elast_menge;
    l.seite = elastizitaet_seite;
  }
  if (auf.mit_anpassung) {
    l.modell = static_cast<int>(auf.modell);
    l.alpha = auf.alpha;
    l.startpreis = auf.startpreis;
    l.seite = dynamik_seite;
  }
  if (auto* fenster = qobject_cast<QMdiSubWindow*>(k.parentWidget())) {
    if (fenster->isMinimized()) fenster->showNormal();
    if (QMdiArea* bereich = fenster->mdiArea()) bereich->setActiveSubWindow(fenster);
  }
  k.lektion_anwenden(l);
}

}  // namespace kalvo
