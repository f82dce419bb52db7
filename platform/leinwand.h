#pragma once
// The canvas: the persistent image a window shows a picture in.
#include <QImage>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/bild.h"

namespace kalvo {

// Replaying writes into the canvas; painting the window only copies it. A show replays only what was
// recorded since the last replay, as long as the picture was not started anew (its generation) and the
// size did not change; otherwise, and on neu_abspielen, the whole picture is replayed onto white, so the
// cost of a show does not grow with the number of figures. On top of the replayed image lies the XOR
// layer: pictures drawn onto the shown image only (the cursor line, whose pen XORs, so drawing it twice
// restores the pixels); the next replay covers it. A show nobody can see yet (a hidden window) is put
// off until the image is looked at, and then brings in the picture as it was when the show was asked for.
//
// A new size or a refresh need the whole picture replayed, which takes long after a long lesson. strecken
// shows the last replayed image stretched to the new size at once and puts the exact replay off until
// bild() is called (by whoever needs the exact pixels, or by the window once the resizing has stopped);
// anzeige() is what to paint meanwhile. Cursor lines laid over the stretched image are laid again over
// the exact one, so the XOR layer stays as the user left it, unless a show meanwhile covered it.
//
// With im_hintergrund_abspielen, strecken's replay runs at once on a thread of its own, into an image
// that is swapped in when complete, and the user-interface thread stays free meanwhile. That replay works
// on a copy of the picture as it was asked for; what is recorded meanwhile is drawn after the swap, as a
// show draws it. A newer size, ratio, zoom or picture makes a running replay stale: it stops and is never
// swapped in. bild() waits for a replay still valid instead of replaying once more. auffrischen, for a
// change that comes once (a refresh, not a drag of the window's edge), replays a short picture at once
// instead, as neu_abspielen does.
//
// Sizes are logical pixels; the image has `verhaeltnis` pixels per logical pixel and carries that ratio,
// so the picture is replayed at the screen's own resolution and shown one to one. The picture is
// stretched to fill the image (see Abspieler).
class Leinwand {
 public:
  explicit Leinwand(const Bild& bild);  // the picture it shows, kept by reference
  ~Leinwand();
  Leinwand(const Leinwand&) = delete;
  Leinwand& operator=(const Leinwand&) = delete;

  void nachziehen(QSize groesse);             // up to date with the picture's present operations
  void spaeter_nachziehen(QSize groesse);     // the same, put off until bild() is next called
  void neu_abspielen(QSize groesse);          // the whole picture afresh onto white
  void ueberlagern(const Bild& xor_bild);     // replays xor_bild onto the shown image (the XOR layer)
  void strecken(QSize groesse);               // as neu_abspielen, put off; the last image stretched meanwhile
  void auffrischen(QSize groesse);            // as strecken; a short picture replayed at once (see above)
  void spaeter_neu_abspielen(QSize groesse);  // as neu_abspielen, put off until bild() is next called

  // strecken's replays off this thread from now on; `fertig` is called on this thread when one has been
  // swapped in (anzeige() then shows it). Without: they wait for bild().
  void im_hintergrund_abspielen(std::function<void()> fertig);
  bool im_hintergrund() const;  // a replay for the stretched image runs off this thread

  // Each takes effect at the next show, which then replays the whole picture when the value changed.
  void verhaeltnis_setzen(qreal verhaeltnis);  // device pixels per logical pixel
  void zoom_setzen(double zoom);               // the presentation rendering (1 = as recorded)
  // A picture replayed over the picture at every show, under the XOR layer (the labels); null for none.
  // It must live until it is replaced.
  void deckbild_setzen(const Bild* deckbild);

  const QImage& bild();       // the shown image (null while the size is empty); brings in a put-off show
  const QImage& anzeige();    // what to paint: while strecken's replay is put off the stretched image, else bild()
  bool aufgeschoben() const;  // a show is put off (not strecken's replay)
  bool gestreckt() const;     // anzeige() is the stretched image; bild() replays the picture
  // How the last replay drew: the text factor chosen so that no text runs into another or a line.
  Darstellung darstellung() const;

 private:
  void bis_nachziehen(QSize groesse, std::size_t bis);
  void bis_neu_abspielen(QSize groesse, std::size_t bis);
  QSize geraetegroesse(QSize groesse) const;
  double schrift_fuer(QSize groesse, std::size_t bis) const;
  void zeigen();                         // the shown image: the base image with the cover picture over it
  void decken();                         // the cover picture over the shown image
  void xor_legen(const Bild& xor_bild);  // onto the shown image
  void xor_abnehmen();                   // the XOR lines laid on the base image taken off it again
  void voll_aufschieben(QSize groesse);
  std::size_t gefragt(std::uint64_t generation, std::size_t anzahl) const;
  struct Hintergrund;
  void hintergrund_starten();
  void hintergrund_abbrechen();
  bool hintergrund_uebernehmen(bool warten);

  const Bild& bild_;
  QImage grundbild_;  // the picture replayed, kept up to date incrementally
  QImage gezeigt_;    // grundbild_ plus the cover picture and the XOR layer
  // Without a cover picture the shown image is the base image itself, and the XOR lines are drawn into it;
  // drawn once more they restore its pixels, which happens before it is replayed onto or stretched.
  std::vector<Bild> im_grundbild_;
  qreal verhaeltnis_ = 1.0;
  double zoom_ = 1.0;
  double schrift_ = 0;            // the text factor in force (see Darstellung)
  bool darstellung_neu_ = false;  // ratio or zoom changed since the last replay
  const Bild* deckbild_ = nullptr;
  Abspieler abspieler_;
  std::uint64_t generation_ = 0;  // of the picture replayed into grundbild_ (0: none yet)
  std::size_t abgespielt_ = 0;    // its operations [0, abgespielt_) are in grundbild_
  // A put-off show: the picture's state and the size when it was asked for.
  bool aufgeschoben_ = false;
  std::uint64_t offen_generation_ = 0;
  std::size_t offen_anzahl_ = 0;
  QSize offen_groesse_;
  // A whole replay put off (strecken, spaeter_neu_abspielen), the picture's state when it was last asked
  // for, and the XOR pictures laid meanwhile.
  bool voll_offen_ = false;
  bool gestreckt_ = false;
  QSize voll_groesse_;
  std::uint64_t voll_generation_ = 0;
  std::size_t voll_anzahl_ = 0;
  std::vector<Bild> ueberlagert_;
  std::function<void()> fertig_;
  std::uint64_t auftrag_ = 0;  // the replay off the thread that the stretched image waits for (0: none)
  // Last, so that its thread has stopped before anything it reports to goes.
  std::unique_ptr<Hintergrund> hintergrund_;
};

}  // namespace kalvo
