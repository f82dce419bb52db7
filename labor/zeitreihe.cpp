// The time series of the adjustment process, recorded into a picture like the diagram, so that it is shown,
// saved and copied the same way. Its arithmetic is plain: a path far out of range draws at the edge rather
// than stopping the window with a fault.
#include "labor/labor.h"

#include "model/oekonom.h"
#include "platform/zahlanzeige.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace kalvo {

namespace {

constexpr int links = 70, rechts = zeitreihe_breite - 70, oben = 34, unten = zeitreihe_hoehe - 40;
constexpr Farbe preisfarbe = farbe::blau;
constexpr Farbe mengenfarbe = farbe::gruen;

// The smallest of 1, 2, 5 times a power of ten that is not below v (v > 0).
extended aufgerundet(extended v) {
  if (!(v > 0) || std::isinf(v)) return v;
  const extended zehner = std::pow(10.0L, std::floor(std::log10(v)));
  for (extended stufe : {1.0L, 2.0L, 5.0L, 10.0L})
    if (stufe * zehner >= v * (1 - 1E-15L)) return stufe * zehner;
  return 10 * zehner;
}

// One value axis: from 0 (or below, for negative values) up to the path's largest value and the equilibrium.
struct Achse {
  extended unten_wert = 0, oben_wert = 1;
  Achse(extended kleinster, extended groesster, extended gleichgewicht) {
    kleinster = std::min({kleinster, gleichgewicht, extended(0)});
    groesster = std::max({groesster, gleichgewicht, extended(0)});
    if (!std::isfinite(kleinster)) kleinster = 0;
    if (!std::isfinite(groesster)) groesster = 0;
    oben_wert = groesster > 0 ? aufgerundet(groesster) : 0;
    unten_wert = kleinster < 0 ? -aufgerundet(-kleinster) : 0;
    if (!(oben_wert > unten_wert)) oben_wert = unten_wert + 1;
  }
  int pixel(extended v) const {
    const extended y = unten - (v - unten_wert) / (oben_wert - unten_wert) * (unten - oben);
    if (std::isnan(y)) return unten;
    return int(std::lround(std::clamp(y, extended(-100000), extended(100000))));
  }
};

struct Zeitachse {
  int von = 0, bis = 10;
  int pixel(extended t) const {
    return int(std::lround(links + (t - von) * extended(rechts - links) / extended(bis - von)));
  }
};

QString beschriftung(extended v, extended schritt) { return zahl_anzeige(v, nachkommastellen(schritt)); }

// The series of one value over the chart's columns: a line spans each column's range, and one joins it to
// the column before where that range does not reach the value the column before ended with (always for a
// column of a single value).
template <class Erst, class Letzt, class Min, class Max>
void reihe(Aufzeichnung& r, const Verlauf& v, const Zeitachse& zeit, const Achse& achse, Erst erst, Letzt letzt,
           Min kleinst, Max groesst) {
  const auto& saeulen = v.verdichtung().saeulen();
  for (std::size_t i = 0; i < saeulen.size(); ++i) {
    const Verdichtung::Saeule& s = saeulen[i];
    const int x = zeit.pixel((extended(s.t_erst) + s.t_letzt) / 2);
    if (i == 0) {
      r.bewege(x, achse.pixel(erst(s)));
    } else {
      const Verdichtung::Saeule& vorige = saeulen[i - 1];
      const extended ende = letzt(vorige);
      if (kleinst(s) == groesst(s) || ende < kleinst(s) || ende > groesst(s)) {
        r.bewege(zeit.pixel((extended(vorige.t_erst) + vorige.t_letzt) / 2), achse.pixel(ende));
        r.linie(x, achse.pixel(erst(s)));
      }
    }
    if (kleinst(s) != groesst(s)) {
      r.bewege(x, achse.pixel(kleinst(s)));
      r.linie(x, achse.pixel(groesst(s)));
    }
  }
}

void marke(Aufzeichnung& r, int x, int y) { r.rechteck(x - 4, y - 4, x + 5, y + 5); }

}  // namespace

void zeitreihe_zeichnen(Bild& bild, const Verlauf& v) {
  Aufzeichnung r(bild, true);
  r.pinsel_farbe(farbe::weiss);
  r.stift_farbe(farbe::weiss);
  r.rechteck(0, 0, zeitreihe_breite, zeitreihe_hoehe);
  if (v.anzahl() == 0) return;

  const Periode& letzte = v.periode(v.anzahl() - 1);
  const Umfeld& u = v.umfeld(letzte);
  const Achse preise(v.p_kleinster(), v.p_groesster(), u.gg_preis);
  const Achse mengen(v.x_kleinster(), v.x_groesster(), u.gg_menge);
  Zeitachse zeit;
  zeit.von = v.periode(0).t;
  zeit.bis = std::max(letzte.t, zeit.von + 10);

  // Frame and the three axes.
  r.stift_farbe(farbe::schwarz);
  r.bewege(links, oben);
  r.linie(links, unten);
  r.linie(rechts, unten);
  r.linie(rechts, oben);
  r.schrift_groesse(10);
  const int zeile = r.text_breite(QStringLiteral("0")) * 2;
  for (int i = 0; i <= 4; ++i) {
    const int y = oben + (unten - oben) * i / 4;
    const extended p = preise.oben_wert - (preise.oben_wert - preise.unten_wert) * i / 4;
    const extended x = mengen.oben_wert - (mengen.oben_wert - mengen.unten_wert) * i / 4;
    r.stift_farbe(farbe::schwarz);
    r.bewege(links - 5, y);
    r.linie(links, y);
    r.bewege(rechts, y);
    r.linie(rechts + 5, y);
    const QString pt = beschriftung(p, (preise.oben_wert - preise.unten_wert) / 4);
    r.schrift_farbe(preisfarbe);
    r.text(links - 8 - r.text_breite(pt), y - zeile / 2, pt);
    r.schrift_farbe(mengenfarbe);
    r.text(rechts + 8, y - zeile / 2, beschriftung(x, (mengen.oben_wert - mengen.unten_wert) / 4));
  }
  r.schrift_farbe(farbe::schwarz);
  // Ticks at whole multiples of a round step, about five of them.
  const long long schritt = std::max(1LL, std::llround(aufgerundet(extended(zeit.bis - zeit.von) / 5)));
  for (long long t = (zeit.von + schritt - 1) / schritt * schritt; t <= zeit.bis; t += schritt) {
    const int x = zeit.pixel(extended(t));
    r.bewege(x, unten);
    r.linie(x, unten + 5);
    const QString tt = QString::number(t);
    r.text(x - r.text_breite(tt) / 2, unten + 8, tt);
  }
  r.text(rechts - r.text_breite(QStringLiteral("t")) / 2, unten + 8 + zeile, QStringLiteral("t"));
  r.schrift_farbe(preisfarbe);
  r.text(10, 8, QStringLiteral("Preis"));
  r.schrift_farbe(mengenfarbe);
  r.text(zeitreihe_breite - 10 - r.text_breite(QStringLiteral("Menge")), 8, QStringLiteral("Menge"));

  // The equilibrium values, dotted, under the series.
  r.stift_stil(Stiftstil::gepunktet);
  r.stift_farbe(preisfarbe);
  r.bewege(links, preise.pixel(u.gg_preis));
  r.linie(rechts, preise.pixel(u.gg_preis));
  r.stift_farbe(mengenfarbe);
  r.bewege(links, mengen.pixel(u.gg_menge));
  r.linie(rechts, mengen.pixel(u.gg_menge));
  r.stift_stil(Stiftstil::durchgezogen);

  // Merged columns lie side by side: a thin pen keeps them apart (and takes the quick one-pixel path).
  r.stift_breite(v.verdichtung().breite() > 1 ? 1 : 2);
  r.stift_farbe(preisfarbe);
  reihe(
      r, v, zeit, preise, [](const auto& s) { return s.p_erst; }, [](const auto& s) { return s.p_letzt; },
      [](const auto& s) { return s.p_min; }, [](const auto& s) { return s.p_max; });
  r.stift_farbe(mengenfarbe);
  reihe(
      r, v, zeit, mengen, [](const auto& s) { return s.x_erst; }, [](const auto& s) { return s.x_letzt; },
      [](const auto& s) { return s.x_min; }, [](const auto& s) { return s.x_max; });

  // The last period: a red mark on both series and its number.
  r.stift_breite(1);
  r.stift_farbe(farbe::rot);
  r.pinsel_farbe(farbe::rot);
  const int x_letzt = zeit.pixel(letzte.t);
  marke(r, x_letzt, preise.pixel(letzte.preis));
  marke(r, x_letzt, mengen.pixel(letzte.menge));
  r.pinsel_farbe(farbe::weiss);
  r.schrift_farbe(farbe::rot);
  const QString nummer = QStringLiteral("t = %1").arg(letzte.t);
  r.text((zeitreihe_breite - r.text_breite(nummer)) / 2, 8, nummer);
}

}  // namespace kalvo
