#pragma once
// What must hold for any picture: bytes read as a list of recording calls (coordinates anywhere in the
// int range, any colour, pen widths up to the recorder's limit, texts with umlauts and beyond the BMP),
// then the WMF and EMF written from it pass the structure checks, the SVG parses, and a replay in two
// parts gives the same pixels as one replay. Empty text when all holds, else what failed.
#include "platform/bild.h"
#include "platform/metadatei.h"
#include "tests/metadatei_pruefen.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace fuzz {

class Bytes {
 public:
  Bytes(const std::uint8_t* daten, std::size_t n) : p_(daten), n_(n) {}
  bool leer() const { return i_ >= n_; }
  std::uint8_t byte() { return i_ < n_ ? p_[i_++] : 0; }
  std::uint32_t wort() {
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) w = (w << 8) | byte();
    return w;
  }
  // A coordinate: mostly inside or near the picture, often at or next to the ends of the int range.
  int koordinate() {
    constexpr int groesst = std::numeric_limits<int>::max(), kleinst = std::numeric_limits<int>::min();
    const std::uint8_t art = byte();
    switch (art % 8) {
      case 0: return groesst - (byte() % 4);
      case 1: return kleinst + (byte() % 4);
      case 2: return static_cast<int>(wort());
      case 3: return (byte() % 2 ? 1 : -1) * (1 << (byte() % 31));
      default: return static_cast<int>(((std::uint32_t(byte()) << 8) | byte()) % 1400) - 400;
    }
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_, i_ = 0;
};

inline QString text_aus(Bytes& b) {
  static const char16_t* const teile[] = {u"Preis", u"Menge", u"x*", u"Größe",      u"€", u"1E99",
                                          u"-0.5",  u"Ω",     u" ",  u"\U0001F600", u"A", u"Aktualisieren!"};
  QString t;
  const int n = b.byte() % 4;
  for (int i = 0; i < n; ++i) t += QString::fromUtf16(teile[b.byte() % (sizeof(teile) / sizeof(*teile))]);
  return t;
}

// The picture the bytes describe: several recordings, each call taking its arguments from the bytes.
inline kalvo::Bild bild_aus(const std::uint8_t* daten, std::size_t n) {
  using namespace kalvo;
  Bild bild(600, 620);
  Bytes b(daten, n);
  auto aufnahme = std::make_unique<Aufzeichnung>(bild, true);
  int befehle = 0;
  while (!b.leer() && ++befehle < 400) {
    Aufzeichnung& a = *aufnahme;
    switch (b.byte() % 16) {
      case 0: a.stift_farbe(b.wort()); break;
      case 1: a.stift_breite(b.byte() % 4 == 0 ? static_cast<int>(b.wort()) : b.byte() % 12); break;
      case 2: a.stift_stil(static_cast<Stiftstil>(b.byte() % 3)); break;
      case 3: a.stift_modus(b.byte() % 2 ? Stiftmodus::xor_modus : Stiftmodus::kopieren); break;
      case 4: a.pinsel_farbe(b.wort()); break;
      case 5: a.pinsel_stil(static_cast<Pinselstil>(b.byte() % 3)); break;
      // sizes of the program's texts and somewhat beyond (a huge glyph only costs time)
      case 6: a.schrift_groesse(static_cast<int>(b.byte() % 80) - 4); break;
      case 7: a.schrift_farbe(b.wort()); break;
      case 8: a.schrift_fett(b.byte() % 2); break;
      case 9: {
        const int x = b.koordinate();
        a.bewege(x, b.koordinate());
        break;
      }
      case 10:
      case 11: {
        const int x = b.koordinate();
        a.linie(x, b.koordinate());
        break;
      }
      case 12: {
        const int x1 = b.koordinate(), y1 = b.koordinate(), x2 = b.koordinate();
        a.rechteck(x1, y1, x2, b.koordinate());
        break;
      }
      case 13: {
        std::vector<QPoint> ecken(b.byte() % 7);
        for (QPoint& p : ecken) {
          const int x = b.koordinate();
          p = QPoint(x, b.koordinate());
        }
        a.polygon(ecken);
        break;
      }
      case 14: {
        const int x = b.koordinate(), y = b.koordinate();
        a.text(x, y, text_aus(b));
        break;
      }
      default:
        // a new recording, as every drawing routine of the program starts one (now and then a fresh picture)
        aufnahme.reset();
        aufnahme = std::make_unique<Aufzeichnung>(bild, b.byte() % 8 == 0);
        break;
    }
  }
  return bild;
}

// Qt's warnings while a picture is written and replayed are findings (a pen wider than QPen takes, a
// coordinate its engine cannot handle), except that QtSvg renders SVG Tiny, which has no patterns.
class Warnungen {
 public:
  Warnungen() {
    erste().clear();
    vorher_ = qInstallMessageHandler(&Warnungen::merken);
  }
  ~Warnungen() { qInstallMessageHandler(vorher_); }
  Warnungen(const Warnungen&) = delete;
  Warnungen& operator=(const Warnungen&) = delete;
  static QString& erste() {
    static QString t;
    return t;
  }

 private:
  static void merken(QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art == QtDebugMsg || art == QtInfoMsg) return;
    if (text.contains(QLatin1String("Could not resolve property: #fillpattern"))) return;
    if (erste().isEmpty()) erste() = text;
  }
  QtMessageHandler vorher_;
};

inline QImage weiss(int w, int h) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(Qt::white);
  return i;
}

inline QString pruefen_ohne_warnungen(const std::uint8_t* daten, std::size_t n) {
  using namespace kalvo;
  const Bild bild = bild_aus(daten, n);
  for (std::size_t i = 0; i < bild.anzahl(); ++i) bild.operation(i);

  if (const QString f = metadatei::wmf_pruefen(wmf_daten(bild)); !f.isEmpty()) return QStringLiteral("WMF: ") + f;
  if (const QString f = metadatei::emf_pruefen(emf_daten(bild)); !f.isEmpty()) return QStringLiteral("EMF: ") + f;
  const QByteArray svg = svg_daten(bild);
  if (!QSvgRenderer(svg).isValid()) return QStringLiteral("SVG nicht lesbar");

  // pixel for pixel and stretched to half the size
  for (const Rechteck ziel : {Rechteck{0, 0, 601, 621}, Rechteck{0, 0, 301, 311}}) {
    // Qt rasterises a glyph the first time it draws it a shade differently than from its cache later, so
    // the comparison starts once every glyph has been drawn.
    rendern(bild, ziel.rechts, ziel.unten);
    const QImage ganz = rendern(bild, ziel.rechts, ziel.unten);
    const std::size_t teil = n > 0 ? daten[0] % (bild.anzahl() + 1) : 0;
    QImage stueckweise = weiss(ziel.rechts, ziel.unten);
    {
      QPainter maler(&stueckweise);
      Abspieler abspieler;
      abspieler.abspielen(maler, bild, ziel, 0, teil);
      abspieler.abspielen(maler, bild, ziel, teil, bild.anzahl());
    }
    if (stueckweise != ganz)
      return QStringLiteral("in zwei Teilen (bis %1 von %2) abgespielt ergibt andere Pixel")
          .arg(teil)
          .arg(bild.anzahl());
  }
  return {};
}

inline QString bild_pruefen(const std::uint8_t* daten, std::size_t n) {
  const Warnungen warnungen;
  const QString fehler = pruefen_ohne_warnungen(daten, n);
  if (!fehler.isEmpty()) return fehler;
  return Warnungen::erste().isEmpty() ? QString() : QStringLiteral("Qt warnt: ") + Warnungen::erste();
}

}  // namespace fuzz
