#include "platform/leinwand.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace kalvo {

namespace {

Rechteck zielrechteck(const QImage& bild) { return Rechteck{0, 0, bild.width(), bild.height()}; }

// Paints on the image's own pixels: with the ratio set, QPainter would scale by it.
template <class F> void auf_geraetepixeln(QImage& bild, F&& malen) {
  const qreal verhaeltnis = bild.devicePixelRatio();
  bild.setDevicePixelRatio(1.0);
  {
    QPainter maler(&bild);
    malen(maler);
  }
  bild.setDevicePixelRatio(verhaeltnis);
}

}  // namespace

Leinwand::Leinwand(const Bild& bild) : bild_(bild) {}

void Leinwand::nachziehen(QSize groesse) {
  if (voll_offen_) {
    // the put-off replay brings in the picture as it is now; only a new size needs a new stretch
    if (groesse != voll_groesse_) {
      gestreckt_ ? strecken(groesse) : spaeter_neu_abspielen(groesse);
    } else {
      voll_aufschieben(groesse);
    }
    return;
  }
  aufgeschoben_ = false;
  bis_nachziehen(groesse, bild_.anzahl());
}

void Leinwand::spaeter_nachziehen(QSize groesse) {
  if (voll_offen_) {
    nachziehen(groesse);
    return;
  }
  aufgeschoben_ = true;
  offen_generation_ = bild_.generation();
  offen_anzahl_ = bild_.anzahl();
  offen_groesse_ = groesse;
}

void Leinwand::neu_abspielen(QSize groesse) {
  // A full replay brings in whatever was put off.
  aufgeschoben_ = false;
  voll_offen_ = gestreckt_ = false;
  ueberlagert_.clear();
  bis_neu_abspielen(groesse, bild_.anzahl());
}

void Leinwand::strecken(QSize groesse) {
  const QSize pixel = geraetegroesse(groesse);
  if (grundbild_.isNull() || pixel.isEmpty()) {
    // nothing to stretch yet: the first look replays
    spaeter_neu_abspielen(groesse);
    return;
  }
  // Stretched from the replayed image, without the XOR layer: a replay covers it. Cursor lines laid
  // over the stretch are laid again over the exact replay (bild()).
  gezeigt_ = pixel == grundbild_.size() ? grundbild_
                                        : grundbild_.scaled(pixel, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  gezeigt_.setDevicePixelRatio(verhaeltnis_);
  decken();
  voll_aufschieben(groesse);
  gestreckt_ = true;
  ueberlagert_.clear();
}

void Leinwand::spaeter_neu_abspielen(QSize groesse) {
  voll_aufschieben(groesse);
  gestreckt_ = false;
  ueberlagert_.clear();
}

void Leinwand::voll_aufschieben(QSize groesse) {
  // A put-off show asked for earlier is part of the picture's present state.
  aufgeschoben_ = false;
  voll_offen_ = true;
  voll_groesse_ = groesse;
  voll_generation_ = bild_.generation();
  voll_anzahl_ = bild_.anzahl();
}

std::size_t Leinwand::gefragt(std::uint64_t generation, std::size_t anzahl) const {
  // Within one generation operations are only appended, so the state asked for is the first anzahl of
  // them; a picture started anew since has nothing older left to show.
  return bild_.generation() == generation ? std::min(anzahl, bild_.anzahl()) : bild_.anzahl();
}

void Leinwand::ueberlagern(const Bild& xor_bild) {
  if (gestreckt_) {
    ueberlagert_.push_back(xor_bild);
  } else {
    bild();
  }
  if (gezeigt_.isNull()) return;
  auf_geraetepixeln(gezeigt_, [&](QPainter& maler) { abspielen(maler, xor_bild, zielrechteck(gezeigt_)); });
}

void Leinwand::verhaeltnis_setzen(qreal verhaeltnis) {
  if (verhaeltnis <= 0 || verhaeltnis == verhaeltnis_) return;
  verhaeltnis_ = verhaeltnis;
  darstellung_neu_ = true;
}

void Leinwand::zoom_setzen(double zoom) {
  if (zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  darstellung_neu_ = true;
}

void Leinwand::deckbild_setzen(const Bild* deckbild) { deckbild_ = deckbild; }

QSize Leinwand::geraetegroesse(QSize groesse) const {
  return QSize(qCeil(groesse.width() * verhaeltnis_), qCeil(groesse.height() * verhaeltnis_));
}

Darstellung Leinwand::darstellung() const { return Darstellung{zoom_, verhaeltnis_}; }

void Leinwand::zeigen() {
  gezeigt_ = grundbild_;
  decken();
}

void Leinwand::decken() {
  if (deckbild_ == nullptr || deckbild_->anzahl() == 0 || gezeigt_.isNull()) return;
  auf_geraetepixeln(gezeigt_,
                    [&](QPainter& maler) { abspielen(maler, *deckbild_, zielrechteck(gezeigt_), darstellung()); });
}

const QImage& Leinwand::anzeige() { return gestreckt_ ? gezeigt_ : bild(); }

const QImage& Leinwand::bild() {
  if (voll_offen_) {
    voll_offen_ = gestreckt_ = false;
    bis_neu_abspielen(voll_groesse_, gefragt(voll_generation_, voll_anzahl_));
    if (!gezeigt_.isNull()) {
      for (const Bild& b : ueberlagert_)
        auf_geraetepixeln(gezeigt_, [&](QPainter& maler) { abspielen(maler, b, zielrechteck(gezeigt_)); });
    }
    ueberlagert_.clear();
  }
  if (aufgeschoben_) {
    aufgeschoben_ = false;
    bis_nachziehen(offen_groesse_, gefragt(offen_generation_, offen_anzahl_));
  }
  return gezeigt_;
}

bool Leinwand::aufgeschoben() const { return aufgeschoben_; }

bool Leinwand::gestreckt() const { return gestreckt_; }

void Leinwand::bis_nachziehen(QSize groesse, std::size_t bis) {
  // Dropping the shown image first lets the base image be painted in place instead of being copied;
  // the XOR layer goes with it, as the picture covers it.
  gezeigt_ = QImage();
  if (grundbild_.size() != geraetegroesse(groesse) || darstellung_neu_ || generation_ != bild_.generation() ||
      abgespielt_ > bis) {
    bis_neu_abspielen(groesse, bis);
    return;
  }
  if (abgespielt_ < bis && !grundbild_.isNull()) {
    auf_geraetepixeln(grundbild_, [&](QPainter& maler) {
      abspieler_.abspielen(maler, bild_, zielrechteck(grundbild_), abgespielt_, bis);
    });
  }
  abgespielt_ = bis;
  zeigen();
}

void Leinwand::bis_neu_abspielen(QSize groesse, std::size_t bis) {
  gezeigt_ = QImage();
  abspieler_.zuruecksetzen();
  abspieler_.darstellung_setzen(darstellung());
  darstellung_neu_ = false;
  const QSize pixel = geraetegroesse(groesse);
  if (pixel.isEmpty()) {
    grundbild_ = QImage();
  } else {
    if (grundbild_.size() != pixel) grundbild_ = QImage(pixel, QImage::Format_RGB32);
    grundbild_.setDevicePixelRatio(verhaeltnis_);
    grundbild_.fill(Qt::white);
    if (bis > 0) {
      auf_geraetepixeln(grundbild_, [&](QPainter& maler) {
        abspieler_.wiederholte_auslassend_abspielen(maler, bild_, zielrechteck(grundbild_), bis);
      });
    }
  }
  generation_ = bild_.generation();
  abgespielt_ = bis;
  zeigen();
}

}  // namespace kalvo
