// Module graf: the mapping between market values and picture pixels, and every routine that adds to the
// picture. Each routine is one recording appended to `grafik`; that gives the same picture as recording
// anew with the old content replayed first, at a cost that does not grow with the picture.
#include "diagram/graf.h"

#include "diagram/ansicht.h"
#include "diagram/beschriftung.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "model/oekonom.h"
#include "platform/ablage.h"
#include "platform/metadatei.h"
#include "platform/zahlanzeige.h"

namespace kalvo {

namespace {

// The client size the readout refers to, the status panel included.
void fenstergroesse(extended& w, extended& h) {
  if (Diagramm) {
    w = Diagramm->width();
    h = Diagramm->height();
  } else {
    w = bild_breite;
    h = bild_hoehe + status_hoehe;
  }
}

// The platform's reason as one sentence for the stop message.
QString meldungssatz(QString text, const QString& ersatz) {
  if (text.isEmpty()) text = ersatz;
  if (!text.endsWith('.')) text += '.';
  return text;
}

int zahlenschrift(const Aufzeichnung& r) { return schrift_basis * 54 / r.ppi(); }

// i x axis end x 0.1, in this order, so that the ticks land where the labels say.
extended teilstrich(int i, extended achsenende) { return mal(mal(extended(i), achsenende), 0.1L); }

Bild* ziel = &grafik;

}  // namespace

int versetzt(int wert, int abstand) {
  const long long s = static_cast<long long>(wert) + abstand;
  if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max())
    throw Gleitkommafehler(Fehlerart::ungueltig);
  return static_cast<int>(s);
}

Bild& zeichenbild() { return *ziel; }

Zeichenziel::Zeichenziel(Bild& bild) : vorher_(ziel) { ziel = &bild; }

Zeichenziel::~Zeichenziel() { ziel = vorher_; }

int x_pixel(extended x) { return runden(plus(geteilt(mal(x, plot_breite), x_max), rand_links)); }

int p_pixel(extended p) { return runden(minus(extended(rand_oben + plot_hoehe), geteilt(mal(p, plot_hoehe), p_max))); }

extended x_wert(extended X) {
  extended w, h;
  fenstergroesse(w, h);
  return geteilt(mal(minus(geteilt(mal(X, bild_breite), w), rand_links), x_max), plot_breite);
}

extended p_wert(extended Y) {
  extended w, h;
  fenstergroesse(w, h);
  const extended bildzeile = geteilt(mal(Y, bild_hoehe), minus(h, status_hoehe));
  return geteilt(mal(plus(minus(plot_hoehe, bildzeile), rand_oben), p_max), plot_hoehe);
}

void grafik_zeigen() {
  if (Diagramm && ziel == &grafik) Diagramm->bild_nachziehen();
}

void grafik_loeschen() {
  {
    Aufzeichnung r(zeichenbild(), true);
    r.stift_modus(Stiftmodus::kopieren);
    r.bewege(0, 0);
    r.pinsel_farbe(farbe::weiss);
    r.stift_farbe(farbe::weiss);
    r.rechteck(0, 0, bild_breite, bild_hoehe);
  }
  if (Diagramm) Diagramm->setAccessibleDescription(QString());
  grafik_zeigen();
}

Speicheroptionen grafik_speicheroptionen() {
  return Speicheroptionen{"Grafik speichern", "WMF (Windows-Metadatei)|*.wmf", "wmf", "Kalvodiagramm.wmf"};
}

Bild gezeigte_grafik(double zoom) {
  if (Diagramm == nullptr || !Diagramm->beschriftung()) return grafik;
  return beschriftete_grafik(zoom);
}

void speichern_unter(Speicheroptionen& optionen, const std::function<QByteArray(const QString&)>& daten) {
  const std::optional<QString> antwort = dialoge().speichern(optionen);
  if (!antwort || antwort->isEmpty()) return;
  QString name = *antwort;
  // The real dialog appends the default extension; a name that reaches us without one gets it here.
  if (!QFileInfo(name).fileName().contains('.')) name += "." + optionen.standard_endung;
  optionen.dateiname = name;
  QString fehler;
  if (!datei_schreiben_atomar(name, daten(name), fehler))
    dialoge().stopmeldung(meldungssatz(fehler, "Die Datei " + name + " kann nicht geschrieben werden"));
}

void bild_speichern(const Bild& bild, Speicheroptionen& optionen) {
  speichern_unter(optionen, [&bild](const QString& name) {
    return name.endsWith(".wmf", Qt::CaseInsensitive) ? wmf_daten(bild) : emf_daten(bild);
  });
}

void bild_kopieren(const Bild& bild) {
  QString fehler;
  if (!in_zwischenablage(bild, fehler))
    dialoge().stopmeldung(meldungssatz(fehler, "Die Zwischenablage kann nicht beschrieben werden"));
}

void grafik_speichern() {
  Speicheroptionen ohne_fenster = grafik_speicheroptionen();
  bild_speichern(gezeigte_grafik(), Diagramm ? Diagramm->SaveDialog1 : ohne_fenster);
}

void grafik_kopieren() { bild_kopieren(gezeigte_grafik()); }

void praesentationsbild_kopieren() {
  const double zoom = Diagramm != nullptr && Diagramm->praesentation() > ansicht::normal ? Diagramm->praesentation()
                                                                                         : ansicht::praesentation;
  QString fehler;
  if (!praesentation_in_zwischenablage(gezeigte_grafik(zoom), zoom, fehler))
    dialoge().stopmeldung(meldungssatz(fehler, "Die Zwischenablage kann nicht beschrieben werden"));
}

void achsen_zeichnen() {
  Aufzeichnung r(zeichenbild());
  const int x0 = x_pixel(0), y0 = p_pixel(0);
  r.bewege(x0, y0);
  r.linie(x_pixel(x_max), y0);
  r.bewege(x0, y0);
  r.linie(x0, p_pixel(p_max));
}

void p_achse_beschriften() {
  Aufzeichnung r(zeichenbild());
  const int x0 = x_pixel(0), y0 = p_pixel(0);
  r.bewege(x0, y0);
  r.schrift_groesse(zahlenschrift(r));
  const int stellen = std::max(nachkommastellen(p_max) - 1, 0);
  for (int i = 1; i <= 10; ++i) {
    const int y = p_pixel(teilstrich(i, p_max));
    r.bewege(x0 - 15, y);
    r.linie(x0, y);
    const QString t = zahl_anzeige(teilstrich(i, p_max), stellen);
    r.text(x0 - 20 - r.text_breite(t), y, t);
  }
  r.text(10, 10, "Preis");
}

void x_achse_beschriften() {
  Aufzeichnung r(zeichenbild());
  const int x0 = x_pixel(0), y0 = p_pixel(0);
  r.bewege(x0, y0);
  r.schrift_groesse(zahlenschrift(r));
  const int stellen = std::max(nachkommastellen(x_max) - 2, 0);
  for (int i = 1; i <= 10; ++i) {
    const int x = x_pixel(teilstrich(i, x_max));
    r.bewege(x, y0 + 15);
    r.linie(x, y0);
    if (i % 2 == 0) {
      const QString t = zahl_anzeige(teilstrich(i, x_max), stellen);
      r.text(x - r.text_breite(t) / 2, y0 + 25, t);
    }
  }
  const QString wort = "Menge";
  r.text(x_pixel(x_max) - r.text_breite(wort), y0 + rand_unten - 5, wort);
}

void gitter_zeichnen() {
  Aufzeichnung r(zeichenbild());
  const int x0 = x_pixel(0), y0 = p_pixel(0);
  r.bewege(x0, y0);
  r.stift_stil(Stiftstil::gepunktet);
  r.stift_farbe(farbe::silber);
  r.stift_breite(1);
  for (int i = 1; i <= 10; ++i) {
    const int y = p_pixel(teilstrich(i, p_max));
    r.bewege(x0, y);
    r.linie(x_pixel(x_max), y);
    const int x = x_pixel(teilstrich(i, x_max));
    r.bewege(x, y0);
    r.linie(x, p_pixel(p_max));
  }
}

void hinweis_aktualisieren() {
  {
    Aufzeichnung r(zeichenbild());
    r.schrift_farbe(farbe::rot);
    r.schrift_groesse(schrift_basis * 72 / r.ppi());
    r.schrift_fett(true);
    // Measured on a slightly different text than the one written: the notice keeps its place.
    r.text(bild_breite - r.text_breite("Akualisieren!x"), 10, "Aktualisieren!");
  }
  // The notice is pixels only; a screen reader learns it from the window until the next white page.
  if (Diagramm) Diagramm->setAccessibleDescription(QStringLiteral("Aktualisieren!"));
  grafik_zeigen();
}

void strecke_zeichnen(const Strecke& s, Farbe farbe, int breite) {
  Aufzeichnung r(zeichenbild());
  r.stift_farbe(farbe);
  r.stift_breite(breite);
  r.bewege(x_pixel(s.x1), p_pixel(s.p1));
  r.linie(x_pixel(s.x2), p_pixel(s.p2));
}

void dreieck_schraffieren(const Punkt& p1, const Punkt& p2, const Punkt& p3, Farbe farbe) {
  // The corners are mapped before the recording starts: a fault here leaves the picture untouched.
  const std::vector<QPoint> ecken{{x_pixel(p1.x), p_pixel(p1.p)},
                                  {x_pixel(p2.x), p_pixel(p2.p)},
                                  {x_pixel(p3.x), p_pixel(p3.p)}};
  Aufzeichnung r(zeichenbild());
  r.stift_farbe(farbe);
  r.pinsel_farbe(farbe);
  r.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
  r.polygon(ecken);
}

void rechteck_schraffieren(Farbe farbe, extended x1, extended p1, extended x2, extended p2) {
  Aufzeichnung r(zeichenbild());
  r.stift_farbe(farbe);
  r.pinsel_farbe(farbe);
  r.pinsel_stil(Pinselstil::vorwaerts_diagonal);
  const int l = x_pixel(x1), o = p_pixel(p1);
  const int rr = x_pixel(x2), u = p_pixel(p2);
  r.rechteck(l, o, rr, u);
}

void markierung_zeichnen(extended x, extended p) {
  {
    Aufzeichnung r(zeichenbild());
    r.stift_farbe(farbe::rot);
    r.stift_breite(1);
    const int X = x_pixel(x), Y = p_pixel(p);
    r.rechteck(versetzt(X, -2), versetzt(Y, -2), versetzt(X, 2), versetzt(Y, 2));
  }
  grafik_zeigen();
}

void cursor_linie(extended x) {
  {
    Aufzeichnung r(cursor_grafik, true);
    r.stift_farbe(farbe::gelb);
    r.stift_modus(Stiftmodus::xor_modus);
    const int X = x_pixel(x);
    // XOR: drawing the last line once more takes it off the window.
    if (cursor_x != vorgabe::kein_cursor) {
      r.bewege(cursor_x, 0);
      r.linie(cursor_x, bild_hoehe);
    }
    r.bewege(X, 0);
    r.linie(X, bild_hoehe);
    cursor_x = X;
  }
  if (Diagramm) Diagramm->cursor_auftragen();
}

namespace {

// The supply line p = n + b x from the price axis to x_max, cut where it leaves the plot at p_max.
void angebotslinie(const QString& name, extended n, Farbe farbe) {
  Strecke s{0, n, x_max, plus(mal(b, x_max), n)};
  if (s.p2 > p_max) {
    s.x2 = geteilt(minus(p_max, n), b);
    s.p2 = p_max;
  }
  strecke_zeichnen(s, farbe, 1);
  linie_benennen(name, farbe, Punkt{s.x1, s.p1}, Punkt{s.x2, s.p2});
}

// The demand line p = n + d x from the price axis to x_max, cut where it reaches price 0.
void nachfragelinie(const QString& name, extended n, Farbe farbe) {
  Strecke s{0, n, x_max, plus(mal(d, x_max), n)};
  if (s.p2 < 0) {
    s.x2 = geteilt(-n, d);
    s.p2 = 0;
  }
  strecke_zeichnen(s, farbe, 1);
  linie_benennen(name, farbe, Punkt{s.x1, s.p1}, Punkt{s.x2, s.p2});
}

}  // namespace

void angebotskurve() { angebotslinie(QStringLiteral("Angebot"), a, farbe::schwarz); }

void nachfragekurve() { nachfragelinie(QStringLiteral("Nachfrage"), c, farbe::schwarz); }

void angebotskurve_steuer() { angebotslinie(QStringLiteral("Angebot + t"), plus(a, steuersatz), farbe::dunkelrot); }

void nachfragekurve_steuer() {
  nachfragelinie(QStringLiteral("Nachfrage − t"), minus(c, steuersatz), farbe::dunkelgruen);
}

void steuereinnahme_zeichnen() {
  const extended unten = angebotssteuer ? minus(steuer_preis, steuersatz) : steuer_preis;
  const extended oben = angebotssteuer ? steuer_preis : plus(steuer_preis, steuersatz);
  rechteck_schraffieren(angebotssteuer ? farbe::dunkelrot : farbe::dunkelgruen, 0, unten, steuer_menge, oben);
  flaeche_benennen(QStringLiteral("T"), {Punkt{0, unten}, Punkt{steuer_menge, oben}});
}

}  // namespace kalvo
