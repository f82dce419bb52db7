// The Parameter page: the market's four coefficients, the two scale boxes and how they are read.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/oekonom.h"
#include "platform/ereignis.h"
#include "platform/kern/zahlen.h"
#include "platform/steuerung.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace kalvo {

using seitenbau::fester_text;

namespace {

// Item texts for both scale boxes. Their order must match skalen_werte, because skala_anwenden
// uses the index of the picked item to look up its number there; item 0 stands for "auto".
QStringList skalen_eintraege() {
  QStringList t;
  for (const char* s : skalen_texte) t << QString::fromLatin1(s);
  return t;
}

// The page becomes the parent and so owns the box; the caller only keeps the pointer.
Eingabefeld* eingabefeld(QWidget* seite, const char* name, const QString& zugangsname, int x, int y) {
  auto* e = new Eingabefeld(seite);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(x, y, 153, 24);
  barrierefrei_setzen(e, zugangsname);
  return e;
}

// Reads one scale box over the automatic axis end in `achse`: a typed number replaces it, a typed text
// that is no number turns the box back to "auto", a picked item 1..11 sets its value.
void skala_anwenden(Kombobox* box, extended& achse) {
  // zahl_lesen gets the axis end itself to write into, so the automatic value is kept aside and
  // put back when the text is no number.
  const extended automatisch = achse;
  if (box->index() == -1 && !zahl_lesen(box->text().toStdString(), achse)) {
    achse = automatisch;
    box->index_setzen(0);
  }
  // Read only now, because the fallback above may just have moved the box from -1 to 0. With 0 the
  // automatic end stays, with -1 the typed number does.
  const int i = box->index();
  // The value at position 0 is never used. The upper bound keeps an item without a matching number
  // from reading past the end of the table.
  if (i >= 1 && i < int(skalen_werte.size())) achse = skalen_werte[std::size_t(i)];
}

// Shared exit handler of the four coefficient boxes. The text is read only if the user changed it:
// it is a display form that may carry fewer digits than the variable, so merely passing through a
// box must not read it back.
void parameter_pruefen(Eingabefeld* box, extended& wert, const Wertebereich& bereich) {
  int fehler = 0;
  if (box->vom_benutzer_geaendert()) wert_pruefen(wert, box->text(), bereich, fehler);
  if (fehler != 0) {
    // After a rejected text the focus returns to the box, which then shows the number the variable
    // holds, so box and variable agree again.
    box->setFocus();
    box->text_setzen(zahl_anzeige(wert));
  } else {
    // An accepted coefficient refreshes the hint and the verdict, but this handler does not call
    // aktualisieren; the Zeichnen button and leaving a scale box do.
    hinweis_aktualisieren();
    if (Kalvo != nullptr) Kalvo->urteil_zeigen();
  }
}

}  // namespace

void TKalvo::parameter_seite_bauen() {
  Seite* s = ParSheet;
  fester_text(s, "angebot_beschriftung", QStringLiteral("Angebotsfunktion: p = a + b x"), 16, 16);
  QLabel* a_text = fester_text(s, "a_beschriftung", QStringLiteral("a:="), 32, 43);
  a_edit = eingabefeld(s, "a_edit", QStringLiteral("a"), 72, 40);
  QLabel* b_text = fester_text(s, "b_beschriftung", QStringLiteral("b:="), 32, 67);
  b_edit = eingabefeld(s, "b_edit", QStringLiteral("b"), 72, 64);
  fester_text(s, "nachfrage_beschriftung", QStringLiteral("Nachfragefunktion: p =  c + d x"), 16, 101);
  QLabel* c_text = fester_text(s, "c_beschriftung", QStringLiteral("c:="), 32, 123);
  c_edit = eingabefeld(s, "c_edit", QStringLiteral("c"), 72, 120);
  QLabel* d_text = fester_text(s, "d_beschriftung", QStringLiteral("d:="), 32, 147);
  d_edit = eingabefeld(s, "d_edit", QStringLiteral("d"), 72, 144);
  fester_text(s, "skalierung_beschriftung", QStringLiteral("Skalierung"), 16, 182);
  QLabel* pskala_text = fester_text(s, "pskala_beschriftung", QStringLiteral("Preis"), 17, 204);
  pskala = seitenbau::auswahlbox(s, "pskala", skalen_eintraege(), QStringLiteral("Skalierung Preis"), 72, 200, 153);
  QLabel* xskala_text = fester_text(s, "xskala_beschriftung", QStringLiteral("Menge"), 18, 227);
  xskala = seitenbau::auswahlbox(s, "xskala", skalen_eintraege(), QStringLiteral("Skalierung Menge"), 72, 224, 153);
  Gleichgewichtsmenge = fester_text(s, "Gleichgewichtsmenge", QStringLiteral("Gleichgewichtsmenge = "), 24, 272);
  Gleichgewichtspreis = fester_text(s, "Gleichgewichtspreis", QStringLiteral("Gleichgewichtspreis = "), 24, 292);
  // Enter moves the focus here; a further Enter presses the button.
  Zeichnen = seitenbau::knopf(s, "Zeichnen", QStringLiteral("Aktualisieren"), 112, 344, 121);

  // The labels name their boxes for assistive tools.
  a_text->setBuddy(a_edit);
  b_text->setBuddy(b_edit);
  c_text->setBuddy(c_edit);
  d_text->setBuddy(d_edit);
  pskala_text->setBuddy(pskala);
  xskala_text->setBuddy(xskala);

  // Each call puts its second widget right behind its first, so the calls must follow the chain
  // from the button through a, b, c and d to the two scale boxes.
  QWidget::setTabOrder(Zeichnen, a_edit);
  QWidget::setTabOrder(a_edit, b_edit);
  QWidget::setTabOrder(b_edit, c_edit);
  QWidget::setTabOrder(c_edit, d_edit);
  QWidget::setTabOrder(d_edit, pskala);
  QWidget::setTabOrder(pskala, xskala);

  // Handlers are connected last, when every widget they touch exists.
  verbinden(Zeichnen, &QPushButton::clicked, this, [this] { ZeichnenClick(); });
  verbinden(a_edit, &Eingabefeld::verlassen, this, [this] { a_editExit(); });
  verbinden(b_edit, &Eingabefeld::verlassen, this, [this] { b_editExit(); });
  verbinden(c_edit, &Eingabefeld::verlassen, this, [this] { c_editExit(); });
  verbinden(d_edit, &Eingabefeld::verlassen, this, [this] { d_editExit(); });
  // The key arrives by reference, so the handler can replace it with whatever enter_weiter
  // returns. The lambda captures nothing and serves all six boxes.
  const auto enter = [](char16_t& zeichen) { zeichen = enter_weiter(zeichen); };
  for (Eingabefeld* e : {a_edit, b_edit, c_edit, d_edit}) verbinden(e, &Eingabefeld::taste, this, enter);
  for (Kombobox* k : {pskala, xskala}) verbinden(k, &Kombobox::taste, this, enter);
  verbinden(pskala, &Kombobox::verlassen, this, [this] { pskalaExit(); });
  verbinden(xskala, &Kombobox::verlassen, this, [this] { xskalaExit(); });
}

void TKalvo::ZeichnenClick() { aktualisieren(); }

void TKalvo::a_editExit() { parameter_pruefen(a_edit, a, bereich::a); }

void TKalvo::b_editExit() { parameter_pruefen(b_edit, b, bereich::b); }

void TKalvo::c_editExit() { parameter_pruefen(c_edit, c, bereich::c); }

void TKalvo::d_editExit() { parameter_pruefen(d_edit, d, bereich::d); }

// Leaving a scale box starts an update cycle even if its text is unchanged.
void TKalvo::pskalaExit() { aktualisieren(); }

void TKalvo::xskalaExit() { aktualisieren(); }

// Sets both axis ends. achsen_auto has to come first: skala_anwenden takes its result as the
// fallback and overwrites it only for a typed number or a picked scale. Without a main window the
// automatic ends stand.
void skalierung_lesen() {
  achsen_auto();
  if (Kalvo == nullptr) return;
  // Each box independently: the two axes do not depend on each other.
  skala_anwenden(Kalvo->pskala, p_max);
  skala_anwenden(Kalvo->xskala, x_max);
}

}  // namespace kalvo
