// TDiagramm: the diagram window. It shows `grafik` on its canvas (Leinwand), which keeps the replayed
// picture, and passes on the mouse over it.
#include <QColor>
#include <QFont>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

#include "diagram/graf.h"

#include "diagram/beschriftung.h"
#include "platform/ereignis.h"
#include "platform/zahlanzeige.h"

namespace kalvo {

namespace {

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
  // Focus by click and Tab, so that the keyboard cross-hair can be used without a mouse.
  setFocusPolicy(Qt::StrongFocus);

  Statuszeile->setObjectName("Statuszeile");
  Statuszeile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Statuszeile->setAlignment(Qt::AlignCenter);
  Statuszeile->setText(QString());

  SaveDialog1 = grafik_speicheroptionen();

  // The exact replay after a resize or a refresh runs off this thread while the stretched canvas is shown,
  // each resize event's replay stopping the one before; it shows when it is in.
  leinwand_.im_hintergrund_abspielen([this] { update(); });
  // Where none could be started: resize events come every few milliseconds while the edge is dragged;
  // the replay follows the last.
  genau_.setSingleShot(true);
  genau_.setInterval(120);
  verbinden(&genau_, &QTimer::timeout, this, [this] {
    leinwand_.bild();
    update();
  });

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
}

void TDiagramm::FormPaint() { spaeter_genau(false); }

void TDiagramm::FormResize() {
  Statuszeile->setGeometry(0, height() - status_hoehe, width(), status_hoehe);
  spaeter_genau(true);
}

void TDiagramm::spaeter_genau(bool groesse) {
  ansicht_vorbereiten();
  if (isVisible()) {
    // While the edge is dragged every step shows the stretch; a change that comes once may replay at once.
    if (groesse)
      leinwand_.strecken(leinwandgroesse());
    else
      leinwand_.auffrischen(leinwandgroesse());
    if (leinwand_.im_hintergrund() || !leinwand_.gestreckt())
      genau_.stop();
    else
      genau_.start();
  } else {
    // nobody sees the stretch; the first paint or look replays
    leinwand_.spaeter_neu_abspielen(leinwandgroesse());
  }
  update();
}

void TDiagramm::FormMouseMove(int X, int Y) {
  const QString text = "Menge = " + zahl_anzeige(x_wert(X), x_stellen + 2) +
                       "    Preis= " + zahl_anzeige(p_wert(Y), p_stellen + 2);
  Statuszeile->setText(text);
}

void TDiagramm::FormMouseDown(Qt::MouseButton knopf, int X, int Y) { emit mausgedrueckt(knopf, X, Y); }

QSize TDiagramm::leinwandgroesse() const { return QSize(width(), std::max(height() - status_hoehe, 0)); }

const QImage& TDiagramm::leinwand() { return leinwand_.bild(); }

void TDiagramm::ansicht_vorbereiten() {
  leinwand_.verhaeltnis_setzen(devicePixelRatioF());
  leinwand_.zoom_setzen(zoom_);
  if (beschriftung_) deckbild_ = beschriftungsbild(zoom_);
  leinwand_.deckbild_setzen(beschriftung_ ? &deckbild_ : nullptr);
}

void TDiagramm::bild_nachziehen() {
  ansicht_vorbereiten();
  if (!isVisible()) {
    // Nobody sees a hidden canvas, and at start-up the tiling resizes it before it is first shown,
    // which replays it anyway.
    leinwand_.spaeter_nachziehen(leinwandgroesse());
    return;
  }
  leinwand_.nachziehen(leinwandgroesse());
  update();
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

Darstellung TDiagramm::darstellung() const { return leinwand_.darstellung(); }

bool TDiagramm::gestreckt() const { return leinwand_.gestreckt(); }

void TDiagramm::cursor_auftragen() {
  leinwand_.ueberlagern(cursor_grafik);
  update();
}

void TDiagramm::paintEvent(QPaintEvent* e) {
  const QRect r = e->rect();
  const bool aufgeschoben = leinwand_.aufgeschoben();
  if (!aufgeschoben && !leinwand_.anzeige().isNull() && leinwand_.anzeige().devicePixelRatio() != devicePixelRatioF()) {
    // Moved to a screen of another ratio: replayed at the new resolution.
    FormPaint();
    return;
  }
  const QImage& bild = leinwand_.anzeige();
  const QRect bedeckt(QPoint(0, 0), bild.deviceIndependentSize().toSize());
  if (aufgeschoben && !r.contains(bedeckt)) update();  // the rest of the canvas changed as well
  QPainter maler(this);
  if (!bild.isNull()) {
    // The image's own pixels one to one onto the screen's.
    const qreal v = bild.devicePixelRatio();
    maler.drawImage(QRectF(r), bild, QRectF(r.x() * v, r.y() * v, r.width() * v, r.height() * v));
  }
  if (fadenkreuz_sichtbar()) {
    // XOR over the copied canvas, like the cursor line: visible on white and on black alike.
    maler.save();
    maler.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    maler.setPen(QPen(QColor(255, 255, 0), 1));
    const QRect k = fadenkreuz_rechteck();
    maler.drawLine(k.left(), fadenkreuz_.y(), k.right(), fadenkreuz_.y());
    maler.drawLine(fadenkreuz_.x(), k.top(), fadenkreuz_.x(), fadenkreuz_.y() - 1);
    maler.drawLine(fadenkreuz_.x(), fadenkreuz_.y() + 1, fadenkreuz_.x(), k.bottom());
    maler.restore();
  }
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
  // The keys go on from where the mouse was; the cross-hair shows again with the next key.
  if (fadenkreuz_an_) update(fadenkreuz_rechteck());
  fadenkreuz_ = p;
  fadenkreuz_an_ = false;
  geschuetzt([this, p] { FormMouseMove(p.x(), p.y()); });
}

void TDiagramm::keyPressEvent(QKeyEvent* e) {
  const int schritt = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
  switch (e->key()) {
    case Qt::Key_Left: fadenkreuz_bewegen(-schritt, 0); break;
    case Qt::Key_Right: fadenkreuz_bewegen(schritt, 0); break;
    case Qt::Key_Up: fadenkreuz_bewegen(0, -schritt); break;
    case Qt::Key_Down: fadenkreuz_bewegen(0, schritt); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (!fadenkreuz_an_) fadenkreuz_bewegen(0, 0);
      const QPoint p = fadenkreuz_;
      geschuetzt([this, p] { FormMouseDown(Qt::LeftButton, p.x(), p.y()); });
      break;
    }
    default: QWidget::keyPressEvent(e); return;
  }
  e->accept();
}

// Within the canvas; the first move starts from its middle (or from where the mouse last was).
void TDiagramm::fadenkreuz_bewegen(int dx, int dy) {
  const QSize g = leinwandgroesse();
  if (g.isEmpty()) return;
  if (fadenkreuz_.x() < 0) fadenkreuz_ = QPoint(g.width() / 2, g.height() / 2);
  update(fadenkreuz_rechteck());
  fadenkreuz_ = QPoint(std::clamp(fadenkreuz_.x() + dx, 0, g.width() - 1),
                       std::clamp(fadenkreuz_.y() + dy, 0, g.height() - 1));
  fadenkreuz_an_ = true;
  update(fadenkreuz_rechteck());
  const QPoint p = fadenkreuz_;
  geschuetzt([this, p] { FormMouseMove(p.x(), p.y()); });
}

QRect TDiagramm::fadenkreuz_rechteck() const {
  constexpr int arm = 8;
  return QRect(fadenkreuz_ - QPoint(arm, arm), QSize(2 * arm + 1, 2 * arm + 1)) &
         QRect(QPoint(0, 0), leinwandgroesse());
}

QPoint TDiagramm::fadenkreuz() const { return fadenkreuz_; }

bool TDiagramm::fadenkreuz_sichtbar() const { return fadenkreuz_an_ && hasFocus(); }

void TDiagramm::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (fadenkreuz_an_) update(fadenkreuz_rechteck());
}

void TDiagramm::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (fadenkreuz_an_) update(fadenkreuz_rechteck());
}

void TDiagramm::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!ueber_leinwand(*this, p)) return;
  const Qt::MouseButton knopf = e->button();
  geschuetzt([this, knopf, p] { FormMouseDown(knopf, p.x(), p.y()); });
}

}  // namespace kalvo
