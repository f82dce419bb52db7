#include "platform/metadatei.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include "platform/bild_intern.h"

namespace kalvo {

namespace {

// ---------------------------------------------------------------------------------------------
// What both metafile writers share: the state the picture asks for at each drawing operation,
// compared with the state already written, so each record is written only when it changes.

// The pen style records of both formats share their values.
uint16_t stiftstil_wert(Stiftstil s) {
  switch (s) {
    case Stiftstil::gepunktet: return U_PS_DOT;
    case Stiftstil::gestrichelt: return U_PS_DASH;
    default: return U_PS_SOLID;
  }
}

struct Stiftwahl {
  Farbe farbe;
  int breite;
  Stiftstil stil;
  bool operator==(const Stiftwahl&) const = default;
};
struct Pinselwahl {
  Farbe farbe;
  Pinselstil stil;
  bool operator==(const Pinselwahl&) const = default;
};
struct Schriftwahl {
  int pixelhoehe;
  bool fett;
  bool operator==(const Schriftwahl&) const = default;
};
// A metafile pen is at least one pixel wide; the raster operation is a record of its own.
Stiftwahl stiftwahl(const Zeichenstand& s) { return {s.stiftfarbe, std::max(s.stiftbreite, 1), s.stiftstil}; }
Pinselwahl pinselwahl(const Zeichenstand& s) { return {s.pinselfarbe, s.pinselstil}; }
Schriftwahl schriftwahl(const Zeichenstand& s) { return {s.pixelhoehe, s.fett}; }
// a solid brush: texts on an opaque box and dotted gaps in the brush colour; hatched: transparent
bool opak(const Zeichenstand& s) { return s.pinselstil == Pinselstil::voll; }
bool xor_modus(const Zeichenstand& s) { return s.stiftmodus == Stiftmodus::xor_modus; }

class Zeichner {
 public:
  virtual ~Zeichner() = default;
  virtual void stift(const Stiftwahl& s) = 0;  // create, select, delete the previous one
  virtual void pinsel(const Pinselwahl& p) = 0;
  virtual void schrift(const Schriftwahl& s) = 0;
  virtual void hintergrund(bool opak) = 0;
  virtual void hintergrundfarbe(Farbe f) = 0;
  virtual void rasterop(bool xor_modus) = 0;
  virtual void textfarbe(Farbe f) = 0;
  virtual void bewege(int x, int y) = 0;
  virtual void linie(int x, int y) = 0;
  virtual void rechteck(int l, int t, int r, int b) = 0;
  virtual void polygon(const QPoint* p, std::size_t n) = 0;
  virtual void text(int x, int y, QStringView t, const Schriftwahl& s) = 0;
};

void uebertragen(const Bild& bild, Zeichner& z) {
  // written so far: the writer's prologue puts the picture's default state in place
  const Zeichenstand grund = bild.grundstand();
  Stiftwahl w_stift = stiftwahl(grund);
  bool w_xor = xor_modus(grund);
  Pinselwahl w_pinsel = pinselwahl(grund);
  Schriftwahl w_schrift = schriftwahl(grund);
  Farbe w_textfarbe = grund.schriftfarbe;
  bool w_opak = opak(grund);
  Farbe w_hintergrund = grund.pinselfarbe;
  int w_x = grund.x, w_y = grund.y;

  auto hintergrund_sichern = [&](const Zeichenstand& s) {
    if (opak(s) != w_opak) {
      w_opak = opak(s);
      z.hintergrund(w_opak);
    }
    if (w_opak && s.pinselfarbe != w_hintergrund) {
      z.hintergrundfarbe(s.pinselfarbe);
      w_hintergrund = s.pinselfarbe;
    }
  };
  auto figur_sichern = [&](const Zeichenstand& s) {
    if (!(stiftwahl(s) == w_stift)) {
      w_stift = stiftwahl(s);
      z.stift(w_stift);
    }
    if (!(pinselwahl(s) == w_pinsel)) {
      w_pinsel = pinselwahl(s);
      z.pinsel(w_pinsel);
    }
    if (xor_modus(s) != w_xor) {
      w_xor = xor_modus(s);
      z.rasterop(w_xor);
    }
    hintergrund_sichern(s);
  };

  Durchlauf durchlauf;
  durchlauf.laufen(bild, 0, bild.anzahl(), [&](const Zeichnung& o, const Zeichenstand& s) {
    switch (o.art) {
      case Art::linie:
        figur_sichern(s);
        if (o.x1 != w_x || o.y1 != w_y) z.bewege(o.x1, o.y1);
        z.linie(o.x2, o.y2);
        w_x = o.x2;
        w_y = o.y2;
        break;
      case Art::rechteck:
        figur_sichern(s);
        z.rechteck(std::min(o.x1, o.x2), std::min(o.y1, o.y2), std::max(o.x1, o.x2), std::max(o.y1, o.y2));
        break;
      case Art::polygon:
        figur_sichern(s);
        z.polygon(o.punkte, o.anzahl);
        break;
      case Art::text:
        if (!(schriftwahl(s) == w_schrift)) {
          w_schrift = schriftwahl(s);
          z.schrift(w_schrift);
        }
        if (s.schriftfarbe != w_textfarbe) {
          w_textfarbe = s.schriftfarbe;
          z.textfarbe(w_textfarbe);
        }
        hintergrund_sichern(s);
        z.text(o.x1, o.y1, o.text, w_schrift);
        break;
      default: break;
    }
  });
}

U_COLORREF farbref(Farbe f) {
  return colorref3_set(static_cast<uint8_t>(f & 0xFF), static_cast<uint8_t>((f >> 8) & 0xFF),
                       static_cast<uint8_t>((f >> 16) & 0xFF));
}

std::uint16_t schraffur(Pinselstil s) { return s == Pinselstil::vorwaerts_diagonal ? U_HS_FDIAGONAL : U_HS_BDIAGONAL; }

// libUEMF writes a finished metafile to a FILE*: the buffer it has built so far has exactly the
// file's size, so a stream over a byte array of that size takes it, without a file and without copies.
template <class Spur, class Fertig>
QByteArray im_speicher_beenden(Spur* spur, Fertig fertig) {
  QByteArray d(static_cast<qsizetype>(spur->used), Qt::Uninitialized);
  FILE* strom = d.isEmpty() ? nullptr : fmemopen(d.data(), static_cast<std::size_t>(d.size()), "wb");
  if (strom == nullptr) throw std::bad_alloc();
  std::fclose(spur->fp);
  spur->fp = strom;
  if (fertig() != 0) throw std::bad_alloc();  // it has closed the stream
  return d;
}

// libUEMF grows its buffer by a fixed step; a step in proportion to the picture keeps writing linear.
uint32_t puffergroesse(const Bild& bild) {
  const std::size_t schaetzung = 0x10000 + bild.anzahl() * 32;
  return static_cast<uint32_t>(std::min<std::size_t>(schaetzung, 0x4000000));
}

// ---------------------------------------------------------------------------------------------
// WMF

// Three ways into a 16-bit field: int16_voll clamps to the whole int16 range (sizes and points known to
// lie inside the box below); int16_im_kasten clamps into the box; int16_gerundet_im_kasten also rounds a
// point that cutting at the box has made fractional.
int16_t int16_voll(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// 16-bit coordinates: what lies beyond this box is cut off geometrically (a clamped end point
// would turn a line), so the box must lie well outside any picture.
constexpr double kasten_min = -16384, kasten_max = 16383;

bool im_kasten(double v) { return v >= kasten_min && v <= kasten_max; }

// Sutherland-Hodgman against the box, one edge after the other.
void polygon_kappen(std::vector<QPointF>& ecken) {
  auto schnitt = [&](auto innen, auto kreuzung) {
    std::vector<QPointF> aus;
    aus.reserve(ecken.size() + 4);
    for (std::size_t i = 0; i < ecken.size(); ++i) {
      const QPointF& a = ecken[i];
      const QPointF& b = ecken[(i + 1) % ecken.size()];
      if (innen(b)) {
        if (!innen(a)) aus.push_back(kreuzung(a, b));
        aus.push_back(b);
      } else if (innen(a)) {
        aus.push_back(kreuzung(a, b));
      }
    }
    ecken.swap(aus);
  };
  auto bei_x = [](double x) {
    return [x](const QPointF& a, const QPointF& b) {
      return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
    };
  };
  auto bei_y = [](double y) {
    return [y](const QPointF& a, const QPointF& b) {
      return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    };
  };
  schnitt([](const QPointF& p) { return p.x() >= kasten_min; }, bei_x(kasten_min));
  schnitt([](const QPointF& p) { return p.x() <= kasten_max; }, bei_x(kasten_max));
  schnitt([](const QPointF& p) { return p.y() >= kasten_min; }, bei_y(kasten_min));
  schnitt([](const QPointF& p) { return p.y() <= kasten_max; }, bei_y(kasten_max));
}

int16_t int16_gerundet_im_kasten(double v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, kasten_min, kasten_max)));
}
int16_t int16_im_kasten(int v) { return int16_gerundet_im_kasten(static_cast<double>(v)); }

// Windows-1252, the code page of an ANSI font in a 16-bit metafile; the minus sign becomes the hyphen
// that stands for it there, anything else it cannot hold '?'.
QByteArray als_cp1252(QStringView text) {
  static const char16_t oben[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  QByteArray aus;
  aus.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      aus.append(static_cast<char>(c));
      continue;
    }
    char z = c == 0x2212 ? '-' : '?';
    for (int k = 0; k < 32; ++k)
      if (oben[k] != 0 && oben[k] == c) z = static_cast<char>(0x80 + k);
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    aus.append(z);
  }
  return aus;
}

class WmfZeichner : public Zeichner {
 public:
  explicit WmfZeichner(const Bild& bild) : bild_(bild) {
    const uint32_t vorrat = puffergroesse(bild);
    if (wmf_start("/dev/null", vorrat, vorrat, &wt_) != 0 || wmf_htable_create(64, 64, &wht_) != 0)
      throw std::bad_alloc();
    U_PAIRF* groesse = U_PAIRF_set(static_cast<float>(bild.breite()) / metadatei_ppi,
                                   static_cast<float>(bild.hoehe()) / metadatei_ppi);
    char* kopf = U_WMRHEADER_set(groesse, metadatei_ppi);
    std::free(groesse);
    if (kopf == nullptr) throw std::bad_alloc();
    wmf_header_append(reinterpret_cast<U_METARECORD*>(kopf), wt_, 1);
    satz(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    satz(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
    satz(U_WMRSETWINDOWEXT_set(point16_set(int16_voll(bild.breite()), int16_voll(bild.hoehe()))));
    const Zeichenstand grund = bild.grundstand();
    hintergrund(opak(grund));
    hintergrundfarbe(grund.pinselfarbe);
    rasterop(xor_modus(grund));
    satz(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
    satz(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    textfarbe(grund.schriftfarbe);
    stift(stiftwahl(grund));
    pinsel(pinselwahl(grund));
    schrift(schriftwahl(grund));
  }
  ~WmfZeichner() override {
    if (wt_) wmf_free(&wt_);
    if (wht_) wmf_htable_free(&wht_);
  }
  QByteArray ende() {
    if (!gezeichnet_) unsichtbarer_rahmen();
    loeschen(stift_);
    loeschen(pinsel_);
    loeschen(schrift_);
    satz(U_WMREOF_set());
    QByteArray d = im_speicher_beenden(wt_, [&] { return wmf_finish(wt_); });
    if (d.size() < U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER) return d;
    auto wort32 = [&d](qsizetype i) {
      quint32 w = 0;
      for (int k = 3; k >= 0; --k) w = (w << 8) | static_cast<quint8>(d[i + k]);
      return w;
    };
    auto setzen32 = [&d](qsizetype i, quint32 w) {
      for (int k = 0; k < 4; ++k) d[i + k] = static_cast<char>((w >> (8 * k)) & 0xFF);
    };
    // The standard header counts the metafile itself: its size without the placeable header put in front
    // of it, and as its largest record the largest of its records (libUEMF counts its own headers in both).
    setzen32(U_SIZE_WMRPLACEABLE + 6, static_cast<quint32>((d.size() - U_SIZE_WMRPLACEABLE) / 2));
    quint32 groesster = 0;
    for (qsizetype i = U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER; i + 6 <= d.size();) {
      const quint32 worte = wort32(i);
      if (worte < 3) break;
      groesster = std::max(groesster, worte);
      i += static_cast<qsizetype>(worte) * 2;
    }
    setzen32(U_SIZE_WMRPLACEABLE + 12, groesster);
    return d;
  }

  void stift(const Stiftwahl& s) override {
    const U_PEN stift = U_PEN_set(stiftstil_wert(s.stil), static_cast<uint16_t>(s.breite), farbref(s.farbe));
    uint32_t neu = 0;
    satz(wcreatepenindirect_set(&neu, wht_, stift));
    waehlen(stift_, neu);
  }
  void pinsel(const Pinselwahl& p) override {
    const U_WLOGBRUSH pinsel = p.stil == Pinselstil::voll
                                   ? U_WLOGBRUSH_set(U_BS_SOLID, farbref(p.farbe), 0)
                                   : U_WLOGBRUSH_set(U_BS_HATCHED, farbref(p.farbe), schraffur(p.stil));
    uint32_t neu = 0;
    satz(wcreatebrushindirect_set(&neu, wht_, pinsel));
    waehlen(pinsel_, neu);
  }
  void schrift(const Schriftwahl& s) override {
    QByteArray name = als_cp1252(bild_.grundschrift().name).left(31);
    // negative height: the character height in pixels, as the font was asked for
    U_FONT* f = U_FONT_set(int16_voll(-s.pixelhoehe), 0, 0, 0, s.fett ? U_FW_BOLD : U_FW_NORMAL, 0, 0, 0,
                           U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                           U_VARIABLE_PITCH | U_FF_SWISS, name.data());
    if (f == nullptr) throw std::bad_alloc();
    uint32_t neu = 0;
    char* r = wcreatefontindirect_set(&neu, wht_, f);
    std::free(f);
    satz(r);
    waehlen(schrift_, neu);
  }
  void hintergrund(bool opak) override { satz(U_WMRSETBKMODE_set(opak ? U_OPAQUE : U_TRANSPARENT)); }
  void hintergrundfarbe(Farbe f) override { satz(U_WMRSETBKCOLOR_set(farbref(f))); }
  void rasterop(bool x) override { satz(U_WMRSETROP2_set(x ? U_R2_XORPEN : U_R2_COPYPEN)); }
  void textfarbe(Farbe f) override { satz(U_WMRSETTEXTCOLOR_set(farbref(f))); }
  // MoveTo is deferred to the first line, which may have to start where the box cuts it.
  void bewege(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void linie(int x, int y) override {
    double x0 = x_, y0 = y_, x1 = x, y1 = y;
    x_ = x;
    y_ = y;
    if (!strecke_kappen(x0, y0, x1, y1, kasten_min, kasten_max)) return;
    const int16_t ax = int16_gerundet_im_kasten(x0), ay = int16_gerundet_im_kasten(y0),
                  bx = int16_gerundet_im_kasten(x1), by = int16_gerundet_im_kasten(y1);
    if (ax != geschrieben_x_ || ay != geschrieben_y_) satz(U_WMRMOVETO_set(point16_set(ax, ay)));
    satz(U_WMRLINETO_set(point16_set(bx, by)));
    gezeichnet_ = true;
    geschrieben_x_ = bx;
    geschrieben_y_ = by;
  }
  void rechteck(int l, int t, int r, int b) override {
    satz(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(int16_im_kasten(l), int16_im_kasten(t)),
                                         point16_set(int16_im_kasten(r), int16_im_kasten(b)))));
    gezeichnet_ = true;
  }
  void polygon(const QPoint* p, std::size_t n) override {
    bool drinnen = true;
    for (std::size_t i = 0; i < n; ++i) drinnen = drinnen && im_kasten(p[i].x()) && im_kasten(p[i].y());
    ecken_.clear();
    if (drinnen) {
      for (std::size_t i = 0; i < n; ++i) ecken_.push_back(point16_set(int16_voll(p[i].x()), int16_voll(p[i].y())));
    } else {
      std::vector<QPointF> f(p, p + n);
      polygon_kappen(f);
      for (const QPointF& q : f)
        ecken_.push_back(point16_set(int16_gerundet_im_kasten(q.x()), int16_gerundet_im_kasten(q.y())));
    }
    if (ecken_.size() < 2) return;
    satz(U_WMRPOLYGON_set(static_cast<uint16_t>(std::min<std::size_t>(ecken_.size(), 0x3FFF)), ecken_.data()));
    gezeichnet_ = true;
  }
  void text(int x, int y, QStringView t, const Schriftwahl&) override {
    QByteArray zeichen = als_cp1252(t.left(0x7FFF));
    satz(U_WMRTEXTOUT_set(point16_set(int16_im_kasten(x), int16_im_kasten(y)), zeichen.data()));
    gezeichnet_ = true;
  }

 private:
  // One record (Satz) appended to the file, which takes it over.
  void satz(char* r) {
    if (r == nullptr || wmf_append(reinterpret_cast<U_METARECORD*>(r), wt_, 1) != 0) throw std::bad_alloc();
  }
  // select the new object, then drop the one it replaces (WMF numbers its objects from 0, so 0 is one)
  // libwmf takes a picture's extent from its drawing records and refuses a file without any: when there
  // was no figure, or every one lay beyond the 16-bit coordinates, an invisible frame gives it one.
  void unsichtbarer_rahmen() {
    uint32_t stift = 0, pinsel = 0;
    satz(wcreatepenindirect_set(&stift, wht_, U_PEN_set(U_PS_NULL, 1, farbref(farbe::schwarz))));
    waehlen(stift_, stift);
    satz(wcreatebrushindirect_set(&pinsel, wht_, U_WLOGBRUSH_set(U_BS_NULL, farbref(farbe::weiss), 0)));
    waehlen(pinsel_, pinsel);
    satz(U_WMRRECTANGLE_set(
        U_RECT16_set(point16_set(0, 0), point16_set(int16_voll(bild_.breite()), int16_voll(bild_.hoehe())))));
  }
  void waehlen(std::optional<uint32_t>& alt, uint32_t neu) {
    satz(wselectobject_set(neu, wht_));
    loeschen(alt);
    alt = neu;
  }
  void loeschen(std::optional<uint32_t>& alt) {
    if (!alt) return;
    uint32_t nummer = *alt;
    satz(wdeleteobject_set(&nummer, wht_));
    alt.reset();
  }

  const Bild& bild_;
  WMFTRACK* wt_ = nullptr;
  WMFHANDLES* wht_ = nullptr;
  std::optional<uint32_t> stift_, pinsel_, schrift_;
  std::vector<U_POINT16> ecken_;
  int x_ = 0, y_ = 0;                              // the current point as the picture has it
  int16_t geschrieben_x_ = 0, geschrieben_y_ = 0;  // the current point as the file has it
  bool gezeichnet_ = false;                        // a drawing record was written
};

// ---------------------------------------------------------------------------------------------
// EMF

class EmfZeichner : public Zeichner {
 public:
  explicit EmfZeichner(const Bild& bild) : bild_(bild) {
    const uint32_t vorrat = puffergroesse(bild);
    if (emf_start("/dev/null", vorrat, vorrat, &et_) != 0 || htable_create(64, 64, &eht_) != 0) throw std::bad_alloc();
    const int w = bild.breite(), h = bild.hoehe();
    // the frame in 0.01 mm at 96 pixels per inch; a reference device of exactly 96 pixels per inch
    auto hundertstel_mm = [](int px) {
      return static_cast<int32_t>((px * 2540LL * 2 + metadatei_ppi) / (2 * metadatei_ppi));
    };
    const U_RECTL grenzen = rectl_set(pointl_set(0, 0), pointl_set(w, h));
    const U_RECTL rahmen = rectl_set(pointl_set(0, 0), pointl_set(hundertstel_mm(w), hundertstel_mm(h)));
    satz(U_EMRHEADER_set(grenzen, rahmen, nullptr, 0, nullptr, sizel_set(1920, 1440), sizel_set(508, 381), 0));
    satz(U_EMRSETMAPMODE_set(U_MM_TEXT));
    const Zeichenstand grund = bild.grundstand();
    hintergrund(opak(grund));
    hintergrundfarbe(grund.pinselfarbe);
    rasterop(xor_modus(grund));
    satz(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
    satz(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    textfarbe(grund.schriftfarbe);
    stift(stiftwahl(grund));
    pinsel(pinselwahl(grund));
    schrift(schriftwahl(grund));
  }
  ~EmfZeichner() override {
    if (et_) emf_free(&et_);
    if (eht_) htable_free(&eht_);
  }
  QByteArray ende() {
    waehlen(stift_, 0);
    waehlen(pinsel_, 0);
    waehlen(schrift_, 0);
    satz(U_EMREOF_set(0, nullptr, et_));
    return im_speicher_beenden(et_, [&] { return emf_finish(et_, eht_); });
  }

  // A wide pen goes into EXTCREATEPEN, with the flat ends and mitred corners of the replay: some
  // readers (emf2svg) take a pen's width only from that record.
  void stift(const Stiftwahl& s) override {
    const uint32_t stil = stiftstil_wert(s.stil);
    uint32_t neu = 0;
    if (s.breite > 1) {
      PU_EXTLOGPEN breit = extlogpen_set(U_PS_GEOMETRIC | U_PS_ENDCAP_FLAT | U_PS_JOIN_MITER | stil,
                                         static_cast<uint32_t>(s.breite), U_BS_SOLID, farbref(s.farbe), 0, 0, nullptr);
      if (breit == nullptr) throw std::bad_alloc();
      char* r = extcreatepen_set(&neu, eht_, nullptr, 0, nullptr, breit);
      std::free(breit);
      satz(r);
    } else {
      satz(createpen_set(&neu, eht_, logpen_set(stil, point32_set(s.breite, 0), farbref(s.farbe))));
    }
    waehlen(stift_, neu);
  }
  void pinsel(const Pinselwahl& p) override {
    const U_LOGBRUSH pinsel = p.stil == Pinselstil::voll
                                  ? logbrush_set(U_BS_SOLID, farbref(p.farbe), 0)
                                  : logbrush_set(U_BS_HATCHED, farbref(p.farbe), schraffur(p.stil));
    uint32_t neu = 0;
    satz(createbrushindirect_set(&neu, eht_, pinsel));
    waehlen(pinsel_, neu);
  }
  void schrift(const Schriftwahl& s) override {
    uint16_t name[U_LF_FACESIZE] = {};
    const QString& n = bild_.grundschrift().name;
    for (qsizetype i = 0; i < n.size() && i < U_LF_FACESIZE - 1; ++i) name[i] = n[i].unicode();
    U_LOGFONT lf = logfont_set(-s.pixelhoehe, 0, 0, 0, s.fett ? U_FW_BOLD : U_FW_NORMAL, 0, 0, 0, U_ANSI_CHARSET,
                               U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                               U_VARIABLE_PITCH | U_FF_SWISS, name);
    uint32_t neu = 0;
    satz(extcreatefontindirectw_set(&neu, eht_, reinterpret_cast<const char*>(&lf), nullptr));
    waehlen(schrift_, neu);
    metrik_.reset();
  }
  void hintergrund(bool opak) override { satz(U_EMRSETBKMODE_set(opak ? U_OPAQUE : U_TRANSPARENT)); }
  void hintergrundfarbe(Farbe f) override { satz(U_EMRSETBKCOLOR_set(farbref(f))); }
  void rasterop(bool x) override { satz(U_EMRSETROP2_set(x ? U_R2_XORPEN : U_R2_COPYPEN)); }
  void textfarbe(Farbe f) override { satz(U_EMRSETTEXTCOLOR_set(farbref(f))); }
  void bewege(int x, int y) override { satz(U_EMRMOVETOEX_set(pointl_set(x, y))); }
  void linie(int x, int y) override { satz(U_EMRLINETO_set(pointl_set(x, y))); }
  void rechteck(int l, int t, int r, int b) override {
    satz(U_EMRRECTANGLE_set(rectl_set(pointl_set(l, t), pointl_set(r, b))));
  }
  void polygon(const QPoint* p, std::size_t n) override {
    ecken_.resize(n);
    int l = p[0].x(), t = p[0].y(), r = l, b = t;
    for (std::size_t i = 0; i < n; ++i) {
      ecken_[i] = pointl_set(p[i].x(), p[i].y());
      l = std::min(l, p[i].x());
      r = std::max(r, p[i].x());
      t = std::min(t, p[i].y());
      b = std::max(b, p[i].y());
    }
    satz(U_EMRPOLYGON_set(rectl_set(pointl_set(l, t), pointl_set(r, b)), static_cast<uint32_t>(n), ecken_.data()));
  }
  void text(int x, int y, QStringView t, const Schriftwahl& s) override {
    if (!metrik_)
      metrik_ = std::make_unique<QFontMetrics>(schrift_fuer(bild_.grundschrift().name, s.pixelhoehe, s.fett));
    zeichen_.assign(t.utf16(), t.utf16() + t.size());
    zeichen_.push_back(0);
    abstaende_.resize(static_cast<std::size_t>(t.size()));
    std::int64_t breite = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const int a = metrik_->horizontalAdvance(t[i]);
      abstaende_[static_cast<std::size_t>(i)] = static_cast<uint32_t>(std::max(a, 0));
      breite += a;
    }
    // A text near the end of the coordinate range: its box ends there too.
    auto bis_zum_rand = [](std::int64_t v) {
      return static_cast<int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const U_RECTL kasten = rectl_set(
        pointl_set(x, y), pointl_set(bis_zum_rand(x + breite), bis_zum_rand(std::int64_t{y} + metrik_->height())));
    char* inhalt = emrtext_set(pointl_set(x, y), static_cast<U_NUM_STR>(t.size()), 2, zeichen_.data(), U_ETO_NONE,
                               kasten, abstaende_.data());
    if (inhalt == nullptr) throw std::bad_alloc();
    char* r = U_EMREXTTEXTOUTW_set(kasten, U_GM_COMPATIBLE, 1.0f, 1.0f, reinterpret_cast<PU_EMRTEXT>(inhalt));
    std::free(inhalt);
    satz(r);
  }

 private:
  void satz(char* r) {
    if (r == nullptr || emf_append(reinterpret_cast<U_ENHMETARECORD*>(r), et_, 1) != 0) throw std::bad_alloc();
  }
  void waehlen(uint32_t& alt, uint32_t neu) {
    if (neu != 0) satz(selectobject_set(neu, eht_));
    if (alt != 0) satz(deleteobject_set(&alt, eht_));
    alt = neu;
  }

  const Bild& bild_;
  EMFTRACK* et_ = nullptr;
  EMFHANDLES* eht_ = nullptr;
  uint32_t stift_ = 0, pinsel_ = 0, schrift_ = 0;
  std::vector<U_POINTL> ecken_;
  std::vector<uint16_t> zeichen_;
  std::vector<uint32_t> abstaende_;
  std::unique_ptr<QFontMetrics> metrik_;
};

}  // namespace

QByteArray wmf_daten(const Bild& bild) {
  WmfZeichner z(bild);
  uebertragen(bild, z);
  return z.ende();
}

QByteArray emf_daten(const Bild& bild) {
  EmfZeichner z(bild);
  uebertragen(bild, z);
  return z.ende();
}

QByteArray svg_daten(const Bild& bild, const Darstellung& darstellung) {
  QBuffer puffer;
  puffer.open(QIODevice::WriteOnly);
  QSvgGenerator erzeuger;
  erzeuger.setOutputDevice(&puffer);
  erzeuger.setSize(QSize(bild.breite(), bild.hoehe()));
  erzeuger.setViewBox(QRect(0, 0, bild.breite(), bild.hoehe()));
  erzeuger.setResolution(metadatei_ppi);
  QPainter maler;
  if (maler.begin(&erzeuger)) {
    abspielen(maler, bild, Rechteck{0, 0, bild.breite() + 1, bild.hoehe() + 1}, darstellung);
    maler.end();
  }
  return puffer.data();
}

}  // namespace kalvo
