#pragma once
// A seeded monkey over the whole program: the windows as the start builds them, random user actions on
// whatever controls are visible and enabled, every dialog answered, and the program's invariants checked
// after each action. Each action is logged as one line that names its target by path and carries the
// dialog answers given during it, so that a log replays without the random source.
//
//   Affe affe(ordner);                    // a temporary folder for the saved pictures and the log
//   QString fehler = affe.laufen(7, 2000); // seed 7, 2000 actions; empty when every invariant held
//   affe.protokoll();                     // the lines of all actions run
//   fehler = affe.wiedergeben(zeilen);    // the same actions again, from a fresh start
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

class QFile;
class QWidget;

namespace affe {

// One user action. `art` says what is done, `ziel` is the path of the widget (or the action) it is done to,
// `text`, `x`, `y`, `wert` its arguments; `antworten` the answers of every dialog shown meanwhile, in order.
struct Aktion {
  QString art;
  QString ziel;
  QString text;
  int x = 0, y = 0, wert = 0;
  std::vector<int> antworten;

  QString zeile() const;                                   // tab-separated, the text percent-encoded
  static bool aus_zeile(const QString& zeile, Aktion& a);  // false for a line that is no action
};

class Affe {
 public:
  explicit Affe(QString ordner);
  ~Affe();
  Affe(const Affe&) = delete;
  Affe& operator=(const Affe&) = delete;

  // `anzahl` random actions from `saat` on a fresh program; the first broken invariant as text, else empty.
  QString laufen(std::uint64_t saat, int anzahl);
  // The given actions on a fresh program, answers from the lines; the first broken invariant, else empty.
  QString wiedergeben(const QStringList& zeilen);

  const std::vector<Aktion>& protokoll() const { return protokoll_; }
  // The state a replay must reproduce: model values, label texts, picture size and the dialogs asked.
  QString fingerabdruck() const;

 private:
  class Dialogattrappe;
  struct Sitzung;

  QString beginnen();
  QString schritt(Aktion& a);  // runs one action and checks the invariants after it
  Aktion ausdenken();
  bool ausfuehren(const Aktion& a);  // false when the target is gone (a replayed log from another state)
  QString pruefen();
  QString leinwand_pruefen();
  QString ablauf(const QString& fehler, std::uint64_t saat) const;
  void neu_starten();
  int antwort(int moeglichkeiten);  // the next dialog answer: drawn while running, read while replaying
  void modale_fenster_schliessen();

  QString ordner_;
  std::unique_ptr<QFile> logdatei_;  // every action as it starts: what a crash or a hang leaves behind
  std::mt19937_64 zufall_;
  bool wiedergabe_ = false;
  Aktion* laufend_ = nullptr;  // the action being run: dialog answers go to (or come from) it
  std::size_t naechste_antwort_ = 0;
  std::vector<Aktion> protokoll_;
  std::unique_ptr<Dialogattrappe> dialoge_;
  std::unique_ptr<Sitzung> sitzung_;
  int gespeichert_ = 0;
  int starts_ = 0;
  QString verstoss_;                 // a broken rule found while an action ran (a stray modal window)
  bool unterbrochen_ = false;        // a stop message since the canvas last matched the picture
  int verglichen_ = 0;               // canvases found to be the picture
  int verglichen_vergroessert_ = 0;  // of them in the presentation or with the labels
  std::size_t groesstes_bild_ = 0;   // the most operations the picture had
  bool in_aktion_ = false;
  QTimer wache_;  // looks for stray modal windows while an action runs
};

}  // namespace affe
