#pragma once
// The diagram: the picture `grafik` with axes, labels, market lines and figures, the mapping between
// market values and picture pixels, and the window TDiagramm that shows the picture.
#include "model/defs.h"
#include "platform/bild.h"
#include "diagram/vergleich.h"
#include "platform/dialoge.h"
#include "platform/leinwand.h"
#include "platform/kern/gleitkomma.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

namespace kalvo {

class TDiagramm;
inline TDiagramm* Diagramm = nullptr;  // the global form object
inline Bild grafik;
inline Bild cursor_grafik;
inline Rechteck grafik_rect;

// The picture the drawing routines below record into: `grafik`, unless a Zeichenziel is alive. So the
// exercise window draws its own diagram with the very routines of the pages.
Bild& zeichenbild();
class Zeichenziel {
 public:
  explicit Zeichenziel(Bild& bild);
  ~Zeichenziel();
  Zeichenziel(const Zeichenziel&) = delete;
  Zeichenziel& operator=(const Zeichenziel&) = delete;

 private:
  Bild* vorher_;
};

int x_pixel(extended x);
// A pixel moved by a few pixels; next to the int32 limits it faults like the mapping, never wraps.
int versetzt(int wert, int abstand);
int p_pixel(extended p);
extended x_wert(extended X);
extended p_wert(extended Y);

// The save dialog's settings as the diagram window starts with them.
Speicheroptionen grafik_speicheroptionen();

// What the window shows is what is saved, copied and printed: with the labels on, they are part of it
// (placed for the text sizes of `zoom`).
Bild gezeigte_grafik(double zoom = 1.0);

void grafik_zeigen();
void grafik_loeschen();
void grafik_speichern();
void grafik_kopieren();
// The save and copy paths of the diagram for any picture: asks for a file name with `optionen` (which keep
// the name confirmed last), writes what `daten` gives for that name atomically, and reports a failure in
// the stop message; a picture goes to a WMF file for ".wmf", else to an EMF file.
void speichern_unter(Speicheroptionen& optionen, const std::function<QByteArray(const QString&)>& daten);
void bild_speichern(const Bild& bild, Speicheroptionen& optionen);
void bild_kopieren(const Bild& bild);
// The diagram as shown, in the presentation rendering (at 150 % while the presentation is off), to the
// clipboard as PNG and SVG.
void praesentationsbild_kopieren();
void achsen_zeichnen();
void p_achse_beschriften();
void x_achse_beschriften();
void gitter_zeichnen();
void hinweis_aktualisieren();
void strecke_zeichnen(const Strecke& s, Farbe farbe, int breite);
void dreieck_schraffieren(const Punkt& p1, const Punkt& p2, const Punkt& p3, Farbe farbe);
void rechteck_schraffieren(Farbe farbe, extended x1, extended p1, extended x2, extended p2);
void markierung_zeichnen(extended x, extended p);
void cursor_linie(extended x);
void angebotskurve();
void nachfragekurve();
void angebotskurve_steuer();
void nachfragekurve_steuer();
void steuereinnahme_zeichnen();

class TDiagramm : public QWidget {  // MDI child content; objectName "Diagramm", windowTitle "Diagramm"
  Q_OBJECT
 public:
  explicit TDiagramm(QWidget* eltern = nullptr);  // runs FormCreate; sets Diagramm = this
  ~TDiagramm() override;
  QLabel* Statuszeile;           // objectName "Statuszeile", height status_hoehe
  Speicheroptionen SaveDialog1;  // the save dialog's settings; dateiname = last confirmed name
  void FormCreate();
  // Both show the last canvas stretched at once and replay the whole picture off the user-interface
  // thread, shown when it is in (leinwand() waits for it), so dragging the window's edge never replays
  // on it per step.
  void FormPaint();
  void FormResize();
  void FormMouseMove(int X, int Y);
  void FormMouseDown(Qt::MouseButton knopf, int X, int Y);
  const QImage& leinwand();  // the persistent canvas (client area above the status panel)
  bool gestreckt() const;    // the window shows the stretched canvas while the exact replay is pending

  // Brings the canvas up to date with `grafik` (only the new operations when nothing else changed).
  // While the window is hidden this is put off until the canvas is painted or looked at.
  void bild_nachziehen();
  // XORs the current cursor picture onto the canvas.
  void cursor_auftragen();

  // View options of the window, for the session; neither changes the recorded picture. The presentation
  // zoom (1 = off) draws larger text, thicker pens and wider hatches; the labels name what is drawn.
  void praesentation_setzen(double zoom);
  double praesentation() const;
  void beschriftung_setzen(bool an);
  Darstellung darstellung() const;  // how the canvas was last replayed
  bool beschriftung() const;
  Vergleich alte_linien;  // "&Alte Linien behalten"

  // The keyboard cross-hair: while the window has the focus the arrow keys move it (Shift: ten pixels),
  // with the mouse's status readout, and Space or Return press there. Drawn over the canvas with XOR
  // when painted, never into the canvas or the picture. Its place in window pixels, whether shown or not.
  QPoint fadenkreuz() const;
  bool fadenkreuz_sichtbar() const;

 signals:
  void mausgedrueckt(Qt::MouseButton knopf, int X, int Y);  // emitted by FormMouseDown (elasticity page)

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QSize leinwandgroesse() const;
  void ansicht_vorbereiten();        // the screen's ratio and the view options, for the next show
  void spaeter_genau(bool groesse);  // groesse: a new size, else a refresh
  void fadenkreuz_bewegen(int dx, int dy);
  QRect fadenkreuz_rechteck() const;

  QPoint fadenkreuz_{-1, -1};  // (-1, -1): not placed yet, the first key puts it in the middle
  bool fadenkreuz_an_ = false;

  double zoom_ = 1.0;
  bool beschriftung_ = false;
  Bild deckbild_;  // the labels, over the picture while they are on
  Leinwand leinwand_{grafik};
  QTimer genau_;  // the exact replay once the size has stopped changing, where none runs off the thread
};

}  // namespace kalvo
