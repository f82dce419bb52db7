/*
 * Lays out exercise sheets and the main diagram's printout on A4 with QPainter. The page functions
 * put text and pictures on the page through one layout cursor that runs from the top downwards, so
 * the order of their calls is the order on paper. The same painting code serves a printer and a
 * PDF held in memory: the entry points set up the device, then hand it to the painting function,
 * whose false return is turned into an error message. The text helpers are shared with the
 * exercise window, so that screen and paper word a task alike.
 */
#include "uebung/blatt.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTabWidget>
#include <algorithm>
#include <functional>

#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "platform/dialoge.h"
#include "uebung/aufgabenbild.h"

namespace kalvo {

namespace {

QString q(const std::string& t) { return QString::fromStdString(t); }

QString zahl(extended wert) { return q(anzeige(wert)); }

// The sheets are laid out in millimetres of the page; the device's resolution turns them into its units.
class Satz {
 public:
  // Width and height are read once, so the page layout must be set before a Satz is made. At 150
  // dpi mm_ is 150 / 25.4, about 5.9 units per millimetre.
  Satz(QPainter& maler, const QPaintDevice& geraet)
      : maler_(maler), mm_(geraet.logicalDpiY() / 25.4), breite_(geraet.width()), hoehe_(geraet.height()) {}

  // Truncates to whole device units: at 150 dpi, 8 mm is 47.24 and gives 47.
  int mm(double wert) const { return static_cast<int>(wert * mm_); }
  int breite() const { return breite_; }
  int hoehe() const { return hoehe_; }
  int y() const { return y_; }
  void y_setzen(int y) { y_ = y; }
  void abstand(double millimeter) { y_ += mm(millimeter); }

  // The font stays in the painter until the next call, and absatz() both draws and measures with
  // it. Sizes are in points, which Qt scales by the device's resolution, so mm() is not needed
  // here.
  void schrift(double punkte, bool fett = false) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    maler_.setFont(f);
  }

  // A paragraph from the left margin (indented by `einzug` mm), wrapped at the right edge.
  void absatz(const QString& text, double einzug = 0) {
    const int links = mm(einzug);
    QRect belegt;
    maler_.drawText(QRect(links, y_, breite_ - links, hoehe_ - y_), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                    text, &belegt);
    // An empty text has no height of its own; the font's line height as a minimum still moves the
    // cursor one line. The metrics are taken for the painter's device, because screen metrics
    // would not match its resolution.
    y_ += std::max(belegt.height(), QFontMetrics(maler_.font(), maler_.device()).height());
  }

  // The picture keeps its aspect ratio inside the box, at its top left.
  void bild(const Bild& bild, int links, int oben, int max_breite, int max_hoehe) {
    // The tighter side decides the scale: a 400 x 500 picture in a 600 x 600 box gets min(1.5,
    // 1.2) = 1.2 and is drawn 480 x 600.
    const double mass = std::min(double(max_breite) / bild.breite(), double(max_hoehe) / bild.hoehe());
    const int w = static_cast<int>(bild.breite() * mass), h = static_cast<int>(bild.hoehe() * mass);
    // Replaying a picture may change pen, font or transformation; restoring them keeps the text
    // that follows as schrift() set it.
    maler_.save();
    abspielen(maler_, bild, Rechteck{links, oben, links + w, oben + h});
    maler_.restore();
    // The cursor is left alone, so a caller that goes on below the picture moves it by this
    // height, while one that writes beside the picture need not.
    letzte_hoehe_ = h;
  }
  int letzte_hoehe() const { return letzte_hoehe_; }

  // Ruled lines to write on, from the current position to `bis`.
  void linien(int bis, double abstand_mm) {
    maler_.save();
    // A pen of width 0 is cosmetic: one device pixel wide at whatever scale.
    maler_.setPen(QPen(QColor(170, 170, 170), 0));
    // The first line lies one spacing below the cursor, which leaves room to write above it. The
    // spacing must come to at least one device unit, or the loop would not advance.
    for (int y = y_ + mm(abstand_mm); y < bis; y += mm(abstand_mm)) maler_.drawLine(0, y, breite_, y);
    maler_.restore();
    y_ = bis;
  }

 private:
  QPainter& maler_;
  double mm_;
  int breite_, hoehe_;
  int y_ = 0;
  int letzte_hoehe_ = 0;
};

void kopf(Satz& s, const QString& titel, const QString& unterzeile) {
  s.schrift(18, true);
  s.absatz(titel);
  s.schrift(10);
  s.absatz(unterzeile);
  s.abstand(5);
}

QString unterzeile(const Aufgabe& auf) {
  return QStringLiteral("Kalvo · Übung · ") + q(thema_name(auf.thema)) + QStringLiteral(" · ") +
         q(stufe_name(auf.stufe));
}

void markt_und_angaben(Satz& s, const Aufgabe& auf) {
  s.schrift(12, true);
  s.absatz(QStringLiteral("Markt"));
  s.schrift(11);
  for (const QString& z : marktzeilen(auf)) s.absatz(z, 4);
  for (const std::string& z : auf.angaben) s.absatz(q(z), 4);
  s.abstand(4);
}

void aufgabenblatt(QPainter& maler, QPagedPaintDevice& geraet, const Aufgabe& auf) {
  Satz s(maler, geraet);
  kopf(s, aufgabentitel(auf), unterzeile(auf));
  markt_und_angaben(s, auf);
  s.schrift(12, true);
  s.absatz(QStringLiteral("Berechnen Sie:"));
  s.schrift(11);
  // Numbers the asked steps alone; intermediate steps are skipped without leaving a gap and
  // without giving a result away.
  int n = 0;
  for (const Loesungsschritt& l : auf.loesung)
    if (l.gefragt) {
      s.abstand(2);
      // Name and unit go in through one arg() call, which replaces both places in a single pass,
      // so a percent sign in the name cannot be taken for the unit's place.
      s.absatz(QStringLiteral("%1. %2 = ______________%3")
                   .arg(++n)
                   .arg(q(l.name), l.einheit.empty() ? "" : " " + q(l.einheit)),
               4);
    }
  s.abstand(5);
  s.schrift(12, true);
  s.absatz(QStringLiteral("Zeichnen Sie den Markt in das Diagramm ein:"));
  s.abstand(2);
  Bild bild = aufgabenbild_anlegen();
  aufgabenbild_zeichnen(bild, auf, Bildinhalt::achsen);
  // Keeps 30 mm free below the diagram for the side calculations. On a 267 mm high print area with
  // the cursor at 150 mm, 87 mm remain for the picture; at 200 mm it would be 37, and the minimum
  // of 60 mm applies instead.
  const int rest = s.hoehe() - s.y() - s.mm(30);
  s.bild(bild, 0, s.y(), std::min(s.mm(125), s.breite()), std::max(rest, s.mm(60)));
  // Moves on by the height really drawn, which is less than the box's when the width limits the
  // scale.
  s.y_setzen(s.y() + s.letzte_hoehe());
  s.abstand(3);
  s.schrift(11, true);
  s.absatz(QStringLiteral("Nebenrechnungen:"));
  s.linien(s.hoehe(), 8);
}

// Has a Satz of its own, so its cursor starts at the top of the new page. Unlike the task sheet it
// lists the intermediate steps too, marked as such.
void loesungsblatt(QPainter& maler, QPagedPaintDevice& geraet, const Aufgabe& auf) {
  Satz s(maler, geraet);
  kopf(s, QStringLiteral("Lösung zu ") + aufgabentitel(auf), unterzeile(auf));
  markt_und_angaben(s, auf);
  for (const Loesungsschritt& l : auf.loesung) {
    s.schrift(10, true);
    s.absatz(q(l.name) + (l.gefragt ? QString() : QStringLiteral(" (Zwischenschritt)")), 0);
    s.schrift(10);
    s.absatz(loesungszeile(l), 6);
    s.abstand(1);
  }
  s.abstand(3);
  Bild bild = aufgabenbild_anlegen();
  aufgabenbild_zeichnen(bild, auf, Bildinhalt::loesung);
  s.bild(bild, 0, s.y(), std::min(s.mm(125), s.breite()), std::max(s.hoehe() - s.y(), s.mm(50)));
}

void a4_einrichten(QPagedPaintDevice& geraet, QPageLayout::Orientation lage) {
  // The margins are taken off the area painted on: upright, 180 x 267 mm remain, with the origin
  // at its top left corner.
  geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), lage, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

// The printer as the print dialog starts with it: A4 portrait (landscape for the diagram). A printer that
// cannot be painted on is said in the stop message.
void drucken_lassen(const std::function<bool(QPrinter&)>& malen, QPageLayout::Orientation lage) {
  QPrinter drucker(QPrinter::HighResolution);
  // As for the PDF: Qt lays its hatch patterns out in device pixels.
  drucker.setResolution(150);
  // Set before the dialog opens, so these are its starting values; malen then paints with the
  // settings the printer has after the dialog.
  a4_einrichten(drucker, lage);
  if (dialoge().drucken(drucker) && !malen(drucker))
    dialoge().stopmeldung(QStringLiteral("Der Drucker kann nicht beschrieben werden."));
}

}  // namespace

QString aufgabentitel(const Aufgabe& auf) { return QStringLiteral("Aufgabe %1").arg(auf.nummer); }

QStringList marktzeilen(const Aufgabe& auf) {
  // The sign is turned because the text already holds the minus: d = -2 is shown as "- 2 · x", not
  // "- -2 · x". The third line shows d with its own sign.
  const QString d_betrag = zahl(-auf.d);
  return {QStringLiteral("Angebot: p = ") + zahl(auf.a) + QStringLiteral(" + ") + zahl(auf.b) + QStringLiteral(" · x"),
          QStringLiteral("Nachfrage: p = ") + zahl(auf.c) + QStringLiteral(" - ") + d_betrag + QStringLiteral(" · x"),
          QStringLiteral("a = %1   b = %2   c = %3   d = %4").arg(zahl(auf.a), zahl(auf.b), zahl(auf.c), zahl(auf.d))};
}

QString ergebnis_text(const Loesungsschritt& l) {
  return q(anzeige(l.wert, l.stellen)) + (l.einheit.empty() ? QString() : QStringLiteral(" ") + q(l.einheit));
}

QString loesungszeile(const Loesungsschritt& l) {
  return q(l.formel) + QStringLiteral(" = ") + q(l.eingesetzt) + QStringLiteral(" = ") + ergebnis_text(l);
}

bool blaetter_malen(QPagedPaintDevice& geraet, const Aufgabe& auf, bool mit_loesung) {
  QPainter maler;
  if (!maler.begin(&geraet)) return false;
  aufgabenblatt(maler, geraet, auf);
  if (mit_loesung) {
    // The page break comes between the two sheets and needs the painter still active. Without the
    // solution no break is made, so no blank page follows.
    geraet.newPage();
    loesungsblatt(maler, geraet, auf);
  }
  return maler.end();
}

QByteArray aufgabe_pdf(const Aufgabe& auf, bool mit_loesung) {
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in a block of its own, inside the lifetime of the buffer it writes to, and
    // is gone before the bytes are returned.
    QPdfWriter pdf(&puffer);
    // A coarse resolution keeps Qt's hatch patterns, which it lays out in device pixels, visible on paper.
    pdf.setResolution(150);
    pdf.setTitle(aufgabentitel(auf));
    pdf.setCreator(QStringLiteral("Kalvo"));
    a4_einrichten(pdf, QPageLayout::Portrait);
    // An empty array is the sign of failure that aufgabe_pdf_speichern() tests for, even if some
    // bytes were already written.
    if (!blaetter_malen(pdf, auf, mit_loesung)) return {};
  }
  return daten;
}

void aufgabe_drucken(const Aufgabe& auf, bool mit_loesung) {
  drucken_lassen([&](QPrinter& p) { return blaetter_malen(p, auf, mit_loesung); }, QPageLayout::Portrait);
}

void aufgabe_pdf_speichern(const Aufgabe& auf, bool mit_loesung) {
  Speicheroptionen optionen{QStringLiteral("Als PDF speichern"), QStringLiteral("PDF-Datei|*.pdf"),
                            QStringLiteral("pdf"), aufgabentitel(auf) + QStringLiteral(".pdf")};
  // Made first, so that a PDF that cannot be made never leaves an empty file behind.
  const QByteArray daten = aufgabe_pdf(auf, mit_loesung);
  if (daten.isEmpty()) {
    dialoge().stopmeldung(QStringLiteral("Das PDF kann nicht erzeugt werden."));
    return;
  }
  // The lambda holds a reference to the local bytes, so it must not be kept beyond this function.
  speichern_unter(optionen, [&daten](const QString&) { return daten; });
}

QStringList diagramm_ergebnisse() {
  QStringList zeilen{QStringLiteral("Angebot: p = a + b · x, a = ") + zahl(a) + QStringLiteral(", b = ") + zahl(b),
                     QStringLiteral("Nachfrage: p = c + d · x, c = ") + zahl(c) + QStringLiteral(", d = ") + zahl(d)};
  // Without the input window there is no current page, and the two market lines are the whole
  // result.
  if (Kalvo == nullptr) return zeilen;
  const TKalvo& k = *Kalvo;
  QWidget* seite = k.Werte->currentWidget();
  std::vector<QLabel*> labels;
  if (seite == k.ParSheet)
    labels = {k.Gleichgewichtsmenge, k.Gleichgewichtspreis};
  else if (seite == k.TabSheet2)
    labels = {k.LPeriode(), k.LMenge(), k.LPreis()};
  else if (seite == k.TabSheet3)
    labels = {k.kr_label(),       k.pr_label(),   k.steuerumsatz_label(), k.allverlust_label(),
              k.inzidenz_label(), k.krns_label(), k.prns_label()};
  else if (seite == k.Elastizitaet)
    labels = {k.Elast_label(), k.umsatz_label()};
  else if (seite == k.fixpr)
    labels = {k.aue_label()};
  // The empty entry becomes a blank row in the printout. The ampersand that marks a tab's shortcut
  // key is taken out.
  zeilen << QString() << QStringLiteral("Seite ") + k.Werte->tabText(k.Werte->currentIndex()).remove('&');
  if (seite == k.TabSheet3 || seite == k.fixpr) {
    // Which tax and fixed price the numbers belong to.
    if (seite == k.TabSheet3) zeilen << QStringLiteral("Steuersatz: ") + k.steuersatz_box()->text();
    if (seite == k.fixpr) zeilen << QStringLiteral("Fixpreis: ") + k.fixpreis_box()->text();
  }
  for (QLabel* l : labels)
    // The group's caption says what its labels are about; on paper each line says it itself.
    zeilen << (l->parentWidget() == k.GroupBox1() ? k.GroupBox1()->title() + QStringLiteral(": ") : QString()) +
                  l->text();
  return zeilen;
}

bool diagramm_malen(QPagedPaintDevice& geraet) {
  QPainter maler;
  if (!maler.begin(&geraet)) return false;
  Satz s(maler, geraet);
  kopf(s, QStringLiteral("Kalvo: Diagramm"), QStringLiteral("Kalvo (beta, Testversion)"));
  const int oben = s.y();
  // bild() does not move the cursor, so the results start level with the picture's top. Across 267
  // mm of landscape page the picture may take 160 mm; the text starts 8 mm further right and has
  // about 99 mm.
  s.bild(gezeigte_grafik(), 0, oben, s.breite() * 3 / 5, s.hoehe() - oben);
  const int rechts = s.breite() * 3 / 5 + s.mm(8);
  s.schrift(11);
  for (const QString& z : diagramm_ergebnisse()) {
    maler.drawText(QRect(rechts, s.y(), s.breite() - rechts, s.hoehe() - s.y()), Qt::TextWordWrap, z);
    s.abstand(6);
  }
  return maler.end();
}

void diagramm_drucken() {
  drucken_lassen([](QPrinter& p) { return diagramm_malen(p); }, QPageLayout::Landscape);
}

}  // namespace kalvo
