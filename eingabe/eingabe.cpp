#include "eingabe/eingabe.h"

#include "diagram/graf.h"
#include "model/anpassung.h"
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/oekonom.h"
#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "platform/hinweise.h"
#include "platform/kern/zahlen.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kalvo {

TKalvo::TKalvo(QWidget* eltern) : QWidget(eltern) {
  Kalvo = this;
  setObjectName(QStringLiteral("Kalvo"));
  setWindowTitle(QStringLiteral("Kalvo"));
  resize(286, 550);
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPixelSize(16);
  setFont(schrift);

  Werte = new Registerkarten(this);
  Werte->setObjectName(QStringLiteral("Werte"));
  // "MS Sans Serif" is a Windows bitmap font. A named family that we install stands in for it, not the
  // desktop's default sans-serif, so that the fixed layout of the pages fits on every machine. It is the
  // window's own family without a style hint of its own: a hint would make the font database look for
  // the family's stand-ins a second time.
  QFont tabschrift(QStringLiteral("Arial"));
  tabschrift.setPixelSize(13);
  Werte->setFont(tabschrift);
  hinweis_setzen(Werte, QStringLiteral("Klicken Sie auf eine Registerkarte"));
  barrierefrei_setzen(Werte);
  barrierefrei_setzen(Werte->tabBar());  // the tab row speaks with the hint of the control it belongs to
  // On a small or scaled screen the window may be smaller than a page: the whole control then scrolls,
  // so that every control stays reachable. Where it has room it fills the window as before.
  Rollbereich = new QScrollArea(this);
  Rollbereich->setObjectName(QStringLiteral("Rollbereich"));
  Rollbereich->setFrameShape(QFrame::NoFrame);
  Rollbereich->setWidgetResizable(true);
  Rollbereich->setFocusPolicy(Qt::NoFocus);  // not a stop of its own in the pages' tab order
  Rollbereich->setWidget(Werte);
  Rollbereich->verticalScrollBar()->setAccessibleName(QStringLiteral("Bildlauf senkrecht"));
  Rollbereich->horizontalScrollBar()->setAccessibleName(QStringLiteral("Bildlauf waagrecht"));
  auto* rahmen = new QVBoxLayout(this);
  rahmen->setContentsMargins(0, 0, 0, 0);
  rahmen->addWidget(Rollbereich);
  // A control that gets the focus is scrolled into view, however it got it (Tab, a handler, a click).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) {
    if (neu == nullptr || !Werte->isAncestorOf(neu)) return;
    // The whole control, not only its text cursor as QScrollArea::ensureWidgetVisible would.
    const QRect r(neu->mapTo(Werte, QPoint(0, 0)), neu->size());
    Rollbereich->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
  });

  auto seite = [this](const char* name, const QString& titel, const QString& hint) {
    auto* s = new Seite;
    s->setObjectName(QString::fromLatin1(name));
    hinweis_setzen(s, hint);
    barrierefrei_setzen(s, titel);
    Werte->addTab(s, titel);
    return s;
  };
  ParSheet = seite("ParSheet", QStringLiteral("Parameter"),
                   QStringLiteral("Angebots- und Nachfragefunktion spezifizieren"));
  TabSheet2 = seite("TabSheet2", QStringLiteral("Dynamik"), QStringLiteral("Einen Anpassungsprozeß simulieren"));
  TabSheet3 = seite("TabSheet3", QStringLiteral("Steuern"), QStringLiteral("Renten und Mengensteuern analysieren"));
  Elastizitaet = seite("Elastizitaet", QStringLiteral("Elastizitäten"), QStringLiteral("Elastizitäten ermitteln"));
  fixpr = seite("fixpr", QStringLiteral("Fixpreis"), QStringLiteral("Einen Mindest- oder Höchstpreis setzen"));
  Werte->setCurrentWidget(ParSheet);

  // Only "Parameter" shows at start; the other pages are built when first needed. Their room is held by
  // the controls that reach farthest right and down on each.
  {
    const Geliehene_schrift schrift_der_felder(font());
    parameter_seite_bauen();
  }
  spaeter_bauen(TabSheet2, &TKalvo::dynamik_seite_bauen, {QRect(23, 315, 240, 34), QRect(152, 386, 105, 25)});
  spaeter_bauen(TabSheet3, &TKalvo::steuern_seite_bauen, {QRect(24, 248, 233, 129)});
  spaeter_bauen(Elastizitaet, &TKalvo::elastizitaet_seite_bauen, {QRect(224, 32, 45, 225)});
  spaeter_bauen(fixpr, &TKalvo::fixpreis_seite_bauen, {QRect(88, 53, 169, 24), QRect(16, 192, 225, 165)});

  takt_ = echter_takt();
  verbinden(takt_.get(), &Takt::schlag, this, [this] { takt_schlag(); });
  verbinden(Elastizitaet, &Seite::betreten, this, [this] { ElastizitaetEnter(); });
  verbinden(Elastizitaet, &Seite::verlassen, this, [this] { ElastizitaetExit(); });
  // The diagram window exists before this window; without one (some tests) there is nothing to click.
  if (Diagramm != nullptr)
    verbinden(Diagramm, &TDiagramm::mausgedrueckt, this,
              [this](Qt::MouseButton knopf, int X, int Y) { DiagrammMouseDown(knopf, X, Y); });

  fokus_verfolgen(this);
  FormCreate();
}

void TKalvo::spaeter_bauen(Seite* seite, void (TKalvo::*bauen)(), const QList<QRect>& platz) {
  seite->bauen_lassen(
      [this, seite, bauen] {
        {
          const Geliehene_schrift schrift_der_felder(font());
          (this->*bauen)();
        }
        tabfolge_einordnen(seite);
        // Built while zoomed, the controls stand as at factor 1 until the zoom is applied again.
        if (vergroesserung_.faktor() != 1.0) vergroesserung_.setzen(vergroesserung_.faktor());
      },
      platz);
}

void TKalvo::seite_bereit(int i) const {
  if (auto* seite = qobject_cast<Seite*>(Werte->widget(i))) seite->bereitstellen();
}

void TKalvo::seiten_bereit() const {
  for (int i = 0; i < Werte->count(); ++i) seite_bereit(i);
}

namespace {

// A stop of the Tab key of its own; a control whose focus goes to another one moves with that one.
bool tabstopp(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus && w->focusProxy() == nullptr; }

}  // namespace

// Built late, a page's controls come last in the window's focus chain, after the windows opened since;
// they go back to where they stood when every page was built at start: after the pages before it.
void TKalvo::tabfolge_einordnen(Seite* seite) {
  const int nummer = Werte->indexOf(seite);
  auto davor = [&](const QWidget* w) {
    for (int i = 0; i < nummer; ++i)
      if (Werte->widget(i)->isAncestorOf(w)) return true;
    return false;
  };
  QWidget* anker = nullptr;
  QList<QWidget*> neu;
  QWidget* const anfang = window();
  QWidget* w = anfang;
  do {
    if (tabstopp(w)) {
      if (davor(w))
        anker = w;
      else if (seite->isAncestorOf(w))
        neu << w;
    }
    w = w->nextInFocusChain();
  } while (w != anfang);
  if (anker == nullptr) return;
  for (QWidget* n : std::as_const(neu)) {
    QWidget::setTabOrder(anker, n);
    anker = n;
  }
}

TKalvo::~TKalvo() {
  if (Kalvo == this) Kalvo = nullptr;
}

void TKalvo::FormCreate() {
  a_edit->text_setzen(zahl_anzeige(a));
  b_edit->text_setzen(zahl_anzeige(b));
  c_edit->text_setzen(zahl_anzeige(c));
  d_edit->text_setzen(zahl_anzeige(d));
  pskala->index_setzen(0);
  xskala->index_setzen(0);
  aktualisieren();
  // The boxes of the other pages start on their first item when their page is built.
  alpha = 0.5L;
  startpreis = gg_preis_aus(a, b, c, d) * 0.5L;
  preis = startpreis;
  menge = handelsmenge(startpreis);
  anpassungsverlauf.neu(periode, preis, menge, gewaehltes_modell(), warnungen_jetzt());
  urteil_zeigen();
}

// ---- what every page uses: the update cycle that redraws the diagram from nothing, the input check ----

void aktualisieren() {
  gleichgewicht_anzeigen();
  grafik_loeschen();
  skalierung_lesen();
  achsen_zeichnen();
  p_achse_beschriften();
  x_achse_beschriften();
  if (gitter) gitter_zeichnen();
  if (Diagramm != nullptr) Diagramm->alte_linien.zeichnen();
  angebotskurve();
  nachfragekurve();
  grafik_zeigen();
}

void gleichgewicht_anzeigen() {
  gg_menge = gg_menge_aus(a, b, c, d);
  gg_preis = gg_preis_aus(a, b, c, d);
  meldung_zeigen();
  if (Kalvo != nullptr) {
    label_setzen(Kalvo->Gleichgewichtsmenge, QStringLiteral("Gleichgewichtsmenge = ") + zahl_anzeige(gg_menge));
    label_setzen(Kalvo->Gleichgewichtspreis, QStringLiteral("Gleichgewichtspreis = ") + zahl_anzeige(gg_preis));
  }
  // The decimals come from the axis ends of the previous cycle: this runs before skalierung_lesen.
  p_stellen = std::max(nachkommastellen(p_max) - 2, 0);
  x_stellen = std::max(nachkommastellen(x_max) - 2, 0);
}

void meldung_zeigen() {
  meldung_bilden(meldung);
  if (!meldung.empty()) dialoge().warnung(QString::fromStdString(meldung), knopf_ok | knopf_abbrechen);
}

void wert_pruefen(extended& ziel, const QString& eingabetext, const QString& bereichsmeldung, extended untergrenze,
                  extended obergrenze, int& fehler) {
  if (Kalvo != nullptr) {
    label_setzen(Kalvo->pr_label(), QStringLiteral("Produzentenrente = "));
    label_setzen(Kalvo->kr_label(), QStringLiteral("Konsumentenrente = "));
  }
  const extended gesichert = ziel;
  fehler = wert_regel(eingabetext.toStdString(), untergrenze, obergrenze, ziel);
  if (fehler != 0) dialoge().warnung(bereichsmeldung, knopf_ok);
  if (fehler != 0) ziel = gesichert;
}

void wert_pruefen(extended& ziel, const QString& eingabetext, const Wertebereich& bereich, int& fehler) {
  wert_pruefen(ziel, eingabetext, QString::fromLatin1(bereich.meldung), bereich.untergrenze, bereich.obergrenze,
               fehler);
}

char16_t enter_weiter(char16_t taste) {
  if (taste != 13) return taste;
  if (Kalvo != nullptr) Kalvo->Zeichnen->setFocus();
  return 0;
}

void TKalvo::vergroesserung_setzen(double faktor) { vergroesserung_.setzen(faktor); }

double TKalvo::vergroesserung() const { return vergroesserung_.faktor(); }

void label_setzen(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

QString zahl_anzeige(extended wert) { return zahl_anzeige(wert, nachkommastellen(wert)); }

void schriftfarbe_setzen(QWidget* w, const QColor& farbe) {
  // An editable combo box paints its text in its line edit; its own palette also colours the frame and the
  // arrow, which in another colour look disabled. Only the text changes colour.
  auto* kombi = qobject_cast<QComboBox*>(w);
  QWidget* ziel = kombi != nullptr && kombi->lineEdit() != nullptr ? kombi->lineEdit() : w;
  QPalette palette = ziel->palette();
  palette.setColor(QPalette::Text, farbe);
  if (ziel == w) {
    palette.setColor(QPalette::ButtonText, farbe);
    palette.setColor(QPalette::WindowText, farbe);
  }
  ziel->setPalette(palette);
  ziel->update();
}

void barrierefrei_setzen(QWidget* w, const QString& name) {
  if (!name.isEmpty()) w->setAccessibleName(name);
  w->setAccessibleDescription(statustext_fuer(w));
}

}  // namespace kalvo
