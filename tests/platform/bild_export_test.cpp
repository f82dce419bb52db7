// Writing the picture out: WMF and EMF read back by independent readers, SVG, files, clipboard.
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <csignal>
#include <limits>
#include <map>
#include <sys/resource.h>

#include "platform/bild.h"
#include "platform/ablage.h"
#include "platform/metadatei.h"
#include "tests/platform/figuren.h"
#include "testlauf.h"
#include "tests/metadatei_pruefen.h"

using namespace kalvo;

namespace {

// A picture of the diagram's size with every kind of operation.
Bild alle_arten() {
  Bild b(600, 620);
  {
    Aufzeichnung a(b, true);
    a.stift_farbe(farbe::weiss);
    a.pinsel_farbe(farbe::weiss);
    a.rechteck(0, 0, 600, 620);
  }
  {
    Aufzeichnung a(b);
    a.bewege(80, 540);
    a.linie(580, 540);  // black axis
    a.stift_farbe(farbe::dunkelrot);
    a.stift_breite(2);
    a.bewege(80, 40);
    a.linie(580, 540);
  }
  {
    Aufzeichnung a(b);
    a.stift_stil(Stiftstil::gepunktet);
    a.stift_farbe(farbe::silber);
    a.bewege(80, 290);
    a.linie(580, 290);
  }
  {
    Aufzeichnung a(b);
    a.stift_farbe(farbe::dunkelgruen);
    a.pinsel_farbe(farbe::dunkelgruen);
    a.pinsel_stil(Pinselstil::vorwaerts_diagonal);
    a.rechteck(205, 440, 80, 340);
  }
  {
    Aufzeichnung a(b);
    a.stift_farbe(farbe::blau);
    a.pinsel_farbe(farbe::blau);
    a.pinsel_stil(Pinselstil::rueckwaerts_diagonal);
    a.polygon({QPoint(300, 100), QPoint(500, 100), QPoint(300, 250)});
  }
  {
    Aufzeichnung a(b);
    a.stift_farbe(farbe::rot);
    a.rechteck(398, 398, 402, 402);
  }
  {
    Aufzeichnung a(b);
    a.schrift_groesse(14);
    a.text(10, 30, QStringLiteral("Preis"));
    a.text(300, 580, QStringLiteral("Menge"));
    a.text(100, 580, QStringLiteral("Größe"));
  }
  {
    Aufzeichnung a(b);
    a.schrift_groesse(18);
    a.schrift_fett(true);
    a.schrift_farbe(farbe::rot);
    a.text(450, 10, QStringLiteral("Aktualisieren!"));
  }
  {
    Aufzeichnung a(b);
    a.stift_farbe(farbe::gelb);
    a.stift_modus(Stiftmodus::xor_modus);
    a.bewege(250, 40);
    a.linie(250, 540);
  }
  return b;
}

quint16 wort(const QByteArray& d, int i) {
  return static_cast<quint16>(static_cast<quint8>(d[i]) | (static_cast<quint8>(d[i + 1]) << 8));
}
qint32 lang(const QByteArray& d, int i) {
  return static_cast<qint32>(wort(d, i) | (static_cast<quint32>(wort(d, i + 2)) << 16));
}

QString programm(const QString& name) {
  const QString p = name.startsWith('/') ? (QFileInfo::exists(name) ? name : QString())
                                         : QStandardPaths::findExecutable(name);
  return p;
}

// runs a reader; its output file's content, or a failed check
bool lesen(const QString& prog, const QStringList& argumente, QString& meldung) {
  QProcess p;
  p.start(prog, argumente);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    meldung = QStringLiteral("%1 failed: %2").arg(prog, QString::fromLocal8Bit(p.readAllStandardError()));
    return false;
  }
  return true;
}

// libwmf looks for the standard PostScript fonts; where those are missing, a font map points its
// names at the Liberation fonts, which have the same metrics. Debian 12 keeps their version 2 in
// liberation2/, Debian 13 in liberation/.
QStringList libwmf_schriften(const QTemporaryDir& ordner) {
  QString l;
  for (const char* o : {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"})
    if (l.isEmpty() && QFileInfo::exists(QString::fromLatin1(o) + "LiberationSans-Regular.ttf"))
      l = QString::fromLatin1(o);
  if (l.isEmpty()) return {};
  const QList<QPair<QString, QString>> namen{
      {"Times-Roman", "LiberationSerif-Regular"}, {"Times-Italic", "LiberationSerif-Italic"},
      {"Times-Bold", "LiberationSerif-Bold"},     {"Times-BoldItalic", "LiberationSerif-BoldItalic"},
      {"Helvetica", "LiberationSans-Regular"},    {"Helvetica-Oblique", "LiberationSans-Italic"},
      {"Helvetica-Bold", "LiberationSans-Bold"},  {"Helvetica-BoldOblique", "LiberationSans-BoldItalic"},
      {"Courier", "LiberationMono-Regular"},      {"Courier-Oblique", "LiberationMono-Italic"},
      {"Courier-Bold", "LiberationMono-Bold"},    {"Courier-BoldOblique", "LiberationMono-BoldItalic"},
      {"Symbol", "LiberationSans-Regular"}};
  QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<fontmap>\n");
  for (const auto& [name, datei] : namen)
    xml += QStringLiteral(
               "<font format=\"TrueType\" metrics=\"%1%2.ttf\" glyphs=\"%1%2.ttf\" name=\"%3\" "
               "fullname=\"%3\" familyname=\"%4\" weight=\"Regular\" version=\"1\" italicangle=\"0\"/>\n")
               .arg(l, datei, name, name.section('-', 0, 0));
  xml += QStringLiteral("</fontmap>\n");
  const QString pfad = ordner.filePath("libwmf-fontmap.xml");
  QFile f(pfad);
  if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0) return {};
  return {QStringLiteral("--wmf-xtra-fontmap=") + pfad, QStringLiteral("--wmf-xtra-fonts")};
}

// A rendering of alle_arten() by another program: colours and places.
void pruefe_raster(const QImage& img, bool richtung_nach_definition) {
  auto nahe = [](QRgb c, QRgb soll) {
    return std::abs(qRed(c) - qRed(soll)) < 40 && std::abs(qGreen(c) - qGreen(soll)) < 40 &&
           std::abs(qBlue(c) - qBlue(soll)) < 40;
  };
  // ImageMagick strokes a 1-pixel pen thinner and grey, so the axis counts as dark and neutral there
  auto dunkel = [](QRgb c) {
    return qGray(c) < 160 && std::abs(qRed(c) - qBlue(c)) < 30 && std::abs(qGreen(c) - qBlue(c)) < 30;
  };
  int schwarz = 0;  // the axis at y = 540 from x = 80 to 579
  for (int x = 90; x < 570; ++x)
    if (dunkel(img.pixel(x, 540)) || dunkel(img.pixel(x, 539))) ++schwarz;
  QVERIFY(schwarz > 450);
  bool dunkelrot = false;  // the line from (80, 40) to (580, 540) passes (330, 290)
  for (int y = 287; y < 294; ++y)
    for (int x = 327; x < 334; ++x) dunkelrot |= nahe(img.pixel(x, y), qRgb(136, 0, 0));
  QVERIFY(dunkelrot);
  bool rot = false;  // the marker at 398..401
  for (int y = 396; y < 404; ++y)
    for (int x = 396; x < 404; ++x) {
      const QRgb c = img.pixel(x, y);  // a thin outline may come out lighter, but stays red
      rot |= qRed(c) > qGreen(c) + 60 && qGreen(c) == qBlue(c);
    }
  QVERIFY(rot);
  // the hatch lines: count pixels whose neighbour down-right (falling) or up-right (rising) has the colour too
  auto richtung = [&](QRect bereich, QRgb farbe, int& anzahl) {
    int fallend = 0, steigend = 0;
    anzahl = 0;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
      for (int x = bereich.left(); x <= bereich.right(); ++x)
        if (nahe(img.pixel(x, y), farbe)) {
          ++anzahl;
          if (nahe(img.pixel(x + 1, y + 1), farbe)) ++fallend;
          if (nahe(img.pixel(x + 1, y - 1), farbe)) ++steigend;
        }
    return fallend - steigend;
  };
  int gruen = 0, blau = 0;
  const int r_rechteck = richtung(QRect(100, 360, 80, 60), qRgb(0, 136, 0), gruen);
  const int r_dreieck = richtung(QRect(310, 110, 60, 60), qRgb(0, 0, 255), blau);
  QVERIFY(gruen > 200 && gruen < 80 * 60 / 2);  // hatched, not filled
  QVERIFY(blau > 200 && blau < 60 * 60 / 2);
  QVERIFY2((r_rechteck > 0) != (r_dreieck > 0), "the two hatches run in opposite directions");
  QVERIFY(std::abs(r_rechteck) > 20 && std::abs(r_dreieck) > 20);
  // libwmf's own raster output draws HS_FDIAGONAL rising, against the format's definition
  if (richtung_nach_definition) QVERIFY(r_rechteck > 0);
}

// What a metafile's records do with their objects: the selections in order, described alike for WMF and
// EMF, and every use of an object that does not exist, every object never selected or never deleted.
struct Objektbuch {
  QStringList auswahl;
  QStringList fehler;
  int angelegt = 0;
};

struct Objekt {
  QString art;
  bool gewaehlt = false;
};

void anlegen(Objektbuch& buch, std::map<quint32, Objekt>& tabelle, quint32 nummer, const QString& art) {
  if (tabelle.count(nummer)) buch.fehler << QStringLiteral("object %1 created twice").arg(nummer);
  tabelle[nummer] = Objekt{art};
  ++buch.angelegt;
}
void waehlen(Objektbuch& buch, std::map<quint32, Objekt>& tabelle, quint32 nummer) {
  const auto o = tabelle.find(nummer);
  if (o == tabelle.end()) {
    buch.fehler << QStringLiteral("select of missing object %1").arg(nummer);
    return;
  }
  o->second.gewaehlt = true;
  buch.auswahl << o->second.art;
}
void loeschen(Objektbuch& buch, std::map<quint32, Objekt>& tabelle, quint32 nummer) {
  const auto o = tabelle.find(nummer);
  if (o == tabelle.end()) {
    buch.fehler << QStringLiteral("delete of missing object %1").arg(nummer);
    return;
  }
  if (!o->second.gewaehlt)
    buch.fehler << QStringLiteral("object %1 (%2) deleted unused").arg(nummer).arg(o->second.art);
  tabelle.erase(o);
}
void abschliessen(Objektbuch& buch, const std::map<quint32, Objekt>& tabelle) {
  for (const auto& [nummer, o] : tabelle)
    buch.fehler << QStringLiteral("object %1 (%2) still allocated at the end%3")
                       .arg(nummer)
                       .arg(o.art, o.gewaehlt ? QString() : QStringLiteral(", never selected"));
}

QString stift_art(quint32 stil, qint32 breite, quint32 farbe) {
  return QStringLiteral("Stift %1 %2 %3")
      .arg(stil & 0xF)
      .arg(std::max(breite, 1))
      .arg(farbe & 0xFFFFFF, 6, 16, QChar('0'));
}
QString pinsel_art(quint32 stil, quint32 farbe, quint32 schraffur) {
  return QStringLiteral("Pinsel %1 %2 %3")
      .arg(stil)
      .arg(farbe & 0xFFFFFF, 6, 16, QChar('0'))
      .arg(stil == 2 ? schraffur : 0);
}
QString schrift_art(qint32 hoehe, qint32 gewicht) { return QStringLiteral("Schrift %1 %2").arg(hoehe).arg(gewicht); }

// WMF objects take the lowest free slot of the object table, counted from 0.
Objektbuch wmf_objekte(const QByteArray& w) {
  Objektbuch buch;
  std::map<quint32, Objekt> tabelle;
  auto freie_nummer = [&] {
    quint32 n = 0;
    while (tabelle.count(n)) ++n;
    return n;
  };
  for (int i = 22 + 18; i + 6 <= w.size();) {
    const int laenge = 2 * lang(w, i);
    const quint16 funktion = wort(w, i + 4);
    switch (funktion) {
      case 0x02FA:  // CREATEPENINDIRECT: style, width (x, y), colour
        anlegen(buch, tabelle, freie_nummer(),
                stift_art(wort(w, i + 6), static_cast<qint16>(wort(w, i + 8)), static_cast<quint32>(lang(w, i + 12))));
        break;
      case 0x02FC:  // CREATEBRUSHINDIRECT: style, colour, hatch
        anlegen(buch, tabelle, freie_nummer(),
                pinsel_art(wort(w, i + 6), static_cast<quint32>(lang(w, i + 8)), wort(w, i + 12)));
        break;
      case 0x02FB:  // CREATEFONTINDIRECT: height, width, escapement, orientation, weight
        anlegen(buch, tabelle, freie_nummer(), schrift_art(static_cast<qint16>(wort(w, i + 6)), wort(w, i + 14)));
        break;
      case 0x012D: waehlen(buch, tabelle, wort(w, i + 6)); break;
      case 0x01F0: loeschen(buch, tabelle, wort(w, i + 6)); break;
      default: break;
    }
    if (laenge <= 0 || funktion == 0) break;
    i += laenge;
  }
  abschliessen(buch, tabelle);
  return buch;
}

// EMF records name their object's slot; 0 is the metafile itself, stock objects have the high bit set.
Objektbuch emf_objekte(const QByteArray& e) {
  Objektbuch buch;
  std::map<quint32, Objekt> tabelle;
  for (int i = 0; i + 8 <= e.size();) {
    const qint32 typ = lang(e, i), laenge = lang(e, i + 4);
    const quint32 nummer = static_cast<quint32>(lang(e, i + 8));
    auto u = [&](int o) { return static_cast<quint32>(lang(e, i + o)); };
    switch (typ) {
      case 38:  // CREATEPEN: LOGPEN style, width (x, y), colour
        anlegen(buch, tabelle, nummer, stift_art(u(12), lang(e, i + 16), u(24)));
        break;
      case 95:  // EXTCREATEPEN: bitmap offsets and sizes, then LOGPEN_EX style, width, brush style, colour
        anlegen(buch, tabelle, nummer, stift_art(u(28), lang(e, i + 32), u(40)));
        break;
      case 39:  // CREATEBRUSHINDIRECT: LOGBRUSH style, colour, hatch
        anlegen(buch, tabelle, nummer, pinsel_art(u(12), u(16), u(20)));
        break;
      case 82:  // EXTCREATEFONTINDIRECTW: LOGFONT height, width, escapement, orientation, weight
        anlegen(buch, tabelle, nummer, schrift_art(lang(e, i + 12), lang(e, i + 28)));
        break;
      case 37:
        if (!(nummer & 0x80000000u)) waehlen(buch, tabelle, nummer);
        break;
      case 40: loeschen(buch, tabelle, nummer); break;
      default: break;
    }
    if (laenge <= 0 || typ == 14) break;
    i += laenge;
  }
  abschliessen(buch, tabelle);
  return buch;
}

// The stroke width of the path through two points in emf2svg's output (its default width is 1).
double svg_strichbreite(const QString& svg, const QString& weg) {
  const qsizetype p = svg.indexOf(weg);
  if (p < 0) return -1;
  const qsizetype anfang = svg.lastIndexOf('<', p), ende = svg.indexOf('>', p);
  const QString element = svg.mid(anfang, ende - anfang);
  const auto m = QRegularExpression(QStringLiteral("stroke-width=\"([0-9.]+)\"")).match(element);
  return m.hasMatch() ? m.captured(1).toDouble() : 1.0;
}

QByteArray inhalt(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class BildMetadateiTest : public QObject {
  Q_OBJECT
  QTemporaryDir ordner_;
  Bild bild_ = alle_arten();

 private slots:
  void wmf_kopf_ist_der_platzierbare_standardkopf() {
    const QByteArray d = wmf_daten(bild_);
    QVERIFY(d.size() > 22 + 18);
    QCOMPARE(static_cast<quint32>(lang(d, 0)), 0x9AC6CDD7u);
    QCOMPARE(wort(d, 4), quint16{0});
    QCOMPARE(static_cast<qint16>(wort(d, 6)), qint16{0});     // left
    QCOMPARE(static_cast<qint16>(wort(d, 8)), qint16{0});     // top
    QCOMPARE(static_cast<qint16>(wort(d, 10)), qint16{600});  // right: the whole frame
    QCOMPARE(static_cast<qint16>(wort(d, 12)), qint16{620});  // bottom
    QCOMPARE(wort(d, 14), quint16{96});                       // units per inch
    QCOMPARE(lang(d, 16), 0);
    quint16 pruef = 0;
    for (int i = 0; i < 10; ++i) pruef ^= wort(d, 2 * i);
    QCOMPARE(wort(d, 20), pruef);
    // the standard header follows: memory metafile, 9 words, version 0x300, file size in words
    QCOMPARE(wort(d, 22), quint16{1});
    QCOMPARE(wort(d, 24), quint16{9});
    QCOMPARE(wort(d, 26), quint16{0x0300});
    QCOMPARE(static_cast<qint64>(lang(d, 28)) * 2, static_cast<qint64>(d.size() - 22));
    // and the file ends with the end record (3 words, function 0)
    QCOMPARE(lang(d, d.size() - 6), 3);
    QCOMPARE(wort(d, d.size() - 2), quint16{0});
  }

  void emf_kopf_umfasst_den_rahmen() {
    const QByteArray d = emf_daten(bild_);
    QVERIFY(d.size() > 108);
    QCOMPARE(lang(d, 0), 1);  // EMR_HEADER
    QCOMPARE(lang(d, 8), 0);  // bounds in pixels
    QCOMPARE(lang(d, 12), 0);
    QCOMPARE(lang(d, 16), 600);
    QCOMPARE(lang(d, 20), 620);
    QCOMPARE(lang(d, 24), 0);  // frame in 0.01 mm at 96 pixels per inch
    QCOMPARE(lang(d, 28), 0);
    QCOMPARE(lang(d, 32), 15875);
    QCOMPARE(lang(d, 36), 16404);
    QCOMPARE(static_cast<quint32>(lang(d, 40)), 0x464D4520u);  // " EMF"
    QCOMPARE(lang(d, 48), d.size());
    // device and millimetres: exactly 96 pixels per inch
    QCOMPARE(lang(d, 72) * 254, lang(d, 80) * 960);
  }

  void wmf_vom_unabhaengigen_leser() {
    const QString prog = programm(QStringLiteral("wmf2svg"));
    if (prog.isEmpty()) QSKIP("wmf2svg (libwmf-bin) is not installed");
    const QString ein = ordner_.filePath("alle.wmf"), aus = ordner_.filePath("alle_wmf.svg");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, wmf_daten(bild_), meldung));
    QVERIFY2(lesen(prog, libwmf_schriften(ordner_) << QStringLiteral("-o") << aus << ein, meldung),
             qPrintable(meldung));
    const QString svg = QString::fromLatin1(inhalt(aus));  // libwmf passes the 8-bit text through
    QVERIFY2(svg.contains(QStringLiteral(">Aktualisieren!<")), qPrintable(svg.left(2000)));
    QVERIFY(svg.contains(QStringLiteral(">Preis<")));
    QVERIFY(svg.contains(QStringLiteral(">Menge<")));
    QVERIFY(svg.contains(QStringLiteral(">Größe<")));  // Windows-1252
    QVERIFY(svg.contains(QStringLiteral("font-weight:bold; font-size:19.786377; fill:red")) ||
            svg.contains(QStringLiteral("font-weight:bold")));
    QVERIFY(svg.contains(QStringLiteral("stroke:darkred")));  // libwmf names the nearest colour
    QVERIFY(svg.contains(QStringLiteral("stroke:silver")));
    // the axis from x = 80 to 580 at y = 540, measured against the white page (0, 0)..(600, 620)
    const QRegularExpression seite(QStringLiteral(
        "<rect x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\"\\s*style=\"[^\"]*fill:white"));
    const QRegularExpression achse(QStringLiteral(
        "<line x1=\"([0-9.]+)\" y1=\"([0-9.]+)\" x2=\"([0-9.]+)\" y2=\"([0-9.]+)\"\\s*style=\"[^\"]*stroke:black\""));
    const auto ms = seite.match(svg), ma = achse.match(svg);
    QVERIFY(ms.hasMatch() && ma.hasMatch());
    const double x0 = ms.captured(1).toDouble(), y0 = ms.captured(2).toDouble();
    const double sx = ms.captured(3).toDouble() / 600, sy = ms.captured(4).toDouble() / 620;
    QVERIFY(std::abs((ma.captured(1).toDouble() - x0) / sx - 80) < 1);
    QVERIFY(std::abs((ma.captured(3).toDouble() - x0) / sx - 580) < 1);
    QVERIFY(std::abs((ma.captured(2).toDouble() - y0) / sy - 540) < 1);
  }

  void wmf_von_libwmf_gerastert() {
    const QString prog = programm(QStringLiteral("wmf2gd"));
    if (prog.isEmpty()) QSKIP("wmf2gd (libwmf-bin) is not installed");
    const QString ein = ordner_.filePath("gd.wmf"), aus = ordner_.filePath("gd.png");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, wmf_daten(bild_), meldung));
    QVERIFY2(lesen(prog,
                   libwmf_schriften(ordner_) << QStringLiteral("--maxwidth=600") << QStringLiteral("--maxheight=620")
                                             << QStringLiteral("--maxsize") << QStringLiteral("-t")
                                             << QStringLiteral("png") << QStringLiteral("-o") << aus << ein,
                   meldung),
             qPrintable(meldung));
    const QImage img = QImage(aus).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.size(), QSize(600, 620));
    pruefe_raster(img, false);
  }

  void wmf_von_imagemagick_gerastert() {
    const QString prog = programm(QStringLiteral("/usr/bin/convert"));
    if (prog.isEmpty()) QSKIP("ImageMagick's convert is not installed");
    QProcess formate;
    formate.start(prog, {QStringLiteral("-list"), QStringLiteral("format")});
    formate.waitForFinished(60000);
    if (!formate.readAllStandardOutput().contains(" WMF"))
      QSKIP("ImageMagick reads no WMF here (its wmf coder, libmagickcore-6.q16-6-extra, is missing)");
    const QString ein = ordner_.filePath("raster.wmf"), aus = ordner_.filePath("raster.png");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, wmf_daten(bild_), meldung));
    QVERIFY2(lesen(prog, {QStringLiteral("-density"), QStringLiteral("96"), ein, aus}, meldung), qPrintable(meldung));
    const QImage img = QImage(aus).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.size(), QSize(600, 620));
    pruefe_raster(img, true);
  }

  // PS_SOLID 0, PS_DASH 1, PS_DOT 2 in the pen records of both formats.
  void stiftstile_nach_der_formatdefinition() {
    Bild b(600, 620);
    for (Stiftstil stil : {Stiftstil::durchgezogen, Stiftstil::gestrichelt, Stiftstil::gepunktet}) {
      Aufzeichnung a(b);
      a.stift_stil(stil);
      a.stift_farbe(farbe::silber);
      a.bewege(80, 100);
      a.linie(580, 100);
    }
    QList<quint16> wmf_stile;
    const QByteArray w = wmf_daten(b);
    for (int i = 22 + 18; i + 6 <= w.size();) {
      const int laenge = 2 * lang(w, i);
      if (wort(w, i + 4) == 0x02FA) wmf_stile.append(wort(w, i + 6));
      if (laenge <= 0) break;
      i += laenge;
    }
    QList<qint32> emf_stile;
    const QByteArray e = emf_daten(b);
    for (int i = 0; i + 8 <= e.size();) {
      const qint32 typ = lang(e, i), laenge = lang(e, i + 4);
      if (typ == 38) emf_stile.append(lang(e, i + 12));
      if (laenge <= 0) break;
      i += laenge;
    }
    for (int stil : {0, 1, 2}) {
      QVERIFY2(wmf_stile.contains(quint16(stil)), qPrintable(QString::number(stil)));
      QVERIFY2(emf_stile.contains(stil), qPrintable(QString::number(stil)));
    }
  }

  void schraffur_nach_der_formatdefinition() {
    // HS_FDIAGONAL (2) is the 45-degree downward hatch, HS_BDIAGONAL (3) the upward one
    const QByteArray w = wmf_daten(bild_);
    QList<QList<quint32>> pinsel;
    QList<quint16> rop2, hintergrund;
    QByteArray texte;
    for (int i = 22 + 18; i + 6 <= w.size();) {
      const int laenge = 2 * lang(w, i);
      const quint16 funktion = wort(w, i + 4);
      if (funktion == 0x02FC) pinsel.append({wort(w, i + 6), static_cast<quint32>(lang(w, i + 8)), wort(w, i + 12)});
      if (funktion == 0x0104) rop2.append(wort(w, i + 6));
      if (funktion == 0x0102) hintergrund.append(wort(w, i + 6));
      if (funktion == 0x0521) texte += w.mid(i + 8, wort(w, i + 6)) + '|';
      if (laenge <= 0) break;
      i += laenge;
    }
    QVERIFY(pinsel.contains(QList<quint32>{2, 0x008800, 2}));  // forward: dark green, falling
    QVERIFY(pinsel.contains(QList<quint32>{2, 0xFF0000, 3}));  // backward: blue (0x00BBGGRR), rising
    QVERIFY(rop2.contains(7));                                 // R2_XORPEN
    QVERIFY(hintergrund.contains(1) && hintergrund.contains(2));
    QVERIFY(
        texte.contains("Gr\xF6\xDF"
                       "e|"));

    // what Windows-1252 cannot hold becomes '?'
    Bild sonder(100, 100);
    {
      Aufzeichnung a(sonder);
      a.text(0, 0, QStringLiteral("€ \u2713 \U0001F600x"));
    }
    QVERIFY(wmf_daten(sonder).contains(QByteArray("\x80 ? ?x")));

    const QByteArray e = emf_daten(bild_);
    QList<QList<qint32>> epinsel;
    for (int i = 0; i + 8 <= e.size();) {
      const qint32 typ = lang(e, i), laenge = lang(e, i + 4);
      if (typ == 39) epinsel.append({lang(e, i + 12), lang(e, i + 16), lang(e, i + 20)});
      if (laenge <= 0) break;
      i += laenge;
    }
    QVERIFY(epinsel.contains(QList<qint32>{2, 0x008800, 2}));
    QVERIFY(epinsel.contains(QList<qint32>{2, 0xFF0000, 3}));
  }

  void emf_vom_unabhaengigen_leser() {
    const QString prog = programm(QStringLiteral("emf2svg-conv"));
    if (prog.isEmpty()) QSKIP("emf2svg-conv is not installed");
    const QString ein = ordner_.filePath("alle.emf"), aus = ordner_.filePath("alle_emf.svg");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, emf_daten(bild_), meldung));
    QVERIFY2(lesen(prog, {QStringLiteral("-i"), ein, QStringLiteral("-o"), aus}, meldung), qPrintable(meldung));
    const QString svg = QString::fromUtf8(inhalt(aus));
    QVERIFY2(svg.contains(QStringLiteral("[Aktualisieren!]")), qPrintable(svg.left(2000)));
    QVERIFY(svg.contains(QStringLiteral("[Größe]")));  // UTF-16 text
    QVERIFY(svg.contains(QStringLiteral("stroke=\"#880000\""), Qt::CaseInsensitive));
    QVERIFY(svg.contains(QStringLiteral("#008800"), Qt::CaseInsensitive));
    QVERIFY(svg.contains(QStringLiteral("font-family=\"Arial\"")));
    QVERIFY(svg.contains(QStringLiteral("font-weight=\"700\"")));
    QVERIFY(svg.contains(QStringLiteral("M 80.0000,540.0000 L 580.0000,540.0000")));  // the axis, in pixels
    QVERIFY(svg.contains(QStringLiteral("stroke-dasharray")));                        // the dotted line
    QVERIFY(svg.contains(QStringLiteral("width=\"600.0000\" height=\"620.0000\"")));
  }

  void weit_draussen_bleibt_die_richtung_erhalten() {
    // WMF holds 16-bit coordinates: a far end must be cut off, not clamped (that would turn the line)
    Bild b(600, 620);
    {
      Aufzeichnung a(b);
      a.bewege(80, 540);
      a.linie(580, -1000000);
      a.polygon({QPoint(80, 540), QPoint(1000000, -1000000), QPoint(80, -1000000)});
    }
    const QByteArray w = wmf_daten(b);
    QList<QPoint> wege, ecken;
    for (int i = 22 + 18; i + 6 <= w.size();) {
      const int laenge = 2 * lang(w, i);
      const quint16 funktion = wort(w, i + 4);
      auto k = [&](int o) { return static_cast<int>(static_cast<qint16>(wort(w, i + o))); };
      if (funktion == 0x0214 || funktion == 0x0213) wege.append(QPoint(k(8), k(6)));  // stored y, x
      if (funktion == 0x0324)
        for (int e = 0; e < k(6); ++e) ecken.append(QPoint(k(8 + 4 * e), k(10 + 4 * e)));
      if (laenge <= 0) break;
      i += laenge;
    }
    QCOMPARE(wege.size(), 2);
    QCOMPARE(wege[0], QPoint(80, 540));
    const QPoint ende = wege[1];
    QVERIFY(ende.y() <= -16000);
    const double x_bei_null = 80 + (ende.x() - 80) * (0.0 - 540) / (ende.y() - 540);
    QVERIFY2(std::abs(x_bei_null - (80 + 500.0 * 540 / 1000540)) < 0.5, qPrintable(QString::number(x_bei_null)));
    QVERIFY(ecken.contains(QPoint(80, 540)));
    const int i = static_cast<int>(ecken.indexOf(QPoint(80, 540)));
    const QPoint naechste = ecken[(i + 1) % ecken.size()];
    const double steigung = double(naechste.y() - 540) / (naechste.x() - 80);
    QVERIFY2(std::abs(steigung - (-1000540.0 / 999920)) < 1e-3, qPrintable(QString::number(steigung)));
  }

  // Every object is selected when used and deleted when replaced, and the WMF and the EMF of one
  // picture select the same pens, brushes and fonts in the same order.
  void objekte_gewaehlt_und_geloescht() {
    Bild b = alle_arten();
    {
      Aufzeichnung a(b);
      a.stift_breite(3);
      a.stift_farbe(farbe::blau);
      a.bewege(100, 600);
      a.linie(500, 600);
    }
    const Objektbuch w = wmf_objekte(wmf_daten(b)), e = emf_objekte(emf_daten(b));
    QVERIFY2(w.fehler.isEmpty(), qPrintable("WMF: " + w.fehler.join("; ")));
    QVERIFY2(e.fehler.isEmpty(), qPrintable("EMF: " + e.fehler.join("; ")));
    QVERIFY(w.angelegt >= 10);
    QCOMPARE(w.angelegt, e.angelegt);
    QCOMPARE(w.auswahl, e.auswahl);
    QCOMPARE(w.auswahl.first(), QStringLiteral("Stift 0 1 000000"));  // the start pen, black, width 1
  }

  // emf2svg honours a pen's width only in EXTCREATEPEN; the other readers take that record as well.
  void breite_stifte_in_jedem_leser() {
    Bild b(600, 620);
    {
      Aufzeichnung a(b);
      a.stift_breite(3);
      a.bewege(100, 300);
      a.linie(500, 300);
      a.stift_breite(1);
      a.bewege(100, 400);
      a.linie(500, 400);
    }
    const QByteArray d = emf_daten(b);
    QCOMPARE(emf_objekte(d).auswahl.filter("Stift").mid(0, 3),
             (QStringList{"Stift 0 1 000000", "Stift 0 3 000000", "Stift 0 1 000000"}));
    const QString prog = programm(QStringLiteral("emf2svg-conv"));
    if (prog.isEmpty()) QSKIP("emf2svg-conv is not installed");
    const QString ein = ordner_.filePath("breit.emf"), aus = ordner_.filePath("breit.svg");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, d, meldung));
    QVERIFY2(lesen(prog, {QStringLiteral("-i"), ein, QStringLiteral("-o"), aus}, meldung), qPrintable(meldung));
    const QString svg = QString::fromUtf8(inhalt(aus));
    QCOMPARE(svg_strichbreite(svg, QStringLiteral("M 100.0000,300.0000 L 500.0000,300.0000")), 3.0);
    QCOMPARE(svg_strichbreite(svg, QStringLiteral("M 100.0000,400.0000 L 500.0000,400.0000")), 1.0);
  }

  // A line of the clipboard's SVG covers whole pixels in an SVG renderer, the ones the raster replay
  // covers, instead of greying two half ones.
  void svg_linien_scharf_data() {
    QTest::addColumn<int>("breite");
    QTest::addColumn<bool>("waagrecht");
    QTest::newRow("1, waagrecht (Mengenachse)") << 1 << true;
    QTest::newRow("1, senkrecht (Preisachse)") << 1 << false;
    QTest::newRow("2, waagrecht") << 2 << true;
    QTest::newRow("2, senkrecht") << 2 << false;
    QTest::newRow("3, waagrecht (Fixpreis)") << 3 << true;
  }
  void svg_linien_scharf() {
    QFETCH(int, breite);
    QFETCH(bool, waagrecht);
    Bild b(600, 620);
    figurentest::weisse_seite(b);
    {
      Aufzeichnung a(b);
      a.stift_breite(breite);
      a.bewege(80, 540);
      a.linie(waagrecht ? 580 : 80, waagrecht ? 540 : 40);
    }
    const QString prog = programm(QStringLiteral("rsvg-convert"));
    if (prog.isEmpty()) QSKIP("rsvg-convert (librsvg2-bin) is not installed");
    const QString ein = ordner_.filePath("linie.svg"), aus = ordner_.filePath("linie.png");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, svg_daten(b), meldung));
    // the size given: Qt writes it in millimetres, 620 pixels rounded up to 164.042 mm
    QVERIFY2(lesen(prog, {"-w", "600", "-h", "620", "-o", aus, ein}, meldung), qPrintable(meldung));
    const QImage svg = QImage(aus).convertToFormat(QImage::Format_RGB32);
    const QImage raster = rendern(b, 601, 621);
    QCOMPARE(svg.size(), QSize(600, 620));
    auto quer = [&](const QImage& img) {
      QString profil;
      for (int d = -4; d <= 4; ++d) {
        const int g = qGray(waagrecht ? img.pixel(300, 540 + d) : img.pixel(80 + d, 300));
        profil += g < 64 ? '#' : g > 250 ? '.' : '~';  // black, white, grey
      }
      return profil;
    };
    QCOMPARE(quer(svg), quer(raster));
    QCOMPARE(quer(svg).count('#'), breite);
  }

  // Figures at the ends of the coordinate range give files that pass every structure check: the box of
  // an EMF text ends at the end of the range instead of wrapping round to its other end.
  void am_ende_des_zahlbereichs_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("Linie") << 0;
    QTest::newRow("Rechteck") << 1;
    QTest::newRow("Polygon") << 2;
    QTest::newRow("Text") << 3;
  }
  void am_ende_des_zahlbereichs() {
    QFETCH(int, art);
    constexpr int g = std::numeric_limits<int>::max();
    Bild b(600, 620);
    {
      Aufzeichnung a(b);
      a.stift_breite(3);
      switch (art) {
        case 0:
          a.bewege(-g, -g);
          a.linie(g, g);
          a.linie(-g, g);
          break;
        case 1: a.rechteck(-g, -g, g, g); break;
        case 2: a.polygon({QPoint(-g, -g), QPoint(g, -g), QPoint(g, g)}); break;
        default:
          a.text(g - 1, g - 1, QStringLiteral("Preis"));
          a.text(-g, -g, QStringLiteral("Menge"));
          break;
      }
    }
    QCOMPARE(metadatei::wmf_pruefen(wmf_daten(b)), QString());
    QCOMPARE(metadatei::emf_pruefen(emf_daten(b)), QString());
  }

  // A picture with nothing a metafile can hold (no figure at all, or only figures beyond the 16-bit
  // coordinates) still gives a WMF that libwmf opens, and its header names the largest record exactly.
  void wmf_ohne_sichtbare_figur_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("nichts gezeichnet") << 0;
    QTest::newRow("nur weit draußen") << 1;
    QTest::newRow("mit Figur") << 2;
  }
  void wmf_ohne_sichtbare_figur() {
    QFETCH(int, art);
    Bild b(600, 620);
    if (art > 0) {
      Aufzeichnung a(b);
      a.bewege(-100000, -100000);
      a.linie(-90000, -100000);
      if (art == 2) a.linie(300, 300);
    }
    const QByteArray d = wmf_daten(b);
    QCOMPARE(metadatei::wmf_pruefen(d), QString());
    const QString prog = programm(QStringLiteral("wmf2svg"));
    if (prog.isEmpty()) QSKIP("wmf2svg (libwmf-bin) is not installed");
    const QString ein = ordner_.filePath("leer.wmf"), aus = ordner_.filePath("leer.svg");
    QString meldung;
    QVERIFY(datei_schreiben_atomar(ein, d, meldung));
    QVERIFY2(lesen(prog, libwmf_schriften(ordner_) << QStringLiteral("-o") << aus << ein, meldung),
             qPrintable(meldung));
  }

  void leeres_bild_ergibt_gueltige_dateien() {
    const Bild leer;  // 0 x 0, no operations
    const QByteArray w = wmf_daten(leer), e = emf_daten(leer);
    QCOMPARE(static_cast<quint32>(lang(w, 0)), 0x9AC6CDD7u);
    QCOMPARE(wort(w, w.size() - 2), quint16{0});
    QCOMPARE(lang(e, 0), 1);
    QCOMPARE(lang(e, 48), e.size());
    QCOMPARE(lang(e, e.size() - 20), 14);  // EMR_EOF closes it
  }

  void svg_ist_lesbar() {
    const QByteArray d = svg_daten(bild_);
    QSvgRenderer leser(d);
    QVERIFY(leser.isValid());
    QCOMPARE(leser.viewBox(), QRect(0, 0, 600, 620));
    QVERIFY(d.contains("Aktualisieren!"));
  }
};

class BildDateiTest : public QObject {
  Q_OBJECT
  QTemporaryDir ordner_;

 private slots:
  void schreibt_und_ersetzt() {
    QVERIFY(QDir(ordner_.path()).mkdir("ersetzen"));
    const QString pfad = ordner_.filePath("ersetzen/bild.wmf");
    QString fehler;
    QVERIFY(datei_schreiben_atomar(pfad, "alt", fehler));
    QVERIFY(datei_schreiben_atomar(pfad, "neuer Inhalt", fehler));
    QCOMPARE(inhalt(pfad), QByteArray("neuer Inhalt"));
    QVERIFY(fehler.isEmpty());
    QCOMPARE(QDir(ordner_.filePath("ersetzen")).entryList(QDir::Files | QDir::Hidden), QStringList{"bild.wmf"});
  }

  void ordner_ist_eine_datei() {
    const QString datei = ordner_.filePath("keinordner");
    QString fehler;
    QVERIFY(datei_schreiben_atomar(datei, "x", fehler));
    const QString pfad = datei + "/bild.wmf";  // fails for root as well
    QVERIFY(!datei_schreiben_atomar(pfad, "y", fehler));
    QVERIFY2(fehler.contains(QDir::toNativeSeparators(pfad)), qPrintable(fehler));
    QVERIFY(fehler.startsWith(QStringLiteral("Die Datei »")));
    QVERIFY(fehler.contains(QStringLiteral("konnte nicht geschrieben werden: ")));
    QCOMPARE(inhalt(datei), QByteArray("x"));
  }

  void abbruch_beim_schreiben_laesst_die_alte_datei_unveraendert() {
    // the file size limit makes the write itself fail, for root too
    QVERIFY(QDir(ordner_.path()).mkdir("abbruch"));
    const QString pfad = ordner_.filePath("abbruch/gross.wmf");
    const QByteArray alt(3000, 'a');
    QString fehler;
    QVERIFY(datei_schreiben_atomar(pfad, alt, fehler));
    rlimit vorher{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &vorher) == 0);
    auto* alter_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit eng = vorher;
    eng.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &eng) == 0);
    const bool ok = datei_schreiben_atomar(pfad, QByteArray(1 << 20, 'b'), fehler);
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, alter_handler);
    QVERIFY(!ok);
    QVERIFY2(fehler.contains(QStringLiteral("gross.wmf")), qPrintable(fehler));
    QVERIFY2(fehler.contains(QStringLiteral("konnte nicht geschrieben werden: ")), qPrintable(fehler));
    QCOMPARE(inhalt(pfad), alt);
    QCOMPARE(QDir(ordner_.filePath("abbruch")).entryList(QDir::Files | QDir::Hidden), QStringList{"gross.wmf"});
  }
};

class BildZwischenablageTest : public QObject {
  Q_OBJECT
 private slots:
  void alle_formate_in_einem_zug() {
    const Bild b = alle_arten();
    QString fehler;
    QVERIFY(in_zwischenablage(b, fehler));
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    QVERIFY(m != nullptr);
    QCOMPARE(m->data(QStringLiteral("image/emf")), emf_daten(b));
    QCOMPARE(m->data(QStringLiteral("image/x-emf")), emf_daten(b));
    QVERIFY(m->data(QStringLiteral("image/svg+xml")).contains("<svg"));
    QVERIFY(m->hasImage());
    const QImage img = qvariant_cast<QImage>(m->imageData());
    QCOMPARE(img.size(), QSize(1200, 1240));
    // at a stretch of 2 the red marker (398..401) covers 796..803
    QCOMPARE(img.pixel(796, 796), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(803, 803), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(800, 800), qRgb(255, 255, 255));
    // tagged with its real resolution: the size of the EMF frame, 600 x 620 pixels at 96 per inch
    QVERIFY2(std::abs(img.width() / (img.dotsPerMeterX() / 100.0) - 15.875) < 0.01,
             qPrintable(QString::number(img.width() / (img.dotsPerMeterX() / 100.0))));
    QVERIFY2(std::abs(img.height() / (img.dotsPerMeterY() / 100.0) - 16.404) < 0.01,
             qPrintable(QString::number(img.height() / (img.dotsPerMeterY() / 100.0))));
    // the hatch at the picture's spacing: as many lines across the doubled rectangle as across the original
    const QImage einfach = rendern(b, 601, 621);
    auto linien = [](const QImage& bild, int y, int von, int bis) {
      int n = 0;
      for (int x = von; x < bis; ++x)
        n += bild.pixel(x, y) == qRgb(0, 136, 0) && bild.pixel(x - 1, y) != qRgb(0, 136, 0);
      return n;
    };
    const int original = linien(einfach, 380, 100, 180), doppelt = linien(img, 760, 200, 360);
    QVERIFY(original >= 8);
    QVERIFY2(std::abs(doppelt - original) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(doppelt).arg(original)));
  }
};

KALVO_TEST(BildMetadateiTest)
KALVO_TEST(BildDateiTest)
KALVO_TEST(BildZwischenablageTest)
#include "bild_export_test.moc"
