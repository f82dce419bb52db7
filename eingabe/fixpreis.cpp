// The Fixpreis page: a minimum or maximum price, the excess supply at it, and its welfare figures.
#include "diagram/beschriftung.h"
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/oekonom.h"
#include "platform/ereignis.h"
#include "platform/hinweise.h"
#include "platform/kern/gleitkomma.h"
#include "platform/steuerung.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>

namespace kalvo {

using seitenbau::beschriftung;
using seitenbau::knopf;

namespace {

// The equilibrium price from the parameters themselves, not the stored gg_preis: a fixed price may have
// replaced gg_menge, and the parameters may have changed since the last update cycle.
extended gleichgewichtspreis() { return gg_preis_aus(a, b, c, d); }

}  // namespace

void TKalvo::fixpreis_seite_bauen() {
  QWidget* s = fixpr;
  fixpreis_label_ = beschriftung(s, "fixpreis_label", QStringLiteral("Fixpreis"), 32, 56);
  hinweis_setzen(fixpreis_label_, QStringLiteral("Preis"));
  barrierefrei_setzen(fixpreis_label_);

  fixpreis_box_ = seitenbau::auswahlbox(s, "fixpreis_box",
                                        {QStringLiteral("auto (Mindestpreis)"), QStringLiteral("auto (Höchstpreis)")},
                                        QStringLiteral("Fixpreis"), 88, 53, 169);
  fixpreis_label_->setBuddy(fixpreis_box_);

  fixpreis_setzen_button_ = knopf(s, "fixpreis_setzen_button", QStringLiteral("Preis setzen"), 88, 80, 169);

  aue_label_ = seitenbau::fester_text(s, "aue_label", QStringLiteral("Angebotsüberschuß ="), 16, 128);

  GroupBox2_ = new QGroupBox(QStringLiteral("Rentenkonzept"), s);
  GroupBox2_->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2_->setGeometry(16, 192, 225, 165);
  barrierefrei_setzen(GroupBox2_);
  all_verlust_button_ = knopf(GroupBox2_, "all_verlust_button", QStringLiteral("Allokationsverlust einzeichnen"), 8, 28,
                              209);
  umv_button_ = knopf(GroupBox2_, "umv_button", QStringLiteral("Umverteilung einzeichnen"), 8, 60, 209);
  Button1_ = knopf(GroupBox2_, "Button1", QStringLiteral("Produzentenrente"), 8, 92, 209);
  Button2_ = knopf(GroupBox2_, "Button2", QStringLiteral("Konsumentenrente"), 8, 124, 209);
  // Both figures need a fixed price first.
  all_verlust_button_->setEnabled(false);
  umv_button_->setEnabled(false);

  setTabOrder(fixpreis_box_, fixpreis_setzen_button_);
  setTabOrder(fixpreis_setzen_button_, all_verlust_button_);
  setTabOrder(all_verlust_button_, umv_button_);
  setTabOrder(umv_button_, Button1_);
  setTabOrder(Button1_, Button2_);

  verbinden(fixpreis_setzen_button_, &QPushButton::clicked, this, [this] { fixpreis_setzen_buttonClick(); });
  verbinden(all_verlust_button_, &QPushButton::clicked, this, [this] { all_verlust_buttonClick(); });
  verbinden(umv_button_, &QPushButton::clicked, this, [this] { umv_buttonClick(); });
  verbinden(Button1_, &QPushButton::clicked, this, [this] { prente_buttonClick(); });
  verbinden(Button2_, &QPushButton::clicked, this, [this] { krente_buttonClick(); });

  fixpreis_box_->index_setzen(0);
}

void TKalvo::fixpreis_setzen_buttonClick() {
  int fehler = 0;
  switch (fixpreis_box()->index()) {
    case 0:  // halfway between the equilibrium price and the demand line's intercept
      fixpreis = in_den_bereich(plus(gleichgewichtspreis(), mal(minus(c, gleichgewichtspreis()), 0.5L)),
                                bereich::fixpreis);
      break;
    case 1:  // halfway between the supply line's intercept and the equilibrium price
      fixpreis = in_den_bereich(plus(mal(minus(gleichgewichtspreis(), a), 0.5L), a), bereich::fixpreis);
      break;
    default: wert_pruefen(fixpreis, fixpreis_box()->text(), bereich::fixpreis, fehler); break;
  }
  if (fehler != 0) {
    fixpreis_box()->text_setzen(zahl_anzeige(fixpreis));
    fixpreis_box()->setFocus();
  }
  gg_menge = handelsmenge(fixpreis);
  angebotsueberschuss = minus(angebot_x(fixpreis), nachfrage_x(fixpreis));
  label_setzen(aue_label(), "Angebotsüberschuß = " + zahl_anzeige(angebotsueberschuss));
  // A price of 1E99 lies far outside the picture: the line's pixel row faults here, after the numbers.
  strecke_zeichnen(Strecke{0, fixpreis, x_max, fixpreis}, farbe::blau, 3);
  grafik_zeigen();
  all_verlust_button()->setEnabled(true);
  umv_button()->setEnabled(true);
}

void TKalvo::all_verlust_buttonClick() {
  // gg_menge is the quantity traded at the fixed price, unless an update cycle has run since.
  const Punkt p1{gg_menge, angebot_p(gg_menge)};
  const Punkt p2{gg_menge, nachfrage_p(gg_menge)};
  const extended x3 = gg_menge_aus(a, b, c, d);
  const Punkt p3{x3, gleichgewichtspreis()};
  dreieck_schraffieren(p1, p2, p3, farbe::schwarz);
  flaeche_benennen(QStringLiteral("AV"), {p1, p2, p3});
  grafik_zeigen();
  all_verlust_button()->setEnabled(false);
}

void TKalvo::umv_buttonClick() {
  const extended gehandelt = handelsmenge(fixpreis);
  const extended G = gleichgewichtspreis();
  rechteck_schraffieren(farbe::aqua, 0, fixpreis, gehandelt, G);
  flaeche_benennen(QStringLiteral("U"), {Punkt{0, fixpreis}, Punkt{gehandelt, G}});
  grafik_zeigen();
  umv_button()->setEnabled(false);
}

}  // namespace kalvo
