// The lab window: verdict, time series and table of the adjustment process, with saving and copying.
#include "labor/labor.h"

#include "diagram/graf.h"
#include "platform/ereignis.h"
#include "platform/hinweise.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace kalvo {

namespace {

// Reads the bytes as UTF-8, so umlauts in titles and verdicts survive.
QString als_qstring(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---- the table ----

Verlaufsmodell::Verlaufsmodell(const Verlauf& verlauf, QObject* eltern)
    : QAbstractTableModel(eltern),
      verlauf_(verlauf),
      generation_(verlauf.generation()),
      zeilen_(verlauf.anzahl()),
      mengenspalten_(verlauf.mengenspalten()) {}

// Answers from the model's own count, not from the record. The record may already have grown, but
// Qt must see a new count only between the begin and end calls in nachziehen. Rows have no
// children, hence 0 under a valid parent.
int Verlaufsmodell::rowCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : int(zeilen_); }

int Verlaufsmodell::columnCount(const QModelIndex& eltern) const { return eltern.isValid() ? 0 : spaltenzahl; }

// Cells are formatted on request and not stored. The row is checked against zeilen_, so rows not
// yet announced to the view give an empty value.
QVariant Verlaufsmodell::data(const QModelIndex& index, int rolle) const {
  if (!index.isValid() || std::size_t(index.row()) >= zeilen_) return {};
  // The column number is the enum value, so the order of Spalte is the order of the columns on
  // screen.
  const auto spalte = Spalte(index.column());
  if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole)
    return als_qstring(verlauf_.zelle(std::size_t(index.row()), spalte));
  if (rolle == Qt::TextAlignmentRole) {
    // The model name and the warning are text and stand left; the other columns hold numbers and
    // stand right.
    const bool text = spalte == Spalte::modell || spalte == Spalte::warnung;
    return int((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }
  return {};
}

// Only the column header has titles. The range is checked before the number is turned into a
// Spalte.
QVariant Verlaufsmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
  if (richtung != Qt::Horizontal || abschnitt < 0 || abschnitt >= spaltenzahl) return {};
  if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole)
    return als_qstring(verlauf_.titel(Spalte(abschnitt)));
  return {};
}

// Brings the model up to the record with the smallest change that fits: a full reset, appended
// rows or changed columns. Views keep their selection and scroll position except after a reset.
void Verlaufsmodell::nachziehen() {
  // Another generation, or fewer rows than known, means the rows already shown no longer hold, so
  // appending would mix old and new ones.
  if (verlauf_.generation() != generation_ || verlauf_.anzahl() < zeilen_) {
    beginResetModel();
    generation_ = verlauf_.generation();
    zeilen_ = verlauf_.anzahl();
    mengenspalten_ = verlauf_.mengenspalten();
    endResetModel();
    return;
  }
  if (verlauf_.anzahl() > zeilen_) {
    // Both ends are inclusive: with 5 rows known and 8 recorded, rows 5 to 7 are announced.
    // zeilen_ may change only between the begin and end calls.
    beginInsertRows({}, int(zeilen_), int(verlauf_.anzahl()) - 1);
    zeilen_ = verlauf_.anzahl();
    endInsertRows();
  }
  if (verlauf_.mengenspalten() != mengenspalten_) {
    // The demand and supply columns change their kind: their header and every cell of theirs.
    mengenspalten_ = verlauf_.mengenspalten();
    // Qt expects the first column not to lie behind the last, so nachfrage must stay before
    // angebot in Spalte.
    const int n = int(Spalte::nachfrage), m = int(Spalte::angebot);
    emit headerDataChanged(Qt::Horizontal, n, m);
    // An empty table has no last row: the index would be built with row -1.
    if (zeilen_ > 0) emit dataChanged(index(0, n), index(int(zeilen_) - 1, m));
  }
}

// Rows touched by the selection, ascending and each once. Ranges come in the order of selecting
// and can share rows: 4 to 5 and 2 to 4 give 4, 5, 2, 3, 4 and end as 2, 3, 4, 5.
std::vector<std::size_t> Verlaufstabelle::gewaehlte_zeilen() const {
  std::vector<std::size_t> zeilen;
  if (selectionModel() == nullptr) return zeilen;
  for (const QItemSelectionRange& bereich : selectionModel()->selection())
    for (int z = bereich.top(); z <= bereich.bottom(); ++z) zeilen.push_back(std::size_t(z));
  std::sort(zeilen.begin(), zeilen.end());
  // unique drops only equal neighbours, so it relies on the sort before it.
  zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
  return zeilen;
}

// The copy shortcut is caught before the base class, which would copy just the current cell. The
// signal lets the window copy whole rows.
void Verlaufstabelle::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    e->accept();
    emit kopieren();
    return;
  }
  QTableView::keyPressEvent(e);
}

// ---- the time series ----

Zeitreihe::Zeitreihe(const Verlauf& verlauf, QWidget* eltern)
    : QWidget(eltern), verlauf_(verlauf), bild_(zeitreihe_breite, zeitreihe_hoehe) {
  // Small enough that in the main window at a large scale factor the table keeps its rows beside it.
  setMinimumSize(300, 100);
  // Qt then leaves out clearing the background, so paintEvent must fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Draws the picture only when it is asked for and out of date. Painting, saving and copying all
// come through here, so a chart that was never painted can still be saved.
const Bild& Zeitreihe::bild() {
  if (!aktuell_) {
    zeitreihe_zeichnen(bild_, verlauf_);
    // Set after drawing, so a fault on the way leaves the picture marked as out of date.
    aktuell_ = true;
  }
  return bild_;
}

// update only queues a repaint; several calls in a row cost one drawing at most, and none while
// the widget is hidden.
void Zeitreihe::veraltet() {
  aktuell_ = false;
  update();
}

void Zeitreihe::paintEvent(QPaintEvent*) {
  // A fault is held here and does not pass through Qt's event handling. The picture keeps its own
  // fixed size and is played back into the widget's current rectangle.
  geschuetzt([this] {
    const Bild& b = bild();
    QPainter maler(this);
    maler.fillRect(rect(), Qt::white);
    abspielen(maler, b, Rechteck{0, 0, width(), height()});
  });
}

// ---- the window ----

TAnpassung::TAnpassung(QWidget* eltern) : QWidget(eltern) {
  Anpassung = this;
  setObjectName(QStringLiteral("Anpassung"));
  setWindowTitle(QStringLiteral("Anpassungsprozess"));
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPixelSize(13);
  setFont(schrift);

  urteil = new QLabel(this);
  urteil->setObjectName(QStringLiteral("urteil"));
  urteil->setWordWrap(true);

  zeitreihe = new Zeitreihe(anpassungsverlauf, this);
  zeitreihe->setObjectName(QStringLiteral("zeitreihe"));
  zeitreihe->setAccessibleName(QStringLiteral("Zeitreihe von Preis und Menge"));

  modell = new Verlaufsmodell(anpassungsverlauf, this);
  tabelle = new Verlaufstabelle(this);
  tabelle->setObjectName(QStringLiteral("tabelle"));
  tabelle->setAccessibleName(QStringLiteral("Perioden"));
  tabelle->setModel(modell);
  tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabelle->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tabelle->verticalHeader()->setVisible(false);
  tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 4);
  tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Widths for the widest usual cell; measuring the contents would read every row again.
  const int breiten[spaltenzahl] = {50, 90, 90, 120, 120, 90, 90, 80, 70, 210};
  // The list needs one width for each column: a column added to Spalte without one would get width
  // 0.
  for (int i = 0; i < spaltenzahl; ++i) tabelle->setColumnWidth(i, breiten[i]);
  tabelle->setWordWrap(false);

  speichern = new QPushButton(QStringLiteral("Speichern…"), this);
  speichern->setObjectName(QStringLiteral("speichern"));
  hinweis_setzen(speichern, QStringLiteral("Die Tabelle als CSV-Datei speichern"));
  zeitreihe_speichern = new QPushButton(QStringLiteral("Grafik speichern…"), this);
  zeitreihe_speichern->setObjectName(QStringLiteral("zeitreihe_speichern"));
  hinweis_setzen(zeitreihe_speichern, QStringLiteral("Die Zeitreihe als WMF- oder EMF-Datei speichern"));
  zeitreihe_kopieren = new QPushButton(QStringLiteral("Grafik kopieren"), this);
  zeitreihe_kopieren->setObjectName(QStringLiteral("zeitreihe_kopieren"));
  hinweis_setzen(zeitreihe_kopieren, QStringLiteral("Die Zeitreihe in die Zwischenablage kopieren"));

  csv_dialog = Speicheroptionen{QStringLiteral("Verlauf speichern"),
                                QStringLiteral("CSV (Trennzeichen-getrennt)|*.csv"), QStringLiteral("csv"),
                                QStringLiteral("Kalvoverlauf.csv")};
  // Takes over the options for saving graphics and changes just the title and the suggested name.
  zeitreihe_dialog = grafik_speicheroptionen();
  zeitreihe_dialog.titel = QStringLiteral("Zeitreihe speichern");
  zeitreihe_dialog.dateiname = QStringLiteral("Kalvozeitreihe.wmf");

  auto* teiler = new QSplitter(Qt::Vertical, this);
  teiler->addWidget(zeitreihe);
  teiler->addWidget(tabelle);
  // Neither the chart nor the table can be dragged shut; extra height goes more to the chart.
  teiler->setChildrenCollapsible(false);
  teiler->setStretchFactor(0, 3);
  teiler->setStretchFactor(1, 2);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(speichern);
  knoepfe->addStretch(1);
  knoepfe->addWidget(zeitreihe_speichern);
  knoepfe->addWidget(zeitreihe_kopieren);
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(6, 6, 6, 6);
  spalte->addWidget(urteil);
  spalte->addWidget(teiler, 1);
  // The button row was created without a parent; adding it here hands it over to the window's
  // layout.
  spalte->addLayout(knoepfe);
  resize(720, 560);

  verbinden(speichern, &QPushButton::clicked, this, [this] { speichernClick(); });
  verbinden(zeitreihe_speichern, &QPushButton::clicked, this, [this] { zeitreihe_speichernClick(); });
  verbinden(zeitreihe_kopieren, &QPushButton::clicked, this, [this] { zeitreihe_kopierenClick(); });
  verbinden(tabelle, &Verlaufstabelle::kopieren, this, [this] { tabelle_kopieren(); });
  // The first fill comes last, because it uses the verdict label, the table, its model and the
  // chart.
  nachziehen();
}

TAnpassung::~TAnpassung() {
  // Cleared only if it still points here, so that destroying an older window does not cut off a
  // newer one.
  if (Anpassung == this) Anpassung = nullptr;
}

void TAnpassung::nachziehen() {
  urteil->setText(als_qstring(urteil_text(stabilitaet())));
  QScrollBar* leiste = tabelle->verticalScrollBar();
  // Follow the new rows as long as the user has not scrolled away from the end.
  const bool am_ende = leiste->value() == leiste->maximum();
  // The position was read before this call on purpose: new rows raise the scroll bar's maximum,
  // and the view would then no longer seem to be at its end.
  modell->nachziehen();
  if (am_ende) tabelle->scrollToBottom();
  zeitreihe->veraltet();
}

void TAnpassung::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Opened, the window shows the latest periods, as it follows them from then on.
  tabelle->scrollToBottom();
}

void TAnpassung::speichernClick() {
  // The chosen name does not matter for the contents; the CSV text is built from the record when
  // the save routine asks for it.
  speichern_unter(csv_dialog, [](const QString&) { return QByteArray::fromStdString(anpassungsverlauf.csv()); });
}

void TAnpassung::zeitreihe_speichernClick() { bild_speichern(zeitreihe->bild(), zeitreihe_dialog); }

void TAnpassung::zeitreihe_kopierenClick() { bild_kopieren(zeitreihe->bild()); }

void TAnpassung::tabelle_kopieren() {
  const std::vector<std::size_t> zeilen = tabelle->gewaehlte_zeilen();
  // With nothing selected the clipboard keeps what it holds.
  if (zeilen.empty()) return;
  // Tabs between cells and a line break between rows let spreadsheets paste the text into separate
  // cells.
  QApplication::clipboard()->setText(als_qstring(anpassungsverlauf.text(zeilen, '\t', "\n")));
}

}  // namespace kalvo
