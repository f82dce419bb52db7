#include "platform/leinwand.h"

#include <QPainter>
#include <algorithm>

namespace kalvo {

namespace {
Rechteck zielrechteck(const QImage& bild) { return Rechteck{0, 0, bild.width(), bild.height()}; }
}  // namespace

Leinwand::Leinwand(const Bild& bild) : bild_(bild) {}

void Leinwand::nachziehen(QSize groesse) {
  aufgeschoben_ = false;
  bis_nachziehen(groesse, bild_.anzahl());
}

void Leinwand::spaeter_nachziehen(QSize groesse) {
  aufgeschoben_ = true;
  offen_generation_ = bild_.generation();
  offen_anzahl_ = bild_.anzahl();
  offen_groesse_ = groesse;
}

void Leinwand::neu_abspielen(QSize groesse) {
  // A full replay brings in whatever was put off.
  aufgeschoben_ = false;
  bis_neu_abspielen(groesse, bild_.anzahl());
}

void Leinwand::ueberlagern(const Bild& xor_bild) {
  bild();
  if (gezeigt_.isNull()) return;
  QPainter maler(&gezeigt_);
  abspielen(maler, xor_bild, zielrechteck(gezeigt_));
}

const QImage& Leinwand::bild() {
  if (aufgeschoben_) {
    aufgeschoben_ = false;
    // Within one generation operations are only appended, so the state asked for is the first
    // offen_anzahl_ of them; a picture started anew since has nothing older left to show.
    bis_nachziehen(offen_groesse_, bild_.generation() == offen_generation_ ? std::min(offen_anzahl_, bild_.anzahl())
                                                                          : bild_.anzahl());
  }
  return gezeigt_;
}

bool Leinwand::aufgeschoben() const { return aufgeschoben_; }

void Leinwand::bis_nachziehen(QSize groesse, std::size_t bis) {
  // Dropping the shown image first lets the base image be painted in place instead of being copied;
  // the XOR layer goes with it, as the picture covers it.
  gezeigt_ = QImage();
  if (grundbild_.size() != groesse || generation_ != bild_.generation() || abgespielt_ > bis) {
    bis_neu_abspielen(groesse, bis);
    return;
  }
  if (abgespielt_ < bis && !grundbild_.isNull()) {
    QPainter maler(&grundbild_);
    abspieler_.abspielen(maler, bild_, zielrechteck(grundbild_), abgespielt_, bis);
  }
  abgespielt_ = bis;
  gezeigt_ = grundbild_;
}

void Leinwand::bis_neu_abspielen(QSize groesse, std::size_t bis) {
  gezeigt_ = QImage();
  abspieler_.zuruecksetzen();
  if (groesse.isEmpty()) {
    grundbild_ = QImage();
  } else {
    if (grundbild_.size() != groesse) grundbild_ = QImage(groesse, QImage::Format_RGB32);
    grundbild_.fill(Qt::white);
    if (bis > 0) {
      QPainter maler(&grundbild_);
      abspieler_.abspielen(maler, bild_, zielrechteck(grundbild_), 0, bis);
    }
  }
  generation_ = bild_.generation();
  abgespielt_ = bis;
  gezeigt_ = grundbild_;
}

}  // namespace kalvo
