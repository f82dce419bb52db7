// The Dynamik page: the price adjustment process, one period per click, under four models.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "platform/bild.h"
#include "platform/ereignis.h"
#include "platform/hinweise.h"
#include "platform/kern/zahlen.h"
#include "platform/steuerung.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kalvo {

using seitenbau::auswahlbox;
using seitenbau::fester_text;
using seitenbau::knopf;

namespace {

Strecke strecke(const Punkt& von, const Punkt& nach) { return {von.x, von.p, nach.x, nach.p}; }

void zustand_anzeigen(TKalvo& k, extended x, extended p) {
  label_setzen(k.LPeriode, QStringLiteral("Periode: ") + QString::number(periode));
  label_setzen(k.LMenge, QStringLiteral("Menge = ") + zahl_anzeige(x));
  label_setzen(k.LPreis, QStringLiteral("Preis = ") + zahl_anzeige(p));
}

}  // namespace

void TKalvo::dynamik_seite_bauen() {
  Seite* s = TabSheet2;
  Modell = new Radiogruppe(QStringLiteral("Modell"),
                           {QStringLiteral("Cobweb - Modell"), QStringLiteral("Marshall - Modell"),
                            QStringLiteral("Walras - Modell"), QStringLiteral("Walras - % - Modell")},
                           s);
  Modell->setObjectName(QStringLiteral("Modell"));
  Modell->setGeometry(16, 16, 177, 121);
  Modell->index_setzen(0);
  barrierefrei_setzen(Modell, QStringLiteral("Modell"));
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = Modell->knopf(i);
    r->setObjectName(QStringLiteral("Modell_%1").arg(i));
    barrierefrei_setzen(r);
  }
  QLabel* alpha_text = fester_text(s, "alpha_beschriftung", QStringLiteral("alpha:="), 35, 155);
  alpha_edit = auswahlbox(s, "alpha_edit", {QStringLiteral("0.5")}, QStringLiteral("alpha"), 102, 152, 153);
  QLabel* startpreis_text = fester_text(s, "startpreis_beschriftung", QStringLiteral("Startpreis:="), 16, 184);
  startpreis_edit =
      auswahlbox(s, "startpreis_edit", {QStringLiteral("auto (p*/2)")}, QStringLiteral("Startpreis"), 102, 180, 153);
  neustart = knopf(s, "neustart", QStringLiteral("Preis zurücksetzen"), 104, 216, 153);
  LPeriode = fester_text(s, "LPeriode", QStringLiteral("Periode: "), 23, 264);
  LMenge = fester_text(s, "LMenge", QStringLiteral("Menge:"), 23, 280);
  LPreis = fester_text(s, "LPreis", QStringLiteral("Preis:"), 24, 296);
  schritt = knopf(s, "schritt", QStringLiteral("Schritt"), 152, 352, 105);

  alpha_text->setBuddy(alpha_edit);
  startpreis_text->setBuddy(startpreis_edit);

  // The group is one stop: Qt lets only the checked item of an exclusive group take the Tab focus.
  for (int i = 0; i < 3; ++i) QWidget::setTabOrder(Modell->knopf(i), Modell->knopf(i + 1));
  QWidget::setTabOrder(Modell->knopf(3), neustart);
  QWidget::setTabOrder(neustart, alpha_edit);
  QWidget::setTabOrder(alpha_edit, startpreis_edit);
  QWidget::setTabOrder(startpreis_edit, schritt);

  verbinden(Modell, &Radiogruppe::geklickt, this, [this] { ModellClick(); });
  verbinden(alpha_edit, &Kombobox::geaendert, this, [this] { alpha_editChange(); });
  // Leaving the alpha box runs the quantity scale's exit handler (a redraw), not a check of alpha of its
  // own: that is the program's behaviour, and tests hold it.
  verbinden(alpha_edit, &Kombobox::verlassen, this, [this] { xskalaExit(); });
  verbinden(startpreis_edit, &Kombobox::verlassen, this, [this] { startpreis_editExit(); });
  verbinden(neustart, &QPushButton::clicked, this, [this] { neustartClick(); });
  verbinden(schritt, &QPushButton::clicked, this, [this] { schrittClick(); });
}

void TKalvo::ModellClick() {
  modell_cobweb = modell_marshall = modell_walras = modell_walras_proz = false;
  switch (Modell->index()) {
    case 0: modell_cobweb = true; break;
    case 1: modell_marshall = true; break;
    case 2: modell_walras = true; break;
    case 3: modell_walras_proz = true; break;
    default: break;
  }
  // Cobweb does not use alpha: its box is greyed as a reminder, yet stays editable.
  schriftfarbe_setzen(alpha_edit, Modell->index() == 0 ? QColor(192, 192, 192) : QColor(0, 0, 0));
}

void TKalvo::alpha_editChange() {
  // No message for a text that is no number: the parser leaves 0 then, and the process runs with it.
  extended wert = 0;
  zahl_lesen(alpha_edit->text().toStdString(), wert);
  alpha = wert;
}

void TKalvo::startpreis_editExit() {
  int fehler = 0;
  if (startpreis_edit->index() == 0) {
    startpreis = gg_preis_aus(a, b, c, d) * 0.5L;
    preis = startpreis;
    menge = gg_menge_aus(a, b, c, d) * 0.5L;
    startpreis_edit->text_setzen(zahl_anzeige(startpreis));
  }
  // Our box keeps the item selected after the program wrote the text, so this is only a typed price.
  if (startpreis_edit->index() == -1)
    wert_pruefen(startpreis, startpreis_edit->text(), bereich::startpreis, fehler);
  if (fehler != 0) {
    startpreis_edit->setFocus();
    startpreis_edit->text_setzen(zahl_anzeige(preis));
  }
}

void TKalvo::neustartClick() {
  preis = startpreis;
  menge = handelsmenge(startpreis);
  // Marshall adjusts the quantity: it starts from the quantity demanded, keeping the flag set above.
  if (modell_marshall) menge = nachfrage_x(preis);
  markierung_zeichnen(menge, preis);
  periode = 0;
  zustand_anzeigen(*this, menge, startpreis);
  meldung_zeigen();
}

void TKalvo::schrittClick() { periode_ausfuehren(); }

void periode_ausfuehren() {
  Punkt ende;
  if (modell_cobweb) {
    const Schritt s = schritt_cobweb(preis, menge);
    strecke_zeichnen(strecke(s.von, s.ueber), farbe::gruen, 3);
    strecke_zeichnen(strecke(s.ueber, s.nach), farbe::gruen, 3);
    ende = s.nach;
  } else {
    // Walras-% and Marshall alternate red and blue so that successive periods stay apart.
    const Farbe wechsel = periode % 2 == 0 ? farbe::rot : farbe::blau;
    Schritt s;
    Farbe f = farbe::rot;
    if (modell_walras) {
      s = schritt_walras(preis, menge);
    } else if (modell_walras_proz) {
      s = schritt_walras_proz(preis, menge);
      f = wechsel;
    } else if (modell_marshall) {
      s = schritt_marshall(preis, menge);
      f = wechsel;
    } else {
      return;
    }
    strecke_zeichnen(strecke(s.von, s.ueber), f, 3);
    ende = s.ueber;
  }
  grafik_zeigen();
  periode = periode + 1;
  if (Kalvo != nullptr) zustand_anzeigen(*Kalvo, ende.x, ende.p);
  meldung_zeigen();
}

}  // namespace kalvo
