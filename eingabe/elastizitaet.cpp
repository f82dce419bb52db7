// The Elastizitäten page: point elasticity and revenue at a quantity chosen by slider, box or diagram click.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "platform/ereignis.h"
#include "platform/kern/gleitkomma.h"
#include "platform/kern/zahlen.h"
#include "platform/steuerung.h"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace kalvo {

using seitenbau::beschriftung;

namespace {

// The slider's position for quantity v: trunc(((x_max·1.01 − v)·100) / x_max) − 1, limited to 0..100.
int schieberposition(extended v) {
  extended w = geteilt(mal(minus(mal(x_max, 1.01L), v), 100), x_max);
  // Far outside the axis the quotient no longer fits an integer; limiting it first puts the slider at the
  // nearer end just as the exact value would.
  w = std::clamp(w, -1000.0L, 1000.0L);
  // A quantity the slider wrote itself comes back as position + 1 only up to binary rounding (1.01 and
  // 0.01 have no exact binary form); truncating 50.99999... would move the slider one step back from where
  // the user put it, and from position 1 back to 0 for good.
  const extended ganz = std::nearbyint(w);
  if (std::fabs(w - ganz) <= 1E-9L) w = ganz;
  return abschneiden(w) - 1;
}

}  // namespace

void TKalvo::elastizitaet_seite_bauen() {
  QWidget* s = Elastizitaet;
  funktion_radio_ = new Radiogruppe(QStringLiteral("Funktionswahl"),
                                    {QStringLiteral("Angebotsfunktion"), QStringLiteral("Nachfragefunktion")}, s);
  funktion_radio_->setObjectName(QStringLiteral("funktion_radio"));
  funktion_radio_->setGeometry(24, 16, 185, 65);
  // The box is as small as the page's layout wants it; with the style's default margins the two items
  // would not fit under the caption.
  if (QLayout* anordnung = funktion_radio_->layout()) {
    anordnung->setContentsMargins(8, 2, 8, 2);
    anordnung->setSpacing(0);
  }
  funktion_radio_->index_setzen(1);
  barrierefrei_setzen(funktion_radio_, QStringLiteral("Funktionswahl"));
  for (int i = 0; i < 2; ++i) barrierefrei_setzen(funktion_radio_->knopf(i));

  auto* menge_text = beschriftung(s, "menge_beschriftung", QStringLiteral("Menge="), 24, 108);
  Wert_edit_ = new Eingabefeld(s);
  Wert_edit_->setObjectName(QStringLiteral("Wert_edit"));
  Wert_edit_->setGeometry(88, 104, 121, 24);
  Wert_edit_->text_setzen(QStringLiteral("0.0"));
  menge_text->setBuddy(Wert_edit_);
  barrierefrei_setzen(Wert_edit_, QStringLiteral("Menge"));

  Elast_label_ = beschriftung(s, "Elast_label", QStringLiteral("Elastizität = "), 24, 144);
  umsatz_label_ = beschriftung(s, "umsatz_label", QStringLiteral("Umsatz ="), 24, 168);

  Schieber_ = new kalvo::Schieber(s);
  Schieber_->setObjectName(QStringLiteral("Schieber"));
  Schieber_->setGeometry(224, 32, 45, 225);
  Schieber_->position_setzen(0);
  barrierefrei_setzen(Schieber_, QStringLiteral("Menge (Schieber)"));

  auto* max_text = beschriftung(s, "max_beschriftung", QStringLiteral("max"), 222, 18);
  auto* min_text = beschriftung(s, "min_beschriftung", QStringLiteral("min"), 224, 256);
  for (QWidget* w : std::initializer_list<QWidget*>{menge_text, Elast_label_, umsatz_label_, max_text, min_text})
    barrierefrei_setzen(w);

  setTabOrder(funktion_radio_->knopf(0), funktion_radio_->knopf(1));
  setTabOrder(funktion_radio_->knopf(1), Schieber_);
  setTabOrder(Schieber_, Wert_edit_);

  verbinden(Schieber_, &kalvo::Schieber::vom_benutzer_bewegt, this, [this] { SchieberChange(); });
  verbinden(Wert_edit_, &Eingabefeld::geaendert, this, [this] { Wert_editChange(); });
}

void TKalvo::ElastizitaetEnter() { elast_aktiv = true; }

void TKalvo::ElastizitaetExit() {
  cursor_x = vorgabe::kein_cursor;
  // Showing the picture afresh wipes the XOR cursor line off the window.
  grafik_zeigen();
  elast_aktiv = false;
}

void TKalvo::SchieberChange() {
  const int P = Schieber()->value();
  const extended v = minus(mal(x_max, 1.01L), mal(mal(x_max, 0.01L), P + 1));
  Wert_edit()->text_setzen(zahl_anzeige(v));  // runs Wert_editChange when the text differs
}

void TKalvo::Wert_editChange() { elastizitaet_zeigen(true); }

void TKalvo::elastizitaet_zeigen(bool cursorlinie) {
  extended v = 0;
  // A half-typed number (empty box, lone sign, "1E") shows nothing new: labels, slider and cursor line stay
  // as they were until the text is a number again.
  if (!zahl_lesen(Wert_edit()->text().toStdString(), v)) return;
  Schieber()->position_setzen(schieberposition(v));

  const bool angebot = funktion_radio()->index() == 0;
  const extended n = angebot ? a : c;
  const extended s = angebot ? b : d;
  const extended preis_v = angebot ? angebot_p(v) : nachfrage_p(v);
  QString umsatz = zahl_anzeige(mal(preis_v, v));
  const extended e = elastizitaet(n, s, v);
  if (cursorlinie) cursor_linie(v);
  QString elast = std::fabs(e) >= unendlich_menge ? QStringLiteral("unendlich") : zahl_anzeige(e);
  // Negative prices or quantities have no meaningful elasticity, nor a revenue.
  if (preis_v < 0 || v < 0) elast = umsatz = QStringLiteral("---");
  label_setzen(Elast_label(), "Elastizität = " + elast);
  label_setzen(umsatz_label(), "Umsatz = " + umsatz);
}

void TKalvo::DiagrammMouseDown(Qt::MouseButton, int X, int) {
  if (!elast_aktiv) return;
  // Same text as before: the box emits nothing and the cursor line stays.
  Wert_edit()->text_setzen(zahl_anzeige(x_wert(X), x_stellen + 2));
}

}  // namespace kalvo
