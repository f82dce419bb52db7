#include "platform/deckung.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalvo::deckung {

namespace {

bool vierfach = true;  // vier_auf_einmal()

// The area of a row's strip left of a boundary falls out of G, the integral of clamp(v, 0, 1).
double G(double v) { return v <= 0 ? 0 : v < 1 ? v * v / 2 : v - 0.5; }

// Along x - y (or x + y) a pixel spreads as a triangle of half-width 1 around its centre: F is the part of
// it below z.
double F(double z) {
  if (z <= -1) return 0;
  if (z <= 0) return (1 + z) * (1 + z) / 2;
  if (z < 1) return 1 - (1 - z) * (1 - z) / 2;
  return 1;
}

// Qt's solid fill at a coverage of a/255, the same rounding.
inline QRgb mischen(QRgb farbe, QRgb ziel, unsigned a) {
  const unsigned b = 255 - a;
  unsigned t = (farbe & 0xff00ffu) * a + (ziel & 0xff00ffu) * b;
  t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  unsigned x = ((farbe >> 8) & 0xff00ffu) * a + ((ziel >> 8) & 0xff00ffu) * b;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return x | t;
}

inline void setzen(QRgb& ziel, QRgb farbe, double deckung) {
  const int a = static_cast<int>(deckung * 255 + 0.5);
  if (a <= 0) return;
  ziel = a >= 255 ? farbe : mischen(farbe, ziel, static_cast<unsigned>(a));
}

// floor and ceil of coordinates cut to the image, without a library call each
inline int abrunden(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i);
}
inline int aufrunden(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i);
}

double kreuz(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }
double punkt(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

// The part of a convex polygon where n . q <= c.
std::vector<QPointF> halbebene(const std::vector<QPointF>& p, QPointF n, double c) {
  std::vector<QPointF> aus;
  const std::size_t m = p.size();
  for (std::size_t i = 0; i < m; ++i) {
    const QPointF a = p[i], b = p[(i + 1) % m];
    const double da = punkt(n, a) - c, db = punkt(n, b) - c;
    if (da <= 0) aus.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) aus.push_back(a + (b - a) * (da / (da - db)));
  }
  return aus;
}

QRgb* zeile_von(const Pixel& bild, int y) {
  return reinterpret_cast<QRgb*>(bild.bits + static_cast<qsizetype>(y) * bild.zeile);
}

}  // namespace

void vier_auf_einmal(bool an) { vierfach = an; }

bool konvexe_ecken(std::span<const QPointF> ecken, std::vector<QPointF>& aus) {
  aus.clear();
  for (const QPointF& p : ecken) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
    if (aus.empty() || aus.back() != p) aus.push_back(p);
  }
  while (aus.size() > 1 && aus.front() == aus.back()) aus.pop_back();
  // straight corners out: they would turn by nothing
  for (bool weiter = true; weiter && aus.size() >= 3;) {
    weiter = false;
    for (std::size_t i = 0; i < aus.size() && aus.size() >= 3; ++i) {
      const QPointF a = aus[(i + aus.size() - 1) % aus.size()], b = aus[i], c = aus[(i + 1) % aus.size()];
      const double k = kreuz(b - a, c - b);
      if (std::abs(k) <= 1e-9 * std::hypot(b.x() - a.x(), b.y() - a.y()) * std::hypot(c.x() - b.x(), c.y() - b.y())) {
        aus.erase(aus.begin() + static_cast<std::ptrdiff_t>(i));
        weiter = true;
        break;
      }
    }
  }
  if (aus.size() < 3) return false;
  // one way round at every corner, and once round in all
  const std::size_t m = aus.size();
  int drehung = 0;
  double winkel = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const QPointF u = aus[(i + 1) % m] - aus[i], v = aus[(i + 2) % m] - aus[(i + 1) % m];
    const double k = kreuz(u, v);
    const int s = k > 0 ? 1 : -1;
    if (drehung != 0 && s != drehung) return false;
    drehung = s;
    winkel += std::atan2(k, punkt(u, v));
  }
  return std::abs(std::abs(winkel) - 2 * std::numbers::pi) < 1e-6;
}

std::vector<QPointF> zuschneiden(std::span<const QPointF> ecken, const QRectF& rand) {
  std::vector<QPointF> p(ecken.begin(), ecken.end());
  p = halbebene(p, QPointF(-1, 0), -rand.left());
  p = halbebene(p, QPointF(1, 0), rand.right());
  p = halbebene(p, QPointF(0, -1), -rand.top());
  p = halbebene(p, QPointF(0, 1), rand.bottom());
  return p;
}

// ---------------------------------------------------------------------------------------------
// Zeilen

Zeilen::Zeilen(std::span<const QPointF> ecken) {
  const std::size_t m = ecken.size();
  if (m < 3) return;
  std::size_t o = 0, u = 0;
  for (std::size_t i = 1; i < m; ++i) {
    const QPointF p = ecken[i];
    if (p.y() < ecken[o].y() || (p.y() == ecken[o].y() && p.x() < ecken[o].x())) o = i;
    if (p.y() > ecken[u].y() || (p.y() == ecken[u].y() && p.x() > ecken[u].x())) u = i;
  }
  y_oben_ = ecken[o].y();
  y_unten_ = ecken[u].y();
  if (!(y_unten_ > y_oben_)) return;
  // the two ways from the top corner to the bottom one
  Kette a, b;
  for (std::size_t i = o;; i = (i + 1) % m) {
    a.p.push_back(ecken[i]);
    if (i == u) break;
  }
  for (std::size_t i = o;; i = (i + m - 1) % m) {
    b.p.push_back(ecken[i]);
    if (i == u) break;
  }
  // the left one lies left half-way down
  const double mitte = (y_oben_ + y_unten_) / 2;
  const auto x_bei = [&](const Kette& k) {
    for (std::size_t i = 0; i + 1 < k.p.size(); ++i) {
      const QPointF p = k.p[i], q = k.p[i + 1];
      if (p.y() <= mitte && mitte <= q.y() && q.y() > p.y())
        return p.x() + (mitte - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
    }
    return k.p.back().x();
  };
  const double xa = x_bei(a), xb = x_bei(b);
  if (xa == xb) return;
  links_ = std::move(xa < xb ? a : b);
  rechts_ = std::move(xa < xb ? b : a);
  for (Kette* k : {&links_, &rechts_}) {
    for (std::size_t i = 0; i + 1 < k->p.size(); ++i) {
      const QPointF d = k->p[i + 1] - k->p[i];
      k->steigung.push_back(d.y() > 0 ? d.x() / d.y() : 0.0);
    }
  }
  oben_ = static_cast<int>(std::floor(y_oben_));
  unten_ = static_cast<int>(std::ceil(y_unten_)) - 1;
  leer_ = false;
}

void Zeilen::Kette::zeile(double t0, double t1) {
  const std::size_t letzte = p.size() - 1;
  while (k + 1 < letzte && p[k + 1].y() <= t0) ++k;
  // the chain within the row, piece by piece from where it enters at t0; each piece's share of the area
  // (its height over its width) computed once for the row's pixels
  std::size_t j = k;
  double xa = p[j].x() + (t0 - p[j].y()) * steigung[j], ta = t0;
  einzeln = !(j + 1 < letzte && p[j + 1].y() < t1);
  if (einzeln) {
    const double xb = p[j].x() + (t1 - p[j].y()) * steigung[j], dt = t1 - t0, dx = xb - xa;
    const bool senkrecht = std::abs(dx) < 1e-9;
    eins = Stueck{xa, xb, senkrecht ? dt : dt / dx, senkrecht};
    von = abrunden(std::min(xa, xb));
    bis = aufrunden(std::max(xa, xb)) - 1;
    hoehe = dt;
    return;
  }
  teile.clear();
  double lo = xa, hi = xa;
  for (;;) {
    const bool ende = !(j + 1 < letzte && p[j + 1].y() < t1);
    const double tb = ende ? t1 : p[j + 1].y();
    const double xb = ende ? p[j].x() + (t1 - p[j].y()) * steigung[j] : p[j + 1].x();
    const double dt = tb - ta, dx = xb - xa;
    if (dt > 0) {
      const bool senkrecht = std::abs(dx) < 1e-9;
      teile.push_back(Stueck{xa, xb, senkrecht ? dt : dt / dx, senkrecht});
    }
    lo = std::min(lo, xb);
    hi = std::max(hi, xb);
    if (ende) break;
    ++j;
    xa = xb;
    ta = tb;
  }
  von = abrunden(lo);
  bis = aufrunden(hi) - 1;
  hoehe = t1 - t0;
}

double Zeilen::Kette::flaeche(int x) const {
  if (x < von) return hoehe;
  if (x > bis) return 0;
  const auto anteil = [x](const Stueck& t) {
    return t.senkrecht ? t.faktor * std::clamp(t.xa - x, 0.0, 1.0) : t.faktor * (G(t.xb - x) - G(t.xa - x));
  };
  if (einzeln) return anteil(eins);
  double summe = 0;
  for (const Stueck& t : teile) summe += anteil(t);
  return summe;
}

void Zeilen::zeile(int y) {
  const double t0 = std::max(double(y), y_oben_), t1 = std::min(y + 1.0, y_unten_);
  if (leer_ || !(t1 > t0)) {
    hoehe_ = 0;
    links_.von = rechts_.von = 0;
    links_.bis = rechts_.bis = -1;
    return;
  }
  links_.zeile(t0, t1);
  rechts_.zeile(t0, t1);
  hoehe_ = t1 - t0;
}

double Zeilen::deckung(int x) const {
  if (hoehe_ <= 0) return 0;
  return std::clamp(rechts_.flaeche(x) - links_.flaeche(x), 0.0, hoehe_);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The hatch's lines and how they cover the pixels of a row.
class Schraffur {
 public:
  Schraffur(bool vorwaerts, double abstand, double breite, QRgb farbe)
      : vorwaerts_(vorwaerts),
        abstand_(abstand),
        farbe_(farbe),
        duenn_(breite <= 1),
        halb_(breite / std::numbers::sqrt2),
        reichweite_(duenn_ ? 1 : halb_ + 1) {
    ganz_ = abstand == std::floor(abstand) && abstand < 1 << 20 && reichweite_ < 32;
    r_ = static_cast<int>(std::ceil(reichweite_)) - 1;
    a_ = static_cast<int>(abstand);
    if (ganz_) {
      for (int t = -r_; t <= r_; ++t) {
        band_ganz_[t + r_] = band(t);
        alpha_ganz_[t + r_] = static_cast<unsigned>(std::clamp(band(t) * 255 + 0.5, 0.0, 255.0));
      }
#if defined(__SSE2__)
      // A line's pixels in fours, for each of their four channels the colour's share (colour times alpha)
      // and the part left to the pixel (255 - alpha); 0 beyond the line. A blend at 0 leaves a pixel as it
      // is, at 255 it gives the colour, as the single pixel's path does. A line of one pixel has a path
      // of its own.
      breite_vier_ = vierfach && r_ > 0 ? (2 * r_ + 1 + 3) / 4 * 4 : 0;
#endif
      for (int i = 0; i < breite_vier_; ++i) {
        const unsigned a = i <= 2 * r_ ? alpha_ganz_[i] : 0;
        for (int c = 0; c < 4; ++c) {
          farbanteil_[4 * i + c] = static_cast<std::uint16_t>(((farbe >> (8 * c)) & 0xffu) * a);
          restanteil_[4 * i + c] = static_cast<std::uint16_t>(255 - a);
        }
      }
    }
  }
  bool gueltig() const { return abstand_ > 0; }

  // The hatch of row y from column xa to xb: covered whole from voll_von to voll_bis if the row is covered
  // to its full height, by deckung(x) elsewhere.
  template <class Deckung>
  void zeile(QRgb* d, int y, int xa, int xb, int voll_von, int voll_bis, bool voll_hoch, Deckung&& deckung) const {
    if (ganz_ && r_ == 0) {
      // a line one pixel wide through pixel centres sets one pixel in each spacing, alone
      const int basis = vorwaerts_ ? -y : y + 1;
      const long long erste = xa + basis;
      const long long k = erste >= 0 ? (erste + a_ - 1) / a_ : -((-erste) / a_);
      long long x = k * a_ - basis;
      const int iv = voll_hoch ? std::max(xa, voll_von) : xb + 1, ib = voll_hoch ? std::min(xb, voll_bis) : xb;
      // (a pixel's share of it is then 1, band(0))
      for (; x < iv && x <= xb; x += a_) setzen(d[x], farbe_, deckung(static_cast<int>(x)));
      for (; x <= ib; x += a_) d[x] = farbe_;
      for (; x <= xb; x += a_) setzen(d[x], farbe_, deckung(static_cast<int>(x)));
      return;
    }
    if (ganz_) {
      // pixel centres (x + 1/2, y + 1/2): the lines where x - y, or x + y + 1, is a multiple of the spacing
      const int basis = vorwaerts_ ? -y : y + 1;
      // the first line centre from which a pixel at xa or right of it is reached
      const long long erste = xa + basis - r_;
      const long long k = erste >= 0 ? (erste + a_ - 1) / a_ : -((-erste) / a_);
      const int iv = voll_hoch ? std::max(xa, voll_von) : xb + 1, ib = voll_hoch ? std::min(xb, voll_bis) : xb;
#if defined(__SSE2__)
      // The lines whose centres lie in [schnell_von, schnell_bis] are whole in the columns covered whole, and
      // so are the up to three pixels beyond each that its fours blend at 0: they lie in the figure's reach of
      // this row, which no other thread writes.
      const long long schnell_von = std::max(iv, xa) + r_;
      const long long schnell_bis =
          breite_vier_ > 0 ? std::min<long long>(ib - r_, xb - breite_vier_ + 1 + r_) : schnell_von - 1;
#endif
      for (long long mitte = k * a_ - basis; mitte - r_ <= xb; mitte += a_) {
#if defined(__SSE2__)
        if (mitte >= schnell_von && mitte <= schnell_bis) {
          for (; mitte <= schnell_bis; mitte += a_) linie_mischen(d + (mitte - r_));
          mitte -= a_;  // the loop's own step follows
          continue;
        }
#endif
        const int m = static_cast<int>(mitte);
        const int x0 = std::max(xa, m - r_), x1 = std::min(xb, m + r_);
        if (x0 >= iv && x1 <= ib) {
          for (int x = x0; x <= x1; ++x) {
            const unsigned a = alpha_ganz_[x - m + r_];
            if (a >= 255)
              d[x] = farbe_;
            else if (a > 0)
              d[x] = mischen(farbe_, d[x], a);
          }
          continue;
        }
        for (int x = x0; x <= x1; ++x) setzen(d[x], farbe_, band_ganz_[x - m + r_] * deckung(x));
      }
      return;
    }
    const double basis = vorwaerts_ ? -double(y) : y + 1.0;
    const auto k0 = static_cast<long long>(std::ceil((xa + basis - reichweite_) / abstand_));
    const auto k1 = static_cast<long long>(std::floor((xb + basis + reichweite_) / abstand_));
    for (long long k = k0; k <= k1; ++k) {
      const double mitte = double(k) * abstand_ - basis;
      const int x0 = std::max(xa, static_cast<int>(std::ceil(mitte - reichweite_)));
      const int x1 = std::min(xb, static_cast<int>(std::floor(mitte + reichweite_)));
      for (int x = x0; x <= x1; ++x) {
        const double b = band(x - mitte);
        if (b > 0) setzen(d[x], farbe_, b * (voll_hoch && x >= voll_von && x <= voll_bis ? 1.0 : deckung(x)));
      }
    }
  }

 private:
  // A line of one pixel is Qt's cosmetic one: in each row the two pixels nearest to it share one pixel's
  // ink by their distance. A wider one covers each pixel by its area, half its width along x - y (x + y).
  double band(double t) const { return duenn_ ? std::max(0.0, 1 - std::abs(t)) : F(halb_ - t) - F(-halb_ - t); }

#if defined(__SSE2__)
  // Qt's blend of mischen() for four pixels at a time, channel by channel in 16 bits: the same rounding.
  void linie_mischen(QRgb* d) const {
    const __m128i null = _mm_setzero_si128(), halb = _mm_set1_epi16(128);
    const auto anteil = [this](const std::uint16_t* tabelle, int i) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(tabelle + i));
    };
    // c = colour * a + pixel * (255 - a), then (c + c / 256 + 128) / 256: at most 65407, within 16 bits
    const auto mischen2 = [&](__m128i z2, int i) {
      const __m128i c = _mm_add_epi16(anteil(farbanteil_, i), _mm_mullo_epi16(z2, anteil(restanteil_, i)));
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(c, _mm_srli_epi16(c, 8)), halb), 8);
    };
    for (int i = 0; i < breite_vier_; i += 4) {
      auto* p = reinterpret_cast<__m128i*>(d + i);
      const __m128i z = _mm_loadu_si128(p);
      const __m128i lo = mischen2(_mm_unpacklo_epi8(z, null), 4 * i);
      const __m128i hi = mischen2(_mm_unpackhi_epi8(z, null), 4 * i + 8);
      _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
    }
  }
#endif

  bool vorwaerts_;
  double abstand_;
  QRgb farbe_;
  bool duenn_;
  double halb_;
  double reichweite_;  // the pixel centres a line reaches
  // At a whole spacing every line passes through pixel centres: one coverage for each offset from it, and
  // one alpha where the figure covers the pixel whole.
  bool ganz_;
  int r_ = 0, a_ = 0;
  double band_ganz_[64];
  unsigned alpha_ganz_[64];
  int breite_vier_ = 0;  // a line's pixels, up to a multiple of four
  std::uint16_t farbanteil_[4 * 64], restanteil_[4 * 64];
};

}  // namespace

namespace {

// f(d, y, z, xa, xb) for each of the rows a convex polygon covers on the image (z at that row), with the
// columns from xa to xb it reaches there.
template <class F>
void zeilen_laufen(const Pixel& bild, std::span<const QPointF> ecken, Zeilenwahl wahl, F&& f) {
  const int w = bild.breite, h = bild.hoehe;
  Zeilen z(zuschneiden(ecken, QRectF(-2, -2, w + 4, h + 4)));
  if (z.leer()) return;
  for (int y = wahl.naechste(std::max(0, z.oben())), ende = std::min(h - 1, z.unten()); y <= ende;
       y = wahl.naechste(y + 1)) {
    z.zeile(y);
    if (z.hoehe() <= 0) continue;
    const int xa = std::max(0, z.links_von()), xb = std::min(w - 1, z.rechts_bis());
    if (xa <= xb) f(zeile_von(bild, y), y, z, xa, xb);
  }
}

}  // namespace

[[gnu::flatten]] void schraffieren(const Pixel& bild, std::span<const QPointF> ecken, bool vorwaerts, double abstand,
                                   double breite, QRgb farbe, Zeilenwahl wahl) {
  const Schraffur schraffur(vorwaerts, abstand, breite, farbe);
  if (!schraffur.gueltig()) return;
  zeilen_laufen(bild, ecken, wahl, [&](QRgb* d, int y, const Zeilen& z, int xa, int xb) {
    // columns covered whole between the boundaries
    schraffur.zeile(d, y, xa, xb, z.links_bis() + 1, z.rechts_von() - 1, z.hoehe() == 1.0,
                    [&](int x) { return z.deckung(x); });
  });
}

[[gnu::flatten]] void fuellen(const Pixel& bild, std::span<const QPointF> ecken, QRgb farbe, Zeilenwahl wahl) {
  zeilen_laufen(bild, ecken, wahl, [&](QRgb* d, int, const Zeilen& z, int xa, int xb) {
    // the boundaries' pixels by their area, those between them by the row's height
    const int voll_von = std::max(xa, z.links_bis() + 1), voll_bis = std::min(xb, z.rechts_von() - 1);
    if (voll_von > voll_bis) {
      for (int x = xa; x <= xb; ++x) setzen(d[x], farbe, z.deckung(x));
      return;
    }
    for (int x = xa; x < voll_von; ++x) setzen(d[x], farbe, z.deckung(x));
    const int a = static_cast<int>(z.hoehe() * 255 + 0.5);
    if (a >= 255)
      std::fill(d + voll_von, d + voll_bis + 1, farbe);
    else if (a > 0)
      for (int x = voll_von; x <= voll_bis; ++x) d[x] = mischen(farbe, d[x], static_cast<unsigned>(a));
    for (int x = voll_bis + 1; x <= xb; ++x) setzen(d[x], farbe, z.deckung(x));
  });
}

namespace {

// `vorher(d, y, innen)` for each row before its border is set, with the inner boundary's row if it has one.
template <class Vorher>
void umranden_(const Pixel& bild, std::span<const QPointF> ecken, double breite, double gehrung, QRgb farbe,
               Zeilenwahl wahl, Vorher&& vorher) {
  const std::size_t m = ecken.size();
  if (m < 3 || !(breite > 0)) return;
  const double halb = breite / 2, grenze = gehrung * breite;
  double flaeche = 0;
  for (std::size_t i = 0; i < m; ++i) flaeche += kreuz(ecken[i], ecken[(i + 1) % m]);
  const double dreh = flaeche > 0 ? 1 : -1;
  // each edge's direction and the normal away from the inside
  std::vector<QPointF> richtung(m), normale(m);
  for (std::size_t i = 0; i < m; ++i) {
    const QPointF d = ecken[(i + 1) % m] - ecken[i];
    const double l = std::hypot(d.x(), d.y());
    richtung[i] = d / l;
    normale[i] = QPointF(richtung[i].y(), -richtung[i].x()) * dreh;
  }
  // Outside: the edges moved out by half the width, meeting at their mitre, or cut where the mitre reaches
  // further than the limit beyond an edge's end.
  std::vector<QPointF> aussen;
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t v = (i + m - 1) % m;
    const QPointF a = ecken[i] + normale[v] * halb, b = ecken[i] + normale[i] * halb;
    const double c = punkt(normale[v], normale[i]), s = std::abs(kreuz(normale[v], normale[i]));
    const double ueber = halb * s / (1 + c);  // from each edge's end to the mitre's tip
    if (ueber > grenze) {
      aussen.push_back(a + richtung[v] * grenze);
      aussen.push_back(b - richtung[i] * grenze);
    } else {
      aussen.push_back(a + richtung[v] * ueber);
    }
  }
  // Inside: what lies further than half the width within every edge.
  std::vector<QPointF> innen(ecken.begin(), ecken.end());
  for (std::size_t i = 0; i < m && !innen.empty(); ++i)
    innen = halbebene(innen, normale[i], punkt(normale[i], ecken[i]) - halb);

  const int w = bild.breite, h = bild.hoehe;
  const QRectF rand(-2, -2, w + 4, h + 4);
  Zeilen o(zuschneiden(aussen, rand));
  if (o.leer()) return;
  Zeilen in(innen.size() >= 3 ? zuschneiden(innen, rand) : std::vector<QPointF>());
  struct Bereich {
    int von, bis;
  };
  for (int y = wahl.naechste(std::max(0, o.oben())), ende = std::min(h - 1, o.unten()); y <= ende;
       y = wahl.naechste(y + 1)) {
    o.zeile(y);
    if (o.hoehe() <= 0) continue;
    const bool mit_innen = !in.leer() && y >= in.oben() && y <= in.unten();
    if (mit_innen) in.zeile(y);
    vorher(zeile_von(bild, y), y, mit_innen && in.hoehe() > 0 ? &in : nullptr);
    const auto deckung = [&](int x) { return std::max(0.0, o.deckung(x) - (mit_innen ? in.deckung(x) : 0.0)); };
    const int xa = std::max(0, o.links_von()), xb = std::min(w - 1, o.rechts_bis());
    if (xa > xb) continue;
    // the columns covered in part; between them the coverage stays as it is
    Bereich b[4] = {{o.links_von(), o.links_bis()}, {o.rechts_von(), o.rechts_bis()}, {1, 0}, {1, 0}};
    if (mit_innen) {
      b[2] = {in.links_von(), in.links_bis()};
      b[3] = {in.rechts_von(), in.rechts_bis()};
    }
    for (int i = 1; i < 4; ++i)
      for (int j = i; j > 0 && b[j].von < b[j - 1].von; --j) std::swap(b[j], b[j - 1]);
    QRgb* d = zeile_von(bild, y);
    int x = xa;
    // up to column bis at a coverage of c
    const auto spanne = [&](int bis, double c) {
      bis = std::min(bis, xb);
      if (x > bis) return;
      const int a = static_cast<int>(c * 255 + 0.5);
      if (a >= 255)
        std::fill(d + x, d + bis + 1, farbe);
      else if (a > 0)
        for (int i = x; i <= bis; ++i) d[i] = mischen(farbe, d[i], static_cast<unsigned>(a));
      x = bis + 1;
    };
    const double ho = o.hoehe(), hi = mit_innen ? in.hoehe() : 0.0;
    if (mit_innen
            ? o.links_bis() < in.links_von() && in.links_bis() < in.rechts_von() && in.rechts_bis() < o.rechts_von()
            : o.links_bis() < o.rechts_von()) {
      // Apart from each other, as a border mostly is: in each range one boundary's area counts, the others
      // cover its pixels whole or not at all.
      const auto teil = [&](int von, int bis, double basis, double vorzeichen, auto&& flaeche) {
        for (bis = std::min(bis, xb), x = std::max(x, von); x <= bis; ++x)
          setzen(d[x], farbe, std::max(0.0, basis + vorzeichen * flaeche(x)));
      };
      teil(o.links_von(), o.links_bis(), ho, -1, [&](int i) { return o.links_flaeche(i); });
      if (mit_innen) {
        spanne(in.links_von() - 1, ho);
        teil(in.links_von(), in.links_bis(), ho - hi, 1, [&](int i) { return in.links_flaeche(i); });
        spanne(in.rechts_von() - 1, ho - hi);
        teil(in.rechts_von(), in.rechts_bis(), ho, -1, [&](int i) { return in.rechts_flaeche(i); });
      }
      spanne(o.rechts_von() - 1, ho);
      teil(o.rechts_von(), o.rechts_bis(), 0, 1, [&](int i) { return o.rechts_flaeche(i); });
      continue;
    }
    const auto gleich_bis = [&](int bis) {
      bis = std::min(bis, xb);
      if (x > bis) return;
      const int a = static_cast<int>(deckung(x) * 255 + 0.5);
      if (a >= 255)
        std::fill(d + x, d + bis + 1, farbe);
      else if (a > 0)
        for (int i = x; i <= bis; ++i) d[i] = mischen(farbe, d[i], static_cast<unsigned>(a));
      x = bis + 1;
    };
    // a range without columns still parts two spans: the coverage changes at a pixel's edge there
    for (const Bereich& r : b) {
      if (r.von > x) gleich_bis(r.von - 1);
      for (const int bis = std::min(r.bis, xb); x <= bis; ++x) setzen(d[x], farbe, deckung(x));
    }
    gleich_bis(xb);
  }
}

}  // namespace

[[gnu::flatten]] void umranden(const Pixel& bild, std::span<const QPointF> ecken, double breite, double gehrung,
                               QRgb farbe, Zeilenwahl wahl) {
  umranden_(bild, ecken, breite, gehrung, farbe, wahl, [](QRgb*, int, const Zeilen*) {});
}

[[gnu::flatten]] void schraffieren_umranden(const Pixel& bild, std::span<const QPointF> ecken, bool vorwaerts,
                                            double abstand, double linie, QRgb pinsel, double breite, double gehrung,
                                            QRgb stift, Zeilenwahl wahl) {
  const Schraffur schraffur(vorwaerts, abstand, linie, pinsel);
  // A border of 3 pixels or more covers every pixel that reaches into the half of it inside the figure,
  // whole: the hatch shows only where the part within it reaches, each pixel of which lies inside the
  // figure whole. One pass over the rows sets both.
  if (breite < 3 || !schraffur.gueltig()) {
    schraffieren(bild, ecken, vorwaerts, abstand, linie, pinsel, wahl);
    umranden(bild, ecken, breite, gehrung, stift, wahl);
    return;
  }
  umranden_(bild, ecken, breite, gehrung, stift, wahl, [&](QRgb* d, int y, const Zeilen* innen) {
    if (innen == nullptr) return;
    const int xa = std::max(0, innen->links_von()), xb = std::min(bild.breite - 1, innen->rechts_bis());
    if (xa <= xb) schraffur.zeile(d, y, xa, xb, xa, xb, true, [](int) { return 1.0; });
  });
}

}  // namespace kalvo::deckung
