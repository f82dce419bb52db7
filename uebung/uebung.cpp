/*
 * Runs the exercise window: it builds the controls once, then swaps tasks in and out of them by
 * number. aufgabe_zeigen() is the one way in for a task, whether drawn at random or typed; it
 * generates the task, resets what the previous one left behind and rebuilds the answer rows and
 * the picture. The button handlers then work on that stored task: checking, showing the solution,
 * printing, saving, or passing it to the input window. A flag for the shown solution decides which
 * picture is drawn. The diagram widget reads the window's own picture by reference, so a redraw
 * needs just a repaint.
 */
#include "uebung/uebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <random>

#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "uebung/aufgabenbild.h"
#include "uebung/blatt.h"

namespace kalvo {

namespace {

QString q(const std::string& t) { return QString::fromStdString(t); }

// The exercise's own diagram: its picture replayed into the widget, the aspect ratio kept.
class Aufgabendiagramm : public QWidget {
 public:
  // Keeps a reference, not a copy: the picture belongs to the window, which draws each new task
  // into the same object. It must exist for as long as this widget is laid out or painted.
  Aufgabendiagramm(const Bild& bild, QWidget* eltern) : QWidget(eltern), bild_(bild) {
    setObjectName(QStringLiteral("uebung_diagramm"));
    setAccessibleName(QStringLiteral("Diagramm der Aufgabe"));
    setMinimumSize(300, 310);
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Expanding);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
  }
  // No more than its least size: the task's column beside it takes what it needs first.
  QSize sizeHint() const override { return minimumSize(); }
  bool hasHeightForWidth() const override { return true; }
  // Multiplies before dividing, since integer division would lose the ratio: for a 400 x 410
  // picture at width 300 this gives 307, whereas 410 / 400 taken first would be 1 and give 300.
  int heightForWidth(int w) const override { return w * bild_hoehe_von() / bild_breite_von(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter maler(this);
    // The picture sits at the top left and rarely fills both directions; the white fill covers the
    // strip left at the right or below.
    maler.fillRect(rect(), Qt::white);
    const double mass = std::min(double(width()) / bild_breite_von(), double(height()) / bild_hoehe_von());
    const int w = static_cast<int>(bild_breite_von() * mass), h = static_cast<int>(bild_hoehe_von() * mass);
    abspielen(maler, bild_, Rechteck{0, 0, w, h});
  }

 private:
  // At least 1, because width and height are used as divisors and an empty picture would otherwise
  // divide by zero.
  int bild_breite_von() const { return std::max(bild_.breite(), 1); }
  int bild_hoehe_von() const { return std::max(bild_.hoehe(), 1); }
  const Bild& bild_;
};

// The task's column: as wide as its controls need, so that none of them hides beyond the right edge; it
// scrolls sideways only where the window has not that much room beside the diagram's least width.
class Aufgabenspalte : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // Before a content widget is set, the base class's hint is returned as it is. Afterwards the
  // width alone is replaced: a content of 380, a scroll bar of 16 and no frame give 396.
  QSize sizeHint() const override {
    QSize s = QScrollArea::sizeHint();
    // The vertical scroll bar reserved: a solution shown below the buttons must not push them sideways.
    if (widget() != nullptr)
      s.setWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
    return s;
  }
};

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text) {
  auto* k = new QPushButton(text, eltern);
  k->setObjectName(QString::fromLatin1(name));
  // Outside a dialog a push button is not auto-default by itself; with this, Enter presses the
  // focused button as the space bar does.
  k->setAutoDefault(true);
  return k;
}

QLabel* text_label(QWidget* eltern, const char* name) {
  auto* l = new QLabel(eltern);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

}  // namespace

std::uint32_t neue_aufgabennummer(Thema thema, Stufe stufe) {
  // Asked for a number only when no source has been set; an empty std::function counts as false.
  std::random_device zufall;
  // Up to six digits: short enough to read out to a class.
  const std::uint32_t lauf = 1 + (laufnummer_quelle ? laufnummer_quelle() : zufall()) % 55555;
  return aufgabennummer(thema, stufe, lauf);
}

// The picture is made before the body runs, because the diagram widget takes a reference to it and
// the first task is drawn into it. Showing that task has to come last: aufgabe_zeigen() writes
// into nearly all the controls made here.
TUebung::TUebung(QWidget* eltern) : QWidget(eltern), bild_(aufgabenbild_anlegen()) {
  Uebung = this;
  setObjectName(QStringLiteral("Uebung"));
  setWindowTitle(QStringLiteral("Übung"));
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPixelSize(13);
  setFont(schrift);

  auto* rahmen = new QHBoxLayout(this);
  auto* rollen = new Aufgabenspalte(this);
  rollen->setWidgetResizable(true);
  rollen->setFrameShape(QFrame::NoFrame);
  auto* inhalt = new QWidget(rollen);
  auto* spalte = new QVBoxLayout(inhalt);

  auto* wahl = new QGroupBox(QStringLiteral("Aufgabe wählen"), inhalt);
  wahl->setObjectName(QStringLiteral("wahl_box"));
  auto* raster = new QGridLayout(wahl);
  thema_box = new QComboBox(wahl);
  thema_box->setObjectName(QStringLiteral("thema_box"));
  // The entries are added in the order of the enum values, and both directions rely on it:
  // aufgabe_zeigen() selects by int(thema), neu_buttonClick() turns the index back into a Thema.
  // Sorting the list would break both. The same holds for the levels.
  for (int t = 0; t < themen_anzahl; ++t) thema_box->addItem(q(thema_name(Thema(t))));
  stufe_box = new QComboBox(wahl);
  stufe_box->setObjectName(QStringLiteral("stufe_box"));
  for (int s = 0; s < stufen_anzahl; ++s) stufe_box->addItem(q(stufe_name(Stufe(s))));
  neu_button = knopf(wahl, "neu_button", QStringLiteral("Neue &Aufgabe"));
  nummer_edit = new QLineEdit(wahl);
  nummer_edit->setObjectName(QStringLiteral("nummer_edit"));
  // Holds back letters while typing, but an unfinished text such as an empty field can still stand
  // there when the button is clicked, so oeffnen_buttonClick() checks again.
  nummer_edit->setValidator(new QIntValidator(1, int(groesste_aufgabennummer), nummer_edit));
  oeffnen_button = knopf(wahl, "oeffnen_button", QStringLiteral("&Öffnen"));
  auto beschriftet = [wahl, raster](const QString& text, QWidget* feld, int zeile, int spalten = 1) {
    auto* l = new QLabel(text, wahl);
    // The buddy makes the label's shortcut key move the focus to the field. The accessible name is
    // the same text without the ampersand.
    l->setBuddy(feld);
    feld->setAccessibleName(QString(text).remove('&'));
    raster->addWidget(l, zeile, 0);
    raster->addWidget(feld, zeile, 1, 1, spalten);
  };
  // The topics' long names reach under the buttons of the rows below, which keeps the column narrow.
  beschriftet(QStringLiteral("&Thema"), thema_box, 0, 2);
  beschriftet(QStringLiteral("St&ufe"), stufe_box, 1);
  raster->addWidget(neu_button, 1, 2);
  beschriftet(QStringLiteral("Aufgaben&nummer"), nummer_edit, 2);
  raster->addWidget(oeffnen_button, 2, 2);
  spalte->addWidget(wahl);

  nummer_label = text_label(inhalt, "nummer_label");
  QFont gross = schrift;
  gross.setPixelSize(18);
  gross.setBold(true);
  nummer_label->setFont(gross);
  markt_label = text_label(inhalt, "markt_label");
  markt_label->setAccessibleName(QStringLiteral("Markt"));
  angaben_label = text_label(inhalt, "angaben_label");
  angaben_label->setAccessibleName(QStringLiteral("Angaben"));
  spalte->addWidget(nummer_label);
  spalte->addWidget(markt_label);
  spalte->addWidget(angaben_label);

  fragen_box = new QGroupBox(QStringLiteral("Berechnen Sie"), inhalt);
  fragen_box->setObjectName(QStringLiteral("fragen_box"));
  fragen_raster_ = new QGridLayout(fragen_box);
  // Spare width goes to the verdicts, whose hints are the long texts of a row.
  fragen_raster_->setColumnStretch(2, 1);
  spalte->addWidget(fragen_box);
  bilanz_label = text_label(inhalt, "bilanz_label");
  spalte->addWidget(bilanz_label);

  auto* knoepfe = new QHBoxLayout;
  pruefen_button = knopf(inhalt, "pruefen_button", QStringLiteral("&Prüfen"));
  loesung_button = knopf(inhalt, "loesung_button", QStringLiteral("&Lösung zeigen"));
  uebernehmen_button = knopf(inhalt, "uebernehmen_button", QStringLiteral("In &Kalvo übernehmen"));
  knoepfe->addWidget(pruefen_button);
  knoepfe->addWidget(loesung_button);
  knoepfe->addWidget(uebernehmen_button);
  knoepfe->addStretch(1);
  spalte->addLayout(knoepfe);
  auto* blatt = new QHBoxLayout;
  drucken_button = knopf(inhalt, "drucken_button", QStringLiteral("D&rucken…"));
  pdf_button = knopf(inhalt, "pdf_button", QStringLiteral("Als PDF &speichern…"));
  loesungsblatt_box = new QCheckBox(QStringLiteral("Lösungs&blatt beilegen"), inhalt);
  loesungsblatt_box->setObjectName(QStringLiteral("loesungsblatt_box"));
  blatt->addWidget(drucken_button);
  blatt->addWidget(pdf_button);
  blatt->addWidget(loesungsblatt_box);
  blatt->addStretch(1);
  spalte->addLayout(blatt);

  loesung_label = text_label(inhalt, "loesung_label");
  loesung_label->setAccessibleName(QStringLiteral("Lösung"));
  loesung_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Lets the Tab key reach the solution, so that it can be read and selected without a mouse.
  loesung_label->setFocusPolicy(Qt::StrongFocus);
  loesung_label->hide();
  spalte->addWidget(loesung_label);
  spalte->addStretch(1);
  rollen->setWidget(inhalt);

  uebung_diagramm = new Aufgabendiagramm(bild_, this);
  // Room beyond what the column needs goes to the diagram; short of room, the diagram gives way first.
  rahmen->addWidget(rollen, 0);
  rahmen->addWidget(uebung_diagramm, 1);

  verbinden(neu_button, &QPushButton::clicked, this, [this] { neu_buttonClick(); });
  verbinden(oeffnen_button, &QPushButton::clicked, this, [this] { oeffnen_buttonClick(); });
  verbinden(nummer_edit, &QLineEdit::returnPressed, this, [this] { oeffnen_buttonClick(); });
  verbinden(pruefen_button, &QPushButton::clicked, this, [this] { pruefen_buttonClick(); });
  verbinden(loesung_button, &QPushButton::clicked, this, [this] { loesung_buttonClick(); });
  verbinden(uebernehmen_button, &QPushButton::clicked, this, [this] { uebernehmen_buttonClick(); });
  verbinden(drucken_button, &QPushButton::clicked, this, [this] { drucken_buttonClick(); });
  verbinden(pdf_button, &QPushButton::clicked, this, [this] { pdf_buttonClick(); });

  resize(900, 600);
  aufgabe_zeigen(neue_aufgabennummer(Thema::gleichgewicht, Stufe::grundlagen));
}

TUebung::~TUebung() {
  // If another window has registered itself since, the pointer is that window's and must stay.
  if (Uebung == this) Uebung = nullptr;
}

// Expects a number already in range; oeffnen_buttonClick() checks typed ones. The task and the
// cleared flag must be set before the calls at the end, since fragen_bauen() reads the steps and
// bild_zeichnen() chooses the picture by the flag.
void TUebung::aufgabe_zeigen(std::uint32_t nummer) {
  aufgabe_ = aufgabe_erzeugen(nummer);
  loesung_gezeigt_ = false;
  // The selection follows the task, so after opening by number a click on the new-task button
  // stays with that topic and level.
  thema_box->setCurrentIndex(int(aufgabe_.thema));
  stufe_box->setCurrentIndex(int(aufgabe_.stufe));
  nummer_edit->setText(QString::number(nummer));
  nummer_label->setText(aufgabentitel(aufgabe_));
  markt_label->setText(marktzeilen(aufgabe_).join('\n'));
  QStringList angaben;
  for (const std::string& z : aufgabe_.angaben) angaben << q(z);
  angaben_label->setText(angaben.join('\n'));
  angaben_label->setVisible(!angaben.isEmpty());
  bilanz_label->clear();
  loesung_label->clear();
  loesung_label->hide();
  fragen_bauen();
  bild_zeichnen();
  // The column's width follows its questions; the window's layout learns of it only when told.
  if (auto* rollen = findChild<QScrollArea*>()) rollen->updateGeometry();
}

void TUebung::fragen_bauen() {
  // Deleting a widget also takes it out of the grid and ends its connections. The lists below hold
  // pointers to the same widgets, so they must be emptied along with it.
  for (QWidget* w : fragen_zeilen_) delete w;
  fragen_zeilen_.clear();
  antworten.clear();
  urteile.clear();
  gefragt_.clear();
  // Fills three lists in step: entry k of antworten, urteile and gefragt_ belongs to the same
  // question. If steps 1 and 3 of four are asked (counting from 0), gefragt_ is {1, 3}, their rows
  // are 0 and 1, and the boxes are called antwort_1 and antwort_2.
  for (std::size_t i = 0; i < aufgabe_.loesung.size(); ++i) {
    const Loesungsschritt& s = aufgabe_.loesung[i];
    if (!s.gefragt) continue;
    const int zeile = int(antworten.size());
    const QString nr = QString::number(zeile + 1);
    auto* name = new QLabel(
        q(s.name) + (s.einheit.empty() ? QString() : QStringLiteral(" in ") + q(s.einheit)) + QStringLiteral(" ="),
        fragen_box);
    auto* feld = new QLineEdit(fragen_box);
    feld->setObjectName(QStringLiteral("antwort_") + nr);
    feld->setAccessibleName(q(s.name));
    name->setBuddy(feld);
    auto* urteil = text_label(fragen_box, ("urteil_" + nr.toStdString()).c_str());
    urteil->setAccessibleName(QStringLiteral("Bewertung ") + q(s.name));
    fragen_raster_->addWidget(name, zeile, 0);
    fragen_raster_->addWidget(feld, zeile, 1);
    fragen_raster_->addWidget(urteil, zeile, 2);
    fragen_zeilen_.insert(fragen_zeilen_.end(), {name, feld, urteil});
    // Shown at once, not when the layout gets round to it, so the box can take the focus right away.
    for (QWidget* teil : {static_cast<QWidget*>(name), static_cast<QWidget*>(feld), static_cast<QWidget*>(urteil)})
      teil->show();
    verbinden(feld, &QLineEdit::returnPressed, this, [this] { pruefen_buttonClick(); });
    antworten.push_back(feld);
    urteile.push_back(urteil);
    gefragt_.push_back(i);
  }
  // The boxes are made after the buttons: put them in reading order for the keyboard.
  QWidget* vorher = oeffnen_button;
  for (QLineEdit* feld : antworten) {
    setTabOrder(vorher, feld);
    vorher = feld;
  }
  setTabOrder(vorher, pruefen_button);
}

void TUebung::bild_zeichnen() {
  // The same picture object is drawn afresh, so the reference in the diagram widget stays valid;
  // update() then asks for the repaint.
  aufgabenbild_zeichnen(bild_, aufgabe_, loesung_gezeigt_ ? Bildinhalt::loesung : Bildinhalt::markt);
  uebung_diagramm->update();
}

void TUebung::neu_buttonClick() {
  aufgabe_zeigen(neue_aufgabennummer(Thema(thema_box->currentIndex()), Stufe(stufe_box->currentIndex())));
  // Set after the new task is shown, because the earlier answer boxes no longer exist then.
  if (!antworten.empty()) antworten.front()->setFocus();
}

void TUebung::oeffnen_buttonClick() {
  bool gelesen = false;
  const qulonglong nummer = nummer_edit->text().trimmed().toULongLong(&gelesen);
  // The range is checked on the wide type, before the cast below: 4294967297 would shrink to 1 in
  // 32 bits and open a different task. The current task stays as it is when the number is refused.
  if (!gelesen || nummer < 1 || nummer > groesste_aufgabennummer) {
    dialoge().warnung(QStringLiteral("Aufgabennummer: 1 bis %1").arg(groesste_aufgabennummer), knopf_ok);
    nummer_edit->setFocus();
    nummer_edit->selectAll();
    return;
  }
  aufgabe_zeigen(static_cast<std::uint32_t>(nummer));
  if (!antworten.empty()) antworten.front()->setFocus();
}

void TUebung::pruefen_buttonClick() {
  int richtig = 0;
  for (std::size_t i = 0; i < antworten.size(); ++i) {
    // An answer box knows just its place among the questions; gefragt_ leads from there to its
    // step in the full solution.
    const Loesungsschritt& s = aufgabe_.loesung[gefragt_[i]];
    QString text;
    // Red is the default for wrong, unreadable and empty answers; only a right one changes it and
    // is counted.
    QString farbe = QStringLiteral("#b00000");
    switch (antwort_pruefen(s, antworten[i]->text().toStdString())) {
      case Bewertung::richtig:
        text = QStringLiteral("richtig");
        farbe = QStringLiteral("#006400");
        ++richtig;
        break;
      case Bewertung::falsch: text = QStringLiteral("falsch. ") + q(s.hinweis); break;
      case Bewertung::keine_zahl:
        text = QStringLiteral("keine Zahl: bitte eine Zahl mit \".\" oder \",\" eingeben.");
        break;
      case Bewertung::leer: text = QStringLiteral("noch keine Antwort"); break;
    }
    urteile[i]->setText(text);
    urteile[i]->setStyleSheet(QStringLiteral("color: ") + farbe);
    // Repeats the verdict on the answer box itself, so that a screen reader gives it when the box
    // has the focus.
    antworten[i]->setAccessibleDescription(text);
  }
  // Empty boxes count in the total: one right, one wrong and one empty answer give "1 von 3
  // richtig".
  bilanz_label->setText(QStringLiteral("%1 von %2 richtig").arg(richtig).arg(antworten.size()));
}

void TUebung::loesung_buttonClick() {
  QStringList zeilen;
  // Lists the intermediate steps as well as the asked ones, so the way to a result can be
  // followed.
  for (const Loesungsschritt& s : aufgabe_.loesung) zeilen << q(s.name) + QStringLiteral(":  ") + loesungszeile(s);
  loesung_label->setText(QStringLiteral("Lösung\n") + zeilen.join('\n'));
  loesung_label->show();
  // Must be set before the redraw, which reads it to add the solution's figures. It holds until
  // the next task is shown.
  loesung_gezeigt_ = true;
  bild_zeichnen();
  // Below the buttons, perhaps below the window's edge: bring it into view.
  if (auto* rollen = findChild<QScrollArea*>()) rollen->ensureWidgetVisible(loesung_label);
}

void TUebung::uebernehmen_buttonClick() { in_kalvo_uebernehmen(aufgabe_); }

// Whether the solution sheet is added depends on the check box at the moment of the click, not on
// whether the solution is shown in the window.
void TUebung::drucken_buttonClick() { aufgabe_drucken(aufgabe_, loesungsblatt_box->isChecked()); }

void TUebung::pdf_buttonClick() { aufgabe_pdf_speichern(aufgabe_, loesungsblatt_box->isChecked()); }

}  // namespace kalvo
