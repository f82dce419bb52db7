#include "platform/leinwand.h"

#include <QObject>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kalvo {

namespace {

Rechteck zielrechteck(const QImage& bild) { return Rechteck{0, 0, bild.width(), bild.height()}; }

// Paints on the image's own pixels: with the ratio set, QPainter would scale by it.
template <class F>
void auf_geraetepixeln(QImage& bild, F&& malen) {
  const qreal verhaeltnis = bild.devicePixelRatio();
  bild.setDevicePixelRatio(1.0);
  {
    QPainter maler(&bild);
    malen(maler);
  }
  bild.setDevicePixelRatio(verhaeltnis);
}

// Replayed once more, it gives back every pixel it changed: XOR lines only, which stay aliased.
bool umkehrbar(const Bild& xor_bild) {
  bool ja = true;
  Durchlauf durchlauf;
  durchlauf.laufen(xor_bild, 0, xor_bild.anzahl(), [&](const Zeichnung& z, const Zeichenstand& s) {
    ja = ja && z.art == Zeichnung::Art::linie && s.stiftmodus == Stiftmodus::xor_modus;
  });
  return ja;
}

bool achsparallel(const Bild& xor_bild) {
  bool ja = true;
  Durchlauf durchlauf;
  durchlauf.laufen(xor_bild, 0, xor_bild.anzahl(), [&](const Zeichnung& z, const Zeichenstand&) {
    ja = ja && z.art == Zeichnung::Art::linie && (z.x1 == z.x2 || z.y1 == z.y2);
  });
  return ja;
}

// Qt blends more than 95 spans at a time in its thread pool. The XOR pen has no fast path: an upright line
// is one span per row, and handing them over costs more than XORing the pixels. Clipped to bands of 64
// rows, each band is blended on this thread. The clip leaves upright and level lines pixel for pixel as
// they are; a slanted line would start a pixel off at a band's edge, so it is drawn whole.
constexpr int xor_band = 64;

void xor_spielen(QImage& bild, const Bild& xor_bild) {
  const bool in_baendern = achsparallel(xor_bild);
  auf_geraetepixeln(bild, [&](QPainter& maler) {
    const Rechteck ziel = zielrechteck(bild);
    if (!in_baendern) {
      abspielen(maler, xor_bild, ziel);
      return;
    }
    for (int y = 0; y < bild.height(); y += xor_band) {
      maler.setClipRect(0, y, bild.width(), xor_band);
      abspielen(maler, xor_bild, ziel);
    }
  });
}

// More lines on the base image make each replay take them off first; beyond this many the shown image
// becomes a copy of its own once.
constexpr std::size_t xor_im_grundbild_hoechstens = 32;

// A picture of at most this many operations (the default diagram has about a hundred) replays in a few
// milliseconds even when all are large hatched figures: sooner than handing it to the thread and back.
constexpr std::size_t sofort_hoechstens = 256;

}  // namespace

// One thread and at most one replay waiting for it: a newer one replaces it and stops the one running,
// so that a drag of the window's edge never queues up replays. The result goes to the user-interface
// thread through a queued call on `empfaenger`, which lives there.
struct Leinwand::Hintergrund {
  struct Auftrag {
    std::uint64_t nummer;
    Bild bild;  // copies: the pictures go on changing on the user-interface thread
    std::optional<Bild> deckbild;
    std::size_t bis;
    QSize pixel;
    Darstellung darstellung;  // its text factor chosen here
  };
  struct Ergebnis {
    std::uint64_t nummer;
    std::uint64_t generation;
    std::size_t bis;
    Darstellung darstellung;
    QImage grundbild;
  };

  explicit Hintergrund(std::function<void()> melden) : melden_(std::move(melden)) {}
  ~Hintergrund() {
    if (!faden_.joinable()) return;
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      ende_ = true;
      abbrechen_ = true;
    }
    bedingung_.notify_all();
    faden_.join();
  }

  void stellen(Auftrag auftrag) {
    {
      std::lock_guard<std::mutex> sperre(mutex_);
      auftrag_ = std::move(auftrag);
      ergebnis_.reset();
      abbrechen_ = true;
    }
    // Started with its first replay: the start-up shows its picture without one, and a thread made
    // there only costs the first frame its creation.
    if (!faden_.joinable()) faden_ = std::thread([this] { arbeiten(); });
    bedingung_.notify_all();
  }

  void abbrechen() {
    std::lock_guard<std::mutex> sperre(mutex_);
    auftrag_.reset();
    ergebnis_.reset();
    abbrechen_ = true;
  }

  // An image that went out of use, to replay into next time instead of new memory.
  void zurueckgeben(QImage bild) {
    std::lock_guard<std::mutex> sperre(mutex_);
    vorrat_ = std::move(bild);
  }

  // The result of replay `nummer` once it is there (warten) or if it is there already.
  std::optional<Ergebnis> abholen(std::uint64_t nummer, bool warten) {
    std::unique_lock<std::mutex> sperre(mutex_);
    const auto da = [&] { return ergebnis_ && ergebnis_->nummer == nummer; };
    if (warten) bedingung_.wait(sperre, da);
    if (!da()) return std::nullopt;
    std::optional<Ergebnis> e = std::move(ergebnis_);
    ergebnis_.reset();
    return e;
  }

 private:
  void arbeiten() {
    // The thread's own, made and gone on it with its fonts; its mask is kept from one replay to the next.
    Abspieler abspieler;
    abspieler.abbruch_setzen(&abbrechen_);
    for (;;) {
      std::optional<Auftrag> a;
      {
        std::unique_lock<std::mutex> sperre(mutex_);
        bedingung_.wait(sperre, [&] { return ende_ || auftrag_; });
        if (ende_) return;
        a = std::move(auftrag_);
        auftrag_.reset();
        // set again by whatever makes this one stale
        abbrechen_ = false;
      }
      QImage bild;
      {
        std::lock_guard<std::mutex> sperre(mutex_);
        if (vorrat_.size() == a->pixel) bild = std::move(vorrat_);
        vorrat_ = QImage();
      }
      if (bild.isNull()) bild = QImage(a->pixel, QImage::Format_RGB32);
      bild.setDevicePixelRatio(a->darstellung.geraet);
      bild.fill(Qt::white);
      if (a->darstellung.zoom > 1.0) {
        a->darstellung.schrift = Abspieler::schriftzoom(a->bild, a->bis, a->deckbild ? &*a->deckbild : nullptr,
                                                        Rechteck{0, 0, a->pixel.width(), a->pixel.height()},
                                                        a->darstellung);
      }
      abspieler.darstellung_setzen(a->darstellung);
      if (a->bis > 0) {
        auf_geraetepixeln(bild, [&](QPainter& maler) {
          abspieler.wiederholte_auslassend_abspielen(maler, a->bild, zielrechteck(bild), a->bis);
        });
      }
      {
        std::lock_guard<std::mutex> sperre(mutex_);
        if (abbrechen_) continue;
        ergebnis_ = Ergebnis{a->nummer, a->bild.generation(), a->bis, a->darstellung, std::move(bild)};
      }
      bedingung_.notify_all();
      QMetaObject::invokeMethod(
          &empfaenger_, [this] { melden_(); }, Qt::QueuedConnection);
    }
  }

  std::function<void()> melden_;
  QObject empfaenger_;
  QImage vorrat_;  // an image out of use, of the last size
  std::mutex mutex_;
  std::condition_variable bedingung_;  // a replay to do or the end (for the thread), a result (for abholen)
  std::optional<Auftrag> auftrag_;
  std::optional<Ergebnis> ergebnis_;
  std::atomic<bool> abbrechen_ = false;  // the running replay is stale
  bool ende_ = false;
  std::thread faden_;  // started with the first replay
};

Leinwand::Leinwand(const Bild& bild) : bild_(bild) {}

Leinwand::~Leinwand() = default;

void Leinwand::im_hintergrund_abspielen(std::function<void()> fertig) {
  fertig_ = std::move(fertig);
  if (!hintergrund_)
    hintergrund_ = std::make_unique<Hintergrund>([this] {
      if (hintergrund_uebernehmen(false) && fertig_) fertig_();
    });
}

bool Leinwand::im_hintergrund() const { return auftrag_ != 0; }

void Leinwand::hintergrund_starten() {
  const QSize pixel = geraetegroesse(voll_groesse_);
  if (!hintergrund_ || pixel.isEmpty()) {
    hintergrund_abbrechen();
    return;
  }
  static std::uint64_t auftraege = 0;
  auftrag_ = ++auftraege;
  const std::size_t bis = gefragt(voll_generation_, voll_anzahl_);
  std::optional<Bild> deckbild;
  if (deckbild_ != nullptr) deckbild = *deckbild_;
  hintergrund_->stellen(
      Hintergrund::Auftrag{auftrag_, bild_, std::move(deckbild), bis, pixel, Darstellung{zoom_, verhaeltnis_, 0}});
}

void Leinwand::hintergrund_abbrechen() {
  if (auftrag_ == 0) return;
  auftrag_ = 0;
  hintergrund_->abbrechen();
}

// Swaps in the replay the stretched image waits for, if it still shows what is asked for now; a stale
// one starts a new replay instead.
bool Leinwand::hintergrund_uebernehmen(bool warten) {
  if (auftrag_ == 0 || !voll_offen_ || !gestreckt_) return false;
  std::optional<Hintergrund::Ergebnis> e = hintergrund_->abholen(auftrag_, warten);
  if (!e) return false;
  auftrag_ = 0;
  if (e->generation != bild_.generation() || e->bis > gefragt(voll_generation_, voll_anzahl_) ||
      e->grundbild.size() != geraetegroesse(voll_groesse_) || e->darstellung.geraet != verhaeltnis_ ||
      e->darstellung.zoom != zoom_) {
    hintergrund_starten();
    return false;
  }
  gezeigt_ = QImage();
  im_grundbild_.clear();  // drawn on the image that goes
  hintergrund_->zurueckgeben(std::exchange(grundbild_, std::move(e->grundbild)));
  generation_ = e->generation;
  abgespielt_ = e->bis;
  schrift_ = e->darstellung.schrift;
  darstellung_neu_ = false;
  abspieler_.darstellung_setzen(darstellung());
  abspieler_.vorspulen(bild_, abgespielt_);
  voll_offen_ = gestreckt_ = false;
  // what was recorded meanwhile, as a show draws it
  bis_nachziehen(voll_groesse_, gefragt(voll_generation_, voll_anzahl_));
  for (const Bild& b : ueberlagert_) xor_legen(b);
  ueberlagert_.clear();
  return true;
}

void Leinwand::nachziehen(QSize groesse) {
  if (voll_offen_) {
    // the put-off replay brings in the picture as it is now; only a new size needs a new stretch
    if (groesse != voll_groesse_) {
      gestreckt_ ? strecken(groesse) : spaeter_neu_abspielen(groesse);
    } else {
      // A show covers the XOR layer: the lines laid over the stretch come off it, XORed once more, and
      // are not laid again over the exact replay.
      for (auto b = ueberlagert_.rbegin(); b != ueberlagert_.rend(); ++b) xor_legen(*b);
      ueberlagert_.clear();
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
  hintergrund_abbrechen();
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
  xor_abnehmen();
  // Stretched from the replayed image, without the XOR layer: a replay covers it. Cursor lines laid
  // over the stretch are laid again over the exact replay (bild()).
  gezeigt_ = pixel == grundbild_.size() ? grundbild_
                                        : grundbild_.scaled(pixel, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  gezeigt_.setDevicePixelRatio(verhaeltnis_);
  decken();
  voll_aufschieben(groesse);
  gestreckt_ = true;
  ueberlagert_.clear();
  hintergrund_starten();
}

void Leinwand::auffrischen(QSize groesse) {
  if (hintergrund_ && bild_.anzahl() <= sofort_hoechstens && !geraetegroesse(groesse).isEmpty()) {
    neu_abspielen(groesse);
    return;
  }
  strecken(groesse);
}

void Leinwand::spaeter_neu_abspielen(QSize groesse) {
  hintergrund_abbrechen();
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
  xor_legen(xor_bild);
}

void Leinwand::xor_legen(const Bild& xor_bild) {
  if (gezeigt_.isNull()) return;
  if (gezeigt_.constBits() == grundbild_.constBits() && im_grundbild_.size() < xor_im_grundbild_hoechstens &&
      umkehrbar(xor_bild)) {
    // The shown image is the base image: drawn on while both share the pixels, the whole image would be
    // copied for one line.
    gezeigt_ = QImage();
    xor_spielen(grundbild_, xor_bild);
    gezeigt_ = grundbild_;
    im_grundbild_.push_back(xor_bild);
    return;
  }
  xor_spielen(gezeigt_, xor_bild);
}

void Leinwand::xor_abnehmen() {
  if (im_grundbild_.empty()) return;
  gezeigt_ = QImage();
  for (auto b = im_grundbild_.rbegin(); b != im_grundbild_.rend(); ++b) xor_spielen(grundbild_, *b);
  im_grundbild_.clear();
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

Darstellung Leinwand::darstellung() const { return Darstellung{zoom_, verhaeltnis_, schrift_}; }

double Leinwand::schrift_fuer(QSize groesse, std::size_t bis) const {
  if (zoom_ <= 1.0) return 0;
  const QSize pixel = geraetegroesse(groesse);
  return Abspieler::schriftzoom(bild_, bis, deckbild_, Rechteck{0, 0, pixel.width(), pixel.height()},
                                Darstellung{zoom_, verhaeltnis_});
}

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
  if (auftrag_ != 0) {
    if (!hintergrund_uebernehmen(true)) hintergrund_abbrechen();
  }
  if (voll_offen_) {
    voll_offen_ = gestreckt_ = false;
    bis_neu_abspielen(voll_groesse_, gefragt(voll_generation_, voll_anzahl_));
    for (const Bild& b : ueberlagert_) xor_legen(b);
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
  // the XOR layer goes with it (the lines drawn into the base image taken off), as the picture covers it.
  gezeigt_ = QImage();
  // A text drawn earlier grows with the factor chosen now: a new one replays the whole picture.
  if (schrift_fuer(groesse, bis) != schrift_) darstellung_neu_ = true;
  if (grundbild_.size() != geraetegroesse(groesse) || darstellung_neu_ || generation_ != bild_.generation() ||
      abgespielt_ > bis) {
    bis_neu_abspielen(groesse, bis);
    return;
  }
  xor_abnehmen();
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
  im_grundbild_.clear();  // painted over below
  abspieler_.zuruecksetzen();
  schrift_ = schrift_fuer(groesse, bis);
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
