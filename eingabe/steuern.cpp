// The Steuern page: consumer and producer surplus, and a quantity tax on either side of the market.
#include "diagram/beschriftung.h"
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "platform/ereignis.h"
#include "platform/kern/gleitkomma.h"
#include "platform/steuerung.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>

namespace kalvo {

using seitenbau::beschriftung;

namespace {

// The two tax buttons share everything but the taxed side: which line moves and which intercept the tax
// shifts.
void mengensteuer(TKalvo& k, bool auf_angebot) {
  // The side outlives the click: lektion_erfassen stores it with the lesson.
  angebotssteuer = auf_angebot;
  int fehler = 0;
  // Item 0 is "auto", a fifth of the equilibrium price: a price of 10 gives a rate of 2. Nothing
  // is read from the box then, so fehler stays 0.
  if (k.steuersatz_box()->index() == 0) {
    // Recomputed from the parameters, so a parameter typed since the last update cycle counts here.
    steuersatz = mal(gg_preis_aus(a, b, c, d), 0.2L);
  } else {
    wert_pruefen(steuersatz, k.steuersatz_box()->text(), bereich::steuersatz, fehler);
  }
  // A rejected rate does not end the handler. The box shows the number steuersatz holds, and the
  // results below are worked out with that same number.
  if (fehler != 0) {
    k.steuersatz_box()->text_setzen(zahl_anzeige(steuersatz));
    k.steuersatz_box()->setFocus();
  }

  if (auf_angebot) {
    angebotskurve_steuer();
    // A tax on sellers lifts the supply line by the rate. With a=2, b=1, c=10, d=-1 the market
    // clears at quantity 4 and price 6; a rate of 2 makes the intercept 4, which gives quantity 3
    // and price 7, the price buyers pay.
    const extended a_t = plus(a, steuersatz);
    steuer_preis = gg_preis_aus(a_t, b, c, d);
    steuer_menge = gg_menge_aus(a_t, b, c, d);
  } else {
    nachfragekurve_steuer();
    // A tax on buyers lowers the demand line instead. With the same numbers the intercept falls
    // from 10 to 8: the quantity is 3 again, but the price is 5, what sellers receive. So
    // steuer_preis means a different side's price depending on angebotssteuer.
    const extended c_t = minus(c, steuersatz);
    steuer_preis = gg_preis_aus(a, b, c_t, d);
    steuer_menge = gg_menge_aus(a, b, c_t, d);
  }

  // Revenue uses the quantity after tax: rate 2 and quantity 3 give 6.
  label_setzen(k.steuerumsatz_label(), "Steuereinnahme = " + zahl_anzeige(mal(steuersatz, steuer_menge)));
  // This function and the ones below take no arguments and work from the shared state, so
  // steuersatz, steuer_preis and steuer_menge must be set before them.
  allokationsverlust = allokationsverlust_aus();
  label_setzen(k.allverlust_label(), "Allokationsverlust = " + zahl_anzeige(allokationsverlust));
  // With t = 0 this divides 0 by 0: the fault ends the handler here, the labels above stay written.
  inzidenz = inzidenz_aus();
  label_setzen(k.inzidenz_label(), "Steuerinzidenz = " + zahl_anzeige(inzidenz, 2) + "%");
  // Reached only if the incidence could be computed; otherwise the two surplus labels keep their
  // earlier text.
  kr_nach_steuer = kr_nach_steuer_aus();
  pr_nach_steuer = pr_nach_steuer_aus();
  label_setzen(k.krns_label(), "Konsumentenrente = " + zahl_anzeige(kr_nach_steuer));
  label_setzen(k.prns_label(), "Produzentenrente = " + zahl_anzeige(pr_nach_steuer));
  steuereinnahme_zeichnen();
  grafik_zeigen();
}

// The surplus triangle hatched, with the axes and both lines drawn on top again so the hatching does not
// cover them.
void rente_einzeichnen(void (*flaeche)(Punkt&, Punkt&, Punkt&), Farbe farbe, const QString& name) {
  // The function passed in fills the three corners, so one routine serves both surpluses. The same
  // corners are then hatched and used to place the name.
  Punkt p1, p2, p3;
  flaeche(p1, p2, p3);
  dreieck_schraffieren(p1, p2, p3, farbe);
  flaeche_benennen(name, {p1, p2, p3});
  achsen_zeichnen();
  nachfragekurve();
  angebotskurve();
  grafik_zeigen();
}

}  // namespace

void TKalvo::steuern_seite_bauen() {
  QWidget* s = TabSheet3;
  QLabel* satz_text = seitenbau::fester_text(s, "steuersatz_beschriftung", QStringLiteral("Steuersatz"), 24, 27);

  steuersatz_box_ = seitenbau::auswahlbox(s, "steuersatz_box", {QStringLiteral("auto (p*/5)")},
                                          QStringLiteral("Steuersatz"), 104, 24, 153);
  satz_text->setBuddy(steuersatz_box_);

  prente_button_ = seitenbau::knopf(s, "prente_button", QStringLiteral("Produzentenrente"), 24, 64, 137);
  krente_button_ = seitenbau::knopf(s, "krente_button", QStringLiteral("Konsumentenrente"), 24, 96, 137);
  nsteuer_button_ = seitenbau::knopf(s, "nsteuer_button", QStringLiteral("Nachfrage-Steuer"), 24, 128, 137);
  asteuer_button_ = seitenbau::knopf(s, "asteuer_button", QStringLiteral("Angebots-Steuer"), 24, 160, 137);

  kr_label_ = beschriftung(s, "kr_label", QStringLiteral("Konsumentenrente = "), 24, 200);
  pr_label_ = beschriftung(s, "pr_label", QStringLiteral("Produzentenrente ="), 24, 216);

  // The five results after tax are children of this box, so their positions count from its corner,
  // not from the page's.
  GroupBox1_ = new QGroupBox(QStringLiteral("nach Steuer"), s);
  GroupBox1_->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1_->setGeometry(24, 248, 233, 129);
  krns_label_ = beschriftung(GroupBox1_, "krns_label", QStringLiteral("Konsumentenrente = "), 16, 20);
  prns_label_ = beschriftung(GroupBox1_, "prns_label", QStringLiteral("Produzentenrente ="), 16, 40);
  inzidenz_label_ = beschriftung(GroupBox1_, "inzidenz_label", QStringLiteral("Steuerinzidenz ="), 16, 60);
  allverlust_label_ = beschriftung(GroupBox1_, "allverlust_label", QStringLiteral("Allokationsverlust ="), 16, 80);
  steuerumsatz_label_ = beschriftung(GroupBox1_, "steuerumsatz_label", QStringLiteral("Steuereinnahme ="), 16, 100);
  // Unlike fester_text, beschriftung does not call barrierefrei_setzen, so it is made up for here,
  // for the group box as well.
  for (QWidget* w : std::initializer_list<QWidget*>{kr_label_, pr_label_, GroupBox1_, krns_label_, prns_label_,
                                                    inzidenz_label_, allverlust_label_, steuerumsatz_label_})
    barrierefrei_setzen(w);

  // The chain starts at the consumer surplus button although the producer surplus button stands
  // above it.
  setTabOrder(krente_button_, prente_button_);
  setTabOrder(prente_button_, steuersatz_box_);
  setTabOrder(steuersatz_box_, nsteuer_button_);
  setTabOrder(nsteuer_button_, asteuer_button_);

  verbinden(krente_button_, &QPushButton::clicked, this, [this] { krente_buttonClick(); });
  verbinden(prente_button_, &QPushButton::clicked, this, [this] { prente_buttonClick(); });
  verbinden(steuersatz_box_, &Kombobox::geaendert, this, [this] { steuersatz_boxChange(); });
  verbinden(nsteuer_button_, &QPushButton::clicked, this, [this] { nsteuer_buttonClick(); });
  verbinden(asteuer_button_, &QPushButton::clicked, this, [this] { asteuer_buttonClick(); });

  // Starts on "auto", so the tax buttons work out the rate themselves until the user enters one.
  steuersatz_box_->index_setzen(0);
}

// The number shown is the shared konsumentenrente; nothing is computed in this handler itself.
// Drawing comes first, so a fault there leaves the label as it was.
void TKalvo::krente_buttonClick() {
  rente_einzeichnen(konsumentenrente_flaeche, farbe::blau, QStringLiteral("KR"));
  label_setzen(kr_label(), "Konsumentenrente = " + zahl_anzeige(konsumentenrente));
}

void TKalvo::prente_buttonClick() {
  rente_einzeichnen(produzentenrente_flaeche, farbe::gruen, QStringLiteral("PR"));
  label_setzen(pr_label(), "Produzentenrente = " + zahl_anzeige(produzentenrente));
}

// A new rate makes the shown tax results stale; the rate itself is read only by the tax buttons.
void TKalvo::steuersatz_boxChange() {
  // Cuts the results back to their bare captions. kr_label and pr_label are left alone, because
  // the surplus before tax does not depend on the rate.
  label_setzen(steuerumsatz_label(), QStringLiteral("Steuereinnahme = "));
  label_setzen(allverlust_label(), QStringLiteral("Allokationsverlust = "));
  label_setzen(inzidenz_label(), QStringLiteral("Steuerinzidenz = "));
  label_setzen(krns_label(), QStringLiteral("Konsumentenrente = "));
  label_setzen(prns_label(), QStringLiteral("Produzentenrente = "));
  // This label is not among those built on this page, but it is cleared along with them.
  label_setzen(aue_label(), QStringLiteral("Angebotsüberschuß = "));
}

void TKalvo::nsteuer_buttonClick() { mengensteuer(*this, false); }

void TKalvo::asteuer_buttonClick() { mengensteuer(*this, true); }

}  // namespace kalvo
