#pragma once
// The adjustment lab: the window "Anpassungsprozess" with the path of the process since the last reset as a
// table (one row per period) and as a time series of price and quantity, and the stability verdict. It
// only shows the path the Dynamik page records in `anpassungsverlauf`; nachziehen() brings it up to date.
#include "model/anpassung.h"
#include "platform/bild.h"
#include "platform/dialoge.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <vector>

class QShowEvent;

namespace kalvo {

// The picture of the time series: p_t and x_t over t on axes of their own, the equilibrium values dotted,
// the last period marked. Periods beyond the plot's width are merged into columns (Verdichtung).
inline constexpr int zeitreihe_breite = 600;
inline constexpr int zeitreihe_hoehe = 360;
void zeitreihe_zeichnen(Bild& bild, const Verlauf& verlauf);

// The rows of the path for item views: screen readers read their cells.
class Verlaufsmodell : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit Verlaufsmodell(const Verlauf& verlauf, QObject* eltern = nullptr);
  int rowCount(const QModelIndex& eltern = {}) const override;
  int columnCount(const QModelIndex& eltern = {}) const override;
  QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
  QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
  // Tells the views what changed since the last call: new rows only, or all after a reset.
  void nachziehen();

 private:
  const Verlauf& verlauf_;
  std::uint64_t generation_ = 0;
  std::size_t zeilen_ = 0;
  bool mengenspalten_ = false;
};

// The table: Ctrl+C copies the selected rows as tab-separated text with the header line.
class Verlaufstabelle : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;
  std::vector<std::size_t> gewaehlte_zeilen() const;  // rows with a selected cell, in order
 signals:
  void kopieren();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Shows the time series, recorded afresh only when it is painted after the path changed.
class Zeitreihe : public QWidget {
  Q_OBJECT
 public:
  explicit Zeitreihe(const Verlauf& verlauf, QWidget* eltern = nullptr);
  const Bild& bild();  // the picture as it is now shown (recorded first when the path changed)
  void veraltet();     // the path changed

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  const Verlauf& verlauf_;
  Bild bild_;
  bool aktuell_ = false;
};

class TAnpassung : public QWidget {  // MDI child content; objectName "Anpassung", windowTitle "Anpassungsprozess"
  Q_OBJECT
 public:
  explicit TAnpassung(QWidget* eltern = nullptr);
  ~TAnpassung() override;

  QLabel* urteil;  // the verdict, as on the Dynamik page
  Verlaufstabelle* tabelle;
  Verlaufsmodell* modell;
  Zeitreihe* zeitreihe;
  QPushButton *speichern, *zeitreihe_speichern, *zeitreihe_kopieren;
  Speicheroptionen csv_dialog;  // the file name confirmed last
  Speicheroptionen zeitreihe_dialog;

  void nachziehen();  // the path, the verdict or both changed
  void speichernClick();
  void zeitreihe_speichernClick();
  void zeitreihe_kopierenClick();
  void tabelle_kopieren();

 protected:
  void showEvent(QShowEvent* e) override;
};

inline TAnpassung* Anpassung = nullptr;  // the global form object, once the window exists

}  // namespace kalvo
