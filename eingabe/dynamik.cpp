// The Dynamik page: the price adjustment process, one period per click or per beat of the autoplay, under
// four models, with the verdict on where the process goes.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "eingabe/seitenbau.h"
#include "model/anpassung.h"
#include "model/defs.h"
#include "model/oekonom.h"
#include "platform/bild.h"
#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "platform/hinweise.h"
#include "platform/kern/zahlen.h"
#include "platform/steuerung.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kalvo {

using seitenbau::auswahlbox;
using seitenbau::fester_text;
using seitenbau::knopf;

namespace {

Strecke strecke(const Punkt& von, const Punkt& nach) { return {von.x, von.p, nach.x, nach.p}; }

void zustand_anzeigen(TKalvo& k, extended x, extended p) {
  label_setzen(k.LPeriode(), QStringLiteral("Periode: ") + QString::number(periode));
  label_setzen(k.LMenge(), QStringLiteral("Menge = ") + zahl_anzeige(x));
  label_setzen(k.LPreis(), QStringLiteral("Preis = ") + zahl_anzeige(p));
}

// The autoplay's intervals, in the order of the box's items.
constexpr std::array<int, 4> intervalle_ms = {250, 500, 1000, 2000};

// The user's own input: a key or a mouse button, not the moves and repaints around it.
bool ist_eingabe(const QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

// The press that makes a button click: the button's own click handler decides then.
bool ist_klick(const QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) return true;
  if (e->type() != QEvent::KeyPress) return false;
  const int taste = static_cast<const QKeyEvent*>(e)->key();
  return taste == Qt::Key_Space || taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

QString mit_periode(const QString& text) { return text + QStringLiteral(" (Periode %1)").arg(periode); }

}  // namespace

void TKalvo::dynamik_seite_bauen() {
  Seite* s = TabSheet2;
  Modell_ = new Radiogruppe(QStringLiteral("Modell"),
                            {QStringLiteral("Cobweb - Modell"), QStringLiteral("Marshall - Modell"),
                             QStringLiteral("Walras - Modell"), QStringLiteral("Walras - % - Modell")},
                            s);
  Modell_->setObjectName(QStringLiteral("Modell"));
  Modell_->setGeometry(16, 16, 177, 121);
  Modell_->index_setzen(0);
  barrierefrei_setzen(Modell_, QStringLiteral("Modell"));
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = Modell_->knopf(i);
    r->setObjectName(QStringLiteral("Modell_%1").arg(i));
    barrierefrei_setzen(r);
  }
  QLabel* alpha_text = fester_text(s, "alpha_beschriftung", QStringLiteral("alpha:="), 35, 155);
  alpha_edit_ = auswahlbox(s, "alpha_edit", {QStringLiteral("0.5")}, QStringLiteral("alpha"), 102, 152, 153);
  QLabel* startpreis_text = fester_text(s, "startpreis_beschriftung", QStringLiteral("Startpreis:="), 16, 184);
  startpreis_edit_ = auswahlbox(s, "startpreis_edit", {QStringLiteral("auto (p*/2)")}, QStringLiteral("Startpreis"),
                                102, 180, 153);
  neustart_ = knopf(s, "neustart", QStringLiteral("Preis zurücksetzen"), 104, 216, 153);
  LPeriode_ = fester_text(s, "LPeriode", QStringLiteral("Periode: "), 23, 264);
  LMenge_ = fester_text(s, "LMenge", QStringLiteral("Menge:"), 23, 280);
  LPreis_ = fester_text(s, "LPreis", QStringLiteral("Preis:"), 24, 296);
  schritt_ = knopf(s, "schritt", QStringLiteral("Schritt"), 152, 352, 105);

  // The verdict in the room above "Schritt", on two lines where it is long.
  LUrteil_ = new QLabel(s);
  LUrteil_->setObjectName(QStringLiteral("LUrteil"));
  LUrteil_->setWordWrap(true);
  LUrteil_->setGeometry(23, 315, 240, 34);
  LUrteil_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Its text is what a screen reader reads, as for the other result labels.
  barrierefrei_setzen(LUrteil_);
  verlauf_ = knopf(s, "verlauf", QStringLiteral("Verlauf…"), 16, 352, 105);
  hinweis_setzen(verlauf_, QStringLiteral("Den Anpassungsprozess als Tabelle und Zeitreihe zeigen"));
  barrierefrei_setzen(verlauf_);
  intervall_ = new Auswahlfeld(s);
  intervall_->setObjectName(QStringLiteral("intervall"));
  intervall_->addItems(
      {QStringLiteral("0.25 s"), QStringLiteral("0.5 s"), QStringLiteral("1 s"), QStringLiteral("2 s")});
  intervall_->setCurrentIndex(1);
  intervall_->setGeometry(16, 386, 105, 24);
  hinweis_setzen(intervall_, QStringLiteral("Zeit zwischen zwei Perioden beim Abspielen"));
  barrierefrei_setzen(intervall_, QStringLiteral("Intervall"));
  abspielen_ = knopf(s, "abspielen", QStringLiteral("Abspielen"), 152, 386, 105);
  hinweis_setzen(abspielen_, QStringLiteral("Eine Periode je Intervall rechnen, bis Sie anhalten"));
  barrierefrei_setzen(abspielen_);

  alpha_text->setBuddy(alpha_edit_);
  startpreis_text->setBuddy(startpreis_edit_);

  // The group is one stop: Qt lets only the checked item of an exclusive group take the Tab focus.
  for (int i = 0; i < 3; ++i) QWidget::setTabOrder(Modell_->knopf(i), Modell_->knopf(i + 1));
  QWidget::setTabOrder(Modell_->knopf(3), neustart_);
  QWidget::setTabOrder(neustart_, alpha_edit_);
  QWidget::setTabOrder(alpha_edit_, startpreis_edit_);
  QWidget::setTabOrder(startpreis_edit_, schritt_);
  QWidget::setTabOrder(schritt_, verlauf_);
  QWidget::setTabOrder(verlauf_, intervall_);
  QWidget::setTabOrder(intervall_, abspielen_);

  verbinden(Modell_, &Radiogruppe::geklickt, this, [this] { ModellClick(); });
  verbinden(alpha_edit_, &Kombobox::geaendert, this, [this] { alpha_editChange(); });
  // Leaving the alpha box runs the quantity scale's exit handler (a redraw), not a check of alpha of its
  // own: that is the program's behaviour, and tests hold it.
  verbinden(alpha_edit_, &Kombobox::verlassen, this, [this] { xskalaExit(); });
  verbinden(startpreis_edit_, &Kombobox::verlassen, this, [this] { startpreis_editExit(); });
  verbinden(neustart_, &QPushButton::clicked, this, [this] { neustartClick(); });
  verbinden(schritt_, &QPushButton::clicked, this, [this] { schrittClick(); });
  verbinden(verlauf_, &QPushButton::clicked, this, [this] { verlaufClick(); });
  verbinden(abspielen_, &QPushButton::clicked, this, [this] { abspielenClick(); });

  startpreis_edit_->index_setzen(0);
  alpha_edit_->index_setzen(0);
  // The Cobweb model at start does not use alpha; afterwards every change of the model recolours it.
  schriftfarbe_setzen(alpha_edit_, QColor(192, 192, 192));
  LUrteil_->setText(urteil_);
}

void TKalvo::ModellClick() {
  modell_cobweb = modell_marshall = modell_walras = modell_walras_proz = false;
  switch (Modell()->index()) {
    case 0: modell_cobweb = true; break;
    case 1: modell_marshall = true; break;
    case 2: modell_walras = true; break;
    case 3: modell_walras_proz = true; break;
    default: break;
  }
  // Cobweb does not use alpha: its box is greyed as a reminder, yet stays editable.
  schriftfarbe_setzen(alpha_edit(), Modell()->index() == 0 ? QColor(192, 192, 192) : QColor(0, 0, 0));
  urteil_zeigen();
}

void TKalvo::alpha_editChange() {
  // No message for a text that is no number: the parser leaves 0 then, and the process runs with it.
  extended wert = 0;
  zahl_lesen(alpha_edit()->text().toStdString(), wert);
  alpha = wert;
  urteil_zeigen();
}

void TKalvo::startpreis_editExit() {
  int fehler = 0;
  if (startpreis_edit()->index() == 0) {
    startpreis = in_den_bereich(gg_preis_aus(a, b, c, d) * 0.5L, bereich::startpreis);
    preis = startpreis;
    menge = gg_menge_aus(a, b, c, d) * 0.5L;
    startpreis_edit()->text_setzen(zahl_anzeige(startpreis));
  }
  // Our box keeps the item selected after the program wrote the text, so this is only a typed price.
  if (startpreis_edit()->index() == -1)
    wert_pruefen(startpreis, startpreis_edit()->text(), bereich::startpreis, fehler);
  if (fehler != 0) {
    startpreis_edit()->setFocus();
    startpreis_edit()->text_setzen(zahl_anzeige(preis));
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
  anpassungsverlauf.neu(periode, preis, menge, gewaehltes_modell(), warnungen_jetzt());
  emit anpassung_geaendert();
  meldung_zeigen();
}

void TKalvo::schrittClick() { periode_ausfuehren(); }

void periode_ausfuehren() {
  const Anpassungsmodell modell = gewaehltes_modell();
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
  // The flags as the rule assigned them, before the warning below reads and resets them.
  const std::uint8_t warnungen = warnungen_jetzt();
  grafik_zeigen();
  periode = periode + 1;
  anpassungsverlauf.anhaengen(periode, preis, menge, modell, warnungen);
  if (Kalvo == nullptr) {
    meldung_zeigen();
    return;
  }
  zustand_anzeigen(*Kalvo, ende.x, ende.p);
  emit Kalvo->anpassung_geaendert();
  if (Kalvo->spielt())
    Kalvo->meldung_sammeln();
  else
    meldung_zeigen();
}

void TKalvo::verlaufClick() { emit verlauf_zeigen(); }

void TKalvo::urteil_zeigen() {
  // Kept for the page too, which shows it when it is built.
  urteil_ = QString::fromStdString(urteil_text(stabilitaet()));
  if (LUrteil_ != nullptr) LUrteil_->setText(urteil_);
  emit anpassung_geaendert();
}

void TKalvo::takt_einsetzen(std::unique_ptr<Takt> takt) {
  autoplay_anhalten(QStringLiteral("Abspielen angehalten"));
  takt_ = std::move(takt);
  verbinden(takt_.get(), &Takt::schlag, this, [this] { takt_schlag(); });
}

void TKalvo::abspielenClick() {
  if (spielt_) {
    autoplay_anhalten(QStringLiteral("Abspielen angehalten"));
    return;
  }
  spielt_ = true;
  gesammelt_.clear();
  abspielen()->setText(QStringLiteral("Anhalten"));
  // Any other input on this window stops the autoplay before it does what it does.
  qApp->installEventFilter(this);
  const int i = std::clamp(intervall()->currentIndex(), 0, int(intervalle_ms.size()) - 1);
  takt_->starten(intervalle_ms[std::size_t(i)]);
  emit statusmeldung(QStringLiteral("Abspielen läuft"));
}

void TKalvo::autoplay_anhalten(const QString& grund) {
  if (!spielt_) return;
  spielt_ = false;
  takt_->anhalten();
  qApp->removeEventFilter(this);
  abspielen()->setText(QStringLiteral("Abspielen"));
  emit statusmeldung(mit_periode(grund));
  if (gesammelt_.isEmpty()) return;
  const QString text = gesammelt_.join(QLatin1Char('\n'));
  gesammelt_.clear();
  dialoge().warnung(text, knopf_ok | knopf_abbrechen);
}

void TKalvo::takt_schlag() {
  if (!spielt_) return;
  try {
    periode_ausfuehren();
  } catch (...) {
    // Stopped before the fault's message shows, so that the clock cannot show it again meanwhile.
    autoplay_anhalten(QStringLiteral("Abspielen beendet: Rechenfehler"));
    throw;
  }
  if (anpassungsverlauf.ruhig_seit() >= 3)
    autoplay_anhalten(QStringLiteral("Abspielen beendet: Gleichgewicht erreicht"));
  else if (std::fabs(preis) > 10 * p_max || std::fabs(menge) > 10 * x_max)
    autoplay_anhalten(QStringLiteral("Abspielen beendet: der Verlauf verlässt den Bildbereich"));
}

void TKalvo::meldung_sammeln() {
  meldung_bilden(meldung);
  if (meldung.empty()) return;
  const QString text = QString::fromStdString(meldung);
  if (!gesammelt_.contains(text)) gesammelt_ << text;
  emit statusmeldung(QStringLiteral("Periode %1: %2").arg(periode).arg(text));
}

bool TKalvo::eventFilter(QObject* objekt, QEvent* e) {
  if (spielt_ && objekt->isWidgetType() && ist_eingabe(e)) {
    auto* w = static_cast<QWidget*>(objekt);
    const bool hier = w == this || isAncestorOf(w);
    if (hier && !(w == abspielen() && ist_klick(e))) autoplay_anhalten(QStringLiteral("Abspielen angehalten"));
  }
  return QWidget::eventFilter(objekt, e);
}

}  // namespace kalvo
