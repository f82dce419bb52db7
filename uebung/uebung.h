#pragma once
// The exercise window: a generated task (market, givens, questions), one answer box per asked quantity,
// the checker, the worked solution with its diagram, the handouts, and the way over into the input window.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/aufgaben.h"
#include "platform/bild.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvo {

class TUebung;
inline TUebung* Uebung = nullptr;  // created on first use, then kept

// Puts the task's market (and its tax, fixed price, quantity or process) into the input window, runs the
// update cycle and shows the page that belongs to the topic.
void in_kalvo_uebernehmen(const Aufgabe& aufgabe);

// A new task number of the topic and level, from the system's entropy source.
std::uint32_t neue_aufgabennummer(Thema thema, Stufe stufe);
// A source of its own for the part of new numbers that picks the market, for a test that replays a run.
inline std::function<std::uint32_t()> laufnummer_quelle;

class TUebung : public QWidget {  // MDI child content; objectName "Uebung", windowTitle "Übung"
  Q_OBJECT
 public:
  explicit TUebung(QWidget* eltern = nullptr);  // starts with a new task of the first topic and level
  ~TUebung() override;

  QComboBox *thema_box, *stufe_box;
  QPushButton* neu_button;
  QLineEdit* nummer_edit;
  QPushButton* oeffnen_button;
  QLabel *nummer_label, *markt_label, *angaben_label;
  QGroupBox* fragen_box;
  std::vector<QLineEdit*> antworten;  // objectName "antwort_1", ...; accessible name = the quantity's name
  std::vector<QLabel*> urteile;       // objectName "urteil_1", ...
  QLabel* bilanz_label;
  QPushButton *pruefen_button, *loesung_button, *uebernehmen_button, *drucken_button, *pdf_button;
  QCheckBox* loesungsblatt_box;
  QLabel* loesung_label;
  QWidget* uebung_diagramm;

  const Aufgabe& aufgabe() const { return aufgabe_; }
  const Bild& bild() const { return bild_; }
  bool loesung_gezeigt() const { return loesung_gezeigt_; }

  void aufgabe_zeigen(std::uint32_t nummer);
  void neu_buttonClick();
  void oeffnen_buttonClick();
  void pruefen_buttonClick();
  void loesung_buttonClick();
  void uebernehmen_buttonClick();
  void drucken_buttonClick();
  void pdf_buttonClick();

 private:
  void fragen_bauen();
  void bild_zeichnen();

  Aufgabe aufgabe_;
  Bild bild_;
  bool loesung_gezeigt_ = false;
  QGridLayout* fragen_raster_ = nullptr;
  std::vector<QWidget*> fragen_zeilen_;
  std::vector<std::size_t> gefragt_;  // index into aufgabe_.loesung of each answer box
};

}  // namespace kalvo
