// The way from a task into the input window: the student explores the same market with the pages.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "uebung/uebung.h"

namespace kalvo {

namespace {

// A typed value in an editable box: the index turns -1 as if the user had typed it, so the page reads it.
void getippt(Kombobox* box, extended wert) {
  box->index_setzen(-1);
  box->text_setzen(zahl_anzeige(wert));
}

}  // namespace

void in_kalvo_uebernehmen(const Aufgabe& auf) {
  if (Kalvo == nullptr) return;
  TKalvo& k = *Kalvo;
  a = auf.a;
  b = auf.b;
  c = auf.c;
  d = auf.d;
  k.a_edit->text_setzen(zahl_anzeige(a));
  k.b_edit->text_setzen(zahl_anzeige(b));
  k.c_edit->text_setzen(zahl_anzeige(c));
  k.d_edit->text_setzen(zahl_anzeige(d));
  // The automatic axes, so that the pages draw the picture of the exercise.
  k.pskala->index_setzen(0);
  k.xskala->index_setzen(0);

  QWidget* seite = k.ParSheet;
  if (auf.thema == Thema::renten) seite = k.TabSheet3;
  if (auf.mit_steuer) {
    getippt(k.steuersatz_box, auf.steuersatz);
    seite = k.TabSheet3;
  }
  if (auf.mit_fixpreis) {
    getippt(k.fixpreis_box, auf.fixpreis);
    seite = k.fixpr;
  }
  if (auf.mit_elastizitaet) {
    k.funktion_radio->index_setzen(auf.elast_nachfrage ? 1 : 0);
    seite = k.Elastizitaet;
  }
  if (auf.mit_anpassung) {
    k.Modell->index_setzen(static_cast<int>(auf.modell));
    k.ModellClick();
    alpha = auf.alpha;
    k.alpha_edit->text_setzen(zahl_anzeige(alpha));
    startpreis = auf.startpreis;
    getippt(k.startpreis_edit, startpreis);
    seite = k.TabSheet2;
  }

  aktualisieren();
  if (auto* fenster = qobject_cast<QMdiSubWindow*>(k.parentWidget())) {
    if (fenster->isMinimized()) fenster->showNormal();
    if (QMdiArea* bereich = fenster->mdiArea()) bereich->setActiveSubWindow(fenster);
  }
  k.Werte->setCurrentWidget(seite);
  if (auf.mit_anpassung) k.neustartClick();
  // Through the box, as the student would type it: the page computes and shows the cursor line.
  if (auf.mit_elastizitaet) k.Wert_edit->text_setzen(zahl_anzeige(auf.elast_menge));
}

}  // namespace kalvo
