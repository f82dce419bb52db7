// A lesson taken from the pages and put back into them: every value of the model state and every box
// in one place, then the update cycle once.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/anpassung.h"
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/oekonom.h"
#include "platform/ereignis.h"
#include "platform/kern/zahlen.h"
#include "platform/steuerung.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>

namespace kalvo {

namespace {

// A parameter box holds the variable unless the user typed a value its rule accepts.
extended parameter_von(const Eingabefeld* box, const Wertebereich& bereich, extended variable) {
  extended wert = 0;
  if (box->vom_benutzer_geaendert() && wert_regel(box->text().toStdString(), bereich, wert) == wert_gueltig)
    return wert;
  return variable;
}

// A typed value of a box that is read when it is used (start price, tax rate, fixed price).
extended getippt_von(const Kombobox* box, const Wertebereich& bereich, extended rueckfall) {
  extended wert = 0;
  return wert_regel(box->text().toStdString(), bereich, wert) == wert_gueltig ? wert : rueckfall;
}

Skalenwahl skala_von(const Kombobox* box) {
  if (box->index() >= 0) return {box->index(), 0};
  extended wert = 0;
  // A text that is no number counts as "auto", which the next update cycle turns it into.
  if (zahl_lesen(box->text().toStdString(), wert)) return {-1, wert};
  return {};
}

void parameter_setzen(Eingabefeld* box, extended& variable, extended wert) {
  variable = wert;
  box->text_setzen(zahl_anzeige(wert));
}

// A typed value is written in its exact form, so that the box reads back the lesson's value.
void getippt_setzen(Kombobox* box, extended wert) {
  box->index_setzen(-1);
  box->text_setzen(QString::fromStdString(zahl_genau(wert)));
}

void skala_setzen(Kombobox* box, const Skalenwahl& s) {
  if (s.eintrag >= 0)
    box->index_setzen(s.eintrag);
  else
    getippt_setzen(box, s.wert);
}

void anfangstexte(std::initializer_list<QLabel*> labels) {
  for (QLabel* l : labels) {
    const QString text = l->property(seitenbau::anfangstext).toString();
    if (l->text() != text) label_setzen(l, text);
  }
}

}  // namespace

Lektion TKalvo::lektion_erfassen() const {
  Lektion l;
  l.a = parameter_von(a_edit, bereich::a, a);
  l.b = parameter_von(b_edit, bereich::b, b);
  l.c = parameter_von(c_edit, bereich::c, c);
  l.d = parameter_von(d_edit, bereich::d, d);
  l.preisachse = skala_von(pskala);
  l.mengenachse = skala_von(xskala);
  l.gitter = gitter;
  l.modell = modell_marshall ? 1 : modell_walras ? 2 : modell_walras_proz ? 3 : 0;
  l.alpha = alpha;
  if (startpreis_edit()->index() != 0) l.startpreis = getippt_von(startpreis_edit(), bereich::startpreis, startpreis);
  if (steuersatz_box()->index() != 0) l.steuersatz = getippt_von(steuersatz_box(), bereich::steuersatz, steuersatz);
  l.angebotssteuer = angebotssteuer;
  l.elast_angebot = funktion_radio()->index() == 0;
  zahl_lesen(Wert_edit()->text().toStdString(), l.elast_menge);
  switch (fixpreis_box()->index()) {
    case 0: l.fixpreisart = Fixpreisart::mindestpreis; break;
    case 1: l.fixpreisart = Fixpreisart::hoechstpreis; break;
    default:
      l.fixpreisart = Fixpreisart::eingegeben;
      l.fixpreis = getippt_von(fixpreis_box(), bereich::fixpreis, fixpreis);
      break;
  }
  l.seite = std::max(Werte->currentIndex(), 0);
  return l;
}

void TKalvo::lektion_anwenden(const Lektion& l) {
  // A running autoplay would go on with the process the lesson replaces.
  autoplay_anhalten(QStringLiteral("Abspielen angehalten"));
  // The lesson replaces whatever was being typed: no exit handler of the box that had the focus may run
  // on its old text, now or when the focus moves on.
  fokus_still(this, [&] {
    const bool fokus_hier = isAncestorOf(QApplication::focusWidget());
    Werte->setCurrentIndex(l.seite);
    if (fokus_hier) Werte->tabBar()->setFocus();
  });
  elast_aktiv = false;
  cursor_x = vorgabe::kein_cursor;

  parameter_setzen(a_edit, a, l.a);
  parameter_setzen(b_edit, b, l.b);
  parameter_setzen(c_edit, c, l.c);
  parameter_setzen(d_edit, d, l.d);
  skala_setzen(pskala, l.preisachse);
  skala_setzen(xskala, l.mengenachse);
  gitter = l.gitter;

  modell_cobweb = l.modell == 0;
  modell_marshall = l.modell == 1;
  modell_walras = l.modell == 2;
  modell_walras_proz = l.modell == 3;
  Modell()->index_setzen(l.modell);
  schriftfarbe_setzen(alpha_edit(), modell_cobweb ? QColor(192, 192, 192) : QColor(0, 0, 0));
  alpha = l.alpha;
  const QString alpha_text = QString::fromStdString(zahl_genau(l.alpha));
  if (alpha_text == alpha_edit()->itemText(0))
    alpha_edit()->index_setzen(0);
  else
    getippt_setzen(alpha_edit(), l.alpha);
  if (l.startpreis)
    getippt_setzen(startpreis_edit(), *l.startpreis);
  else
    startpreis_edit()->index_setzen(0);

  steuersatz = l.steuersatz.value_or(0);
  if (l.steuersatz)
    getippt_setzen(steuersatz_box(), *l.steuersatz);
  else
    steuersatz_box()->index_setzen(0);
  angebotssteuer = l.angebotssteuer;

  funktion_radio()->index_setzen(l.elast_angebot ? 0 : 1);
  {
    const QSignalBlocker still(Wert_edit());
    Wert_edit()->text_setzen(QString::fromStdString(zahl_genau(l.elast_menge)));
  }

  fixpreis = l.fixpreis;
  if (l.fixpreisart == Fixpreisart::eingegeben)
    getippt_setzen(fixpreis_box(), l.fixpreis);
  else
    fixpreis_box()->index_setzen(l.fixpreisart == Fixpreisart::mindestpreis ? 0 : 1);
  all_verlust_button()->setEnabled(false);
  umv_button()->setEnabled(false);

  anfangstexte({LPeriode(), LMenge(), LPreis(), kr_label(), pr_label(), krns_label(), prns_label(), inzidenz_label(),
                allverlust_label(), steuerumsatz_label(), Elast_label(), umsatz_label(), aue_label()});

  // The lesson's picture compares with nothing before it.
  if (Diagramm != nullptr) Diagramm->alte_linien.vergessen();
  // A typed start price holds at once, as leaving its box makes it, also when the update cycle faults.
  if (l.startpreis) startpreis = *l.startpreis;
  // A fault of the update cycle ends only its own part, as the same values typed by hand would.
  geschuetzt([&] {
    aktualisieren();
    // The adjustment process starts afresh from the lesson's start price, as "Preis zurücksetzen" would.
    if (!l.startpreis) startpreis = in_den_bereich(mal(gg_preis_aus(a, b, c, d), 0.5L), bereich::startpreis);
    preis = startpreis;
    menge = handelsmenge(startpreis);
    if (modell_marshall) menge = nachfrage_x(preis);
    periode = 0;
    anpassungsverlauf.neu(periode, preis, menge, gewaehltes_modell(), warnungen_jetzt());
  });
  urteil_zeigen();
  // Off its page the cursor line is not drawn, as leaving the page would take it away.
  geschuetzt([&] { elastizitaet_zeigen(Werte->currentWidget() == Elastizitaet); });
}

}  // namespace kalvo
