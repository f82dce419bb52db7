// TDiagramm: the diagram window. It keeps the shown picture in a persistent image so that painting the
// widget only copies pixels; replaying `grafik` writes into that image, and only what was recorded since
// the last replay is replayed as long as neither the picture was started anew nor the size changed.
#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

#include "diagram/graf.h"
#include "platform/ereignis.h"
#include "platform/zahlanzeige.h"

namespace kalvo {

namespace {

Rechteck zielrechteck(const QImage& bild) { return Rechteck{0, 0, bild.width(), bild.height()}; }

Farbe als_farbe(const QColor& f) { return rgb(f.red(), f.green(), f.blue()); }

// The mouse counts only over the canvas, not over the status panel or outside a grabbed window.
bool ueber_leinwand(const QWidget& w, const QPoint& p) {
  return p.x() >= 0 && p.x() < w.width() && p.y() >= 0 && p.y() < w.height() - status_hoehe;
}

}  // namespace

TDiagramm::TDiagramm(QWidget* eltern) : QWidget(eltern), Statuszeile(new QLabel(this)) {
  setObjectName("Diagramm");
  setWindowTitle("Diagramm");
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  setCursor(Qt::CrossCursor);
  QFont schrift("Arial");
  schrift.setPixelSize(13);
  setFont(schrift);
  setMouseTracking(true);

  Statuszeile->setObjectName("Statuszeile");
  Statuszeile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Statuszeile->setAlignment(Qt::AlignCenter);
  Statuszeile->setText(QString());

  SaveDialog1 = grafik_speicheroptionen();

  resize(380, 379);
  Diagramm = this;
  FormCreate();
}

TDiagramm::~TDiagramm() {
  if (Diagramm == this) Diagramm = nullptr;
}

void TDiagramm::FormCreate() {
  grafik_rect = Rechteck{0, 0, bild_breite + 1, bild_hoehe + 1};
  Statuszeile->setFixedHeight(status_hoehe);
  Statuszeile->setGeometry(0, height() - status_hoehe, width(), status_hoehe);
  const Grundschrift schrift{font().family(), font().pixelSize(), als_farbe(palette().color(QPalette::WindowText))};
  grafik = Bild(bild_breite, bild_hoehe, schrift);
  cursor_grafik = Bild(bild_breite, bild_hoehe, schrift);
  gueltig_ = false;
}

void TDiagramm::FormPaint() {
  neu_abspielen();
  update();
}

void TDiagramm::FormResize() {
  Statuszeile->setGeometry(0, height() - status_hoehe, width(), status_hoehe);
  neu_abspielen();
  update();
}

void TDiagramm::FormMouseMove(int X, int Y) {
  const QString text = "Menge = " + zahl_anzeige(x_wert(X), x_stellen + 2) +
                       "    Preis= " + zahl_anzeige(p_wert(Y), p_stellen + 2);
  Statuszeile->setText(text);
}

void TDiagramm::FormMouseDown(Qt::MouseButton knopf, int X, int Y) { emit mausgedrueckt(knopf, X, Y); }

const QImage& TDiagramm::leinwand() const {
  // Catching up changes no state anyone has seen: the canvas is what the last bild_nachziehen() asked for.
  const_cast<TDiagramm*>(this)->nachholen();
  return leinwand_;
}

void TDiagramm::bild_nachziehen() {
  if (!isVisible()) {
    // Nobody sees a hidden canvas, and at start-up the tiling resizes it before it is first shown,
    // which replays it anyway: the state asked for is kept and brought in when the canvas is painted
    // or looked at.
    nachholen_offen_ = true;
    offen_generation_ = grafik.generation();
    offen_anzahl_ = grafik.anzahl();
    return;
  }
  nachholen_offen_ = false;
  nachziehen(grafik.anzahl());
  update();
}

void TDiagramm::nachholen() {
  if (!nachholen_offen_) return;
  nachholen_offen_ = false;
  // Within one generation operations are only appended, so the state asked for is the first
  // offen_anzahl_ of them; a picture started anew since has nothing older left to show.
  nachziehen(grafik.generation() == offen_generation_ ? std::min(offen_anzahl_, grafik.anzahl())
                                                       : grafik.anzahl());
}

void TDiagramm::nachziehen(std::size_t bis) {
  const QSize soll(width(), std::max(height() - status_hoehe, 0));
  // Dropping the shown image first lets the base image be painted in place instead of being copied;
  // the cursor lines on the shown image go with it, as the picture covers them.
  leinwand_ = QImage();
  if (!gueltig_ || grundbild_.size() != soll || generation_ != grafik.generation() || abgespielt_ > bis) {
    neu_abspielen(bis);
  } else {
    if (abgespielt_ < bis && !grundbild_.isNull()) {
      QPainter maler(&grundbild_);
      abspieler_.abspielen(maler, grafik, zielrechteck(grundbild_), abgespielt_, bis);
    }
    abgespielt_ = bis;
    leinwand_ = grundbild_;
  }
}

void TDiagramm::neu_abspielen() { neu_abspielen(grafik.anzahl()); }

void TDiagramm::neu_abspielen(std::size_t bis) {
  // A full replay brings in whatever was put off.
  nachholen_offen_ = false;
  const QSize soll(width(), std::max(height() - status_hoehe, 0));
  leinwand_ = QImage();
  abspieler_.zuruecksetzen();
  if (soll.isEmpty()) {
    grundbild_ = QImage();
  } else {
    if (grundbild_.size() != soll) grundbild_ = QImage(soll, QImage::Format_RGB32);
    grundbild_.fill(Qt::white);
    if (bis > 0) {
      QPainter maler(&grundbild_);
      abspieler_.abspielen(maler, grafik, zielrechteck(grundbild_), 0, bis);
    }
  }
  generation_ = grafik.generation();
  abgespielt_ = bis;
  gueltig_ = true;
  leinwand_ = grundbild_;
}

void TDiagramm::praesentation_setzen(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  FormPaint();
}

double TDiagramm::praesentation() const { return zoom_; }

void TDiagramm::beschriftung_setzen(bool an) {
  if (an == beschriftung_) return;
  beschriftung_ = an;
  FormPaint();
}

bool TDiagramm::beschriftung() const { return beschriftung_; }

void TDiagramm::cursor_auftragen() {
  nachholen();
  if (leinwand_.isNull()) return;
  {
    QPainter maler(&leinwand_);
    abspielen(maler, cursor_grafik, zielrechteck(leinwand_));
  }
  update();
}

void TDiagramm::paintEvent(QPaintEvent* e) {
  const QRect r = e->rect();
  if (nachholen_offen_) {
    nachholen();
    if (!r.contains(leinwand_.rect())) update();  // the rest of the canvas changed as well
  }
  QPainter maler(this);
  if (!leinwand_.isNull()) maler.drawImage(r.topLeft(), leinwand_, r);
  const QRect bedeckt = leinwand_.rect();
  if (!bedeckt.contains(r)) {
    // Parts the canvas does not reach (a size change not yet replayed) stay white.
    const QRegion rest = QRegion(r) - QRegion(bedeckt);
    for (const QRect& teil : rest) maler.fillRect(teil, Qt::white);
  }
}

void TDiagramm::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  geschuetzt([this] { FormResize(); });
}

void TDiagramm::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!ueber_leinwand(*this, p)) return;
  geschuetzt([this, p] { FormMouseMove(p.x(), p.y()); });
}

void TDiagramm::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!ueber_leinwand(*this, p)) return;
  const Qt::MouseButton knopf = e->button();
  geschuetzt([this, knopf, p] { FormMouseDown(knopf, p.x(), p.y()); });
}

}  // namespace kalvo
