#include "shell/Main.h"

#include "diagram/ansicht.h"
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "labor/labor.h"
#include "model/defs.h"
#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "platform/hinweise.h"
#include "shell/About.h"
#include "shell/ausfuehren.h"
#include "shell/hersteller.h"
#include "shell/symbole.h"
#include "uebung/blatt.h"
#include "uebung/uebung.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOption>
#include <QWindow>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kalvo {

namespace {

const QString hilfedatei = QStringLiteral("K_HILFE.HTM");

QFont kleine_schrift() {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  return f;
}

// The page control that holds the focus, in this frame; nullptr when the focus is elsewhere.
Registerkarten* karten_mit_fokus(const QWidget* rahmen) {
  for (QWidget* w = QApplication::focusWidget(); w != nullptr && w->window() == rahmen; w = w->parentWidget())
    if (auto* t = qobject_cast<Registerkarten*>(w)) return t;
  return nullptr;
}

}  // namespace

Kindfenster::Kindfenster(QWidget* inhalt, QMdiArea* bereich, bool schliessen_verbirgt)
    : schliessen_verbirgt_(schliessen_verbirgt) {
  // Into the area before the content: joining it recomputes the frame's size limits, which with the
  // content inside runs through the content's whole layout once more.
  bereich->addSubWindow(this);
  // Qt elides the title anew for each of the fifteen or so measurements of the frame while it takes in
  // its content, and elides nothing while there is no title: the content comes in without its title,
  // which this window then takes over from it as from any later change.
  const QString titel = inhalt->windowTitle();
  inhalt->setWindowTitle(QString());
  setWidget(inhalt);
  inhalt->setWindowTitle(titel);
  setObjectName(inhalt->objectName() + QStringLiteral("Fenster"));
  setWindowTitle(titel);
  // The content's layout asked to be laid out when it was made; showing it lays it out anyway, and the
  // request still pending then would make this window recompute its size limits once more.
  QCoreApplication::removePostedEvents(inhalt, QEvent::LayoutRequest);
  // The desktop's key to close a child window; Qt binds it only where the platform's close key is it, and
  // a second binding of the same key would make both ambiguous there.
  const QKeySequence strg_f4(Qt::CTRL | Qt::Key_F4);
  if (!QKeySequence::keyBindings(QKeySequence::Close).contains(strg_f4)) {
    auto* kurz = new QShortcut(strg_f4, this);
    kurz->setContext(Qt::WidgetWithChildrenShortcut);
    verbinden(kurz, &QShortcut::activated, this, [this] { close(); });
  }
}

void Kindfenster::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!schliessen_verbirgt_) {
    showMinimized();
    return;
  }
  const bool war_aktiv = mdiArea() != nullptr && mdiArea()->activeSubWindow() == this;
  hide();
  // A hidden child leaves the area without an active window, and the keyboard without a target; the
  // one active before it takes over, as the desktop does when a child closes.
  if (!war_aktiv) return;
  const QList<QMdiSubWindow*> zuletzt = mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto f = zuletzt.crbegin(); f != zuletzt.crend(); ++f)
    if (*f != this && !(*f)->isHidden()) {
      mdiArea()->setActiveSubWindow(*f);
      return;
    }
}

TMainForm::TMainForm(QWidget* eltern) : QMainWindow(eltern) {
  MainForm = this;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Kalvo (beta, Testversion)"));
  setFont(kleine_schrift());
  setAcceptDrops(true);  // a lesson file dropped onto the window opens

  // SpeedPanel sits above the MDI area inside the central widget, so that its buttons keep their pixel
  // positions (a tool bar would lay them out itself).
  auto* zentrale = new QWidget(this);
  zentrale->setObjectName(QStringLiteral("Zentrale"));
  auto* spalte = new QVBoxLayout(zentrale);
  spalte->setContentsMargins(0, 0, 0, 0);
  spalte->setSpacing(0);
  SpeedPanel = new QWidget(zentrale);
  SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
  SpeedPanel->setFixedHeight(30);
  SpeedPanel->setAccessibleName(QStringLiteral("Werkzeugleiste"));
  werkzeuge_bauen();
  MDIClient = new QMdiArea(zentrale);
  MDIClient->setObjectName(QStringLiteral("MDIClient"));
  MDIClient->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MDIClient->setLineWidth(2);
  MDIClient->setAccessibleName(QStringLiteral("Fensterbereich"));
  spalte->addWidget(SpeedPanel);
  spalte->addWidget(MDIClient, 1);
  setCentralWidget(zentrale);

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setFixedHeight(23);
  hinweis_setzen(StatusBar, QStringLiteral("Statuszeile"), false);  // status text only, no tool tip
  StatusBar->setAccessibleName(QStringLiteral("Statuszeile"));
  setStatusBar(StatusBar);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(MainMenu1);
  menue_bauen();

  FormCreate();
}

TMainForm::~TMainForm() {
  FormDestroy();
  qApp->removeEventFilter(this);
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::werkzeuge_bauen() {
  auto knopf = [this](const char* name, const QString& hinweistext, const QIcon& bild, int x) {
    auto* k = new QToolButton(SpeedPanel);
    k->setObjectName(QString::fromLatin1(name));
    k->setGeometry(x, 2, 25, 25);
    k->setIcon(bild);
    k->setIconSize(QSize(16, 16));
    k->setAutoRaise(true);
    hinweis_setzen(k, hinweistext);
    k->setAccessibleName(tooltip_teil(hinweistext));
    return k;
  };
  SaveBtn = knopf("SaveBtn", QStringLiteral("Grafik speichern (WMF)"), symbol_speichern(), -1);
  Zeichne = knopf("Zeichne", QStringLiteral("Grafik neu zeichnen"), symbol_zeichnen(), 27);
  kopiere = knopf("kopiere", QStringLiteral("Grafik in Zwischenablage kopieren|"), symbol_kopieren(), 56);
  SaveBtn->setEnabled(false);

  verbinden(SaveBtn, &QToolButton::clicked, this, [this] { FileSaveItemClick(); });
  verbinden(Zeichne, &QToolButton::clicked, this, [this] { ZeichneClick(); });
  verbinden(kopiere, &QToolButton::clicked, this, [this] { kopiereClick(); });
}

void TMainForm::menue_bauen() {
  auto menue = [this](const char* name, const QString& titel) {
    QMenu* m = MainMenu1->addMenu(titel);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    m->setFont(font());
    m->setToolTipsVisible(false);
    // A highlighted entry shows its status text; when the menu closes, the hint under the mouse returns.
    connect(m, &QMenu::hovered, this, [this](QAction* a) { Hinweis_zeigen(a->statusTip()); });
    connect(m, &QMenu::aboutToHide, this, [this] { hinweis_unter_maus(); });
    return m;
  };
  auto eintrag = [this](QMenu* m, const char* name, const QString& titel, const QString& status,
                        void (TMainForm::*handler)()) {
    QAction* a = m->addAction(titel);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(status);
    verbinden(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };

  File1 = menue("File1", QStringLiteral("&Datei"));
  File1->menuAction()->setStatusTip(QStringLiteral("Dateibefehle"));
  LektionOeffnen1 = eintrag(File1, "LektionOeffnen1", QStringLiteral("Lektion &öffnen…"),
                            QStringLiteral("Eine gespeicherte Lektion öffnen"), &TMainForm::LektionOeffnen1Click);
  LektionOeffnen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  LektionSpeichern1 = eintrag(File1, "LektionSpeichern1", QStringLiteral("Lektion &speichern…"),
                              QStringLiteral("Markt und Seiten als Lektion speichern"),
                              &TMainForm::LektionSpeichern1Click);
  LektionSpeichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  LektionSpeichernUnter1 = eintrag(File1, "LektionSpeichernUnter1", QStringLiteral("Lektion speichern &unter…"),
                                   QStringLiteral("Die Lektion in eine neue Datei speichern"),
                                   &TMainForm::LektionSpeichernUnter1Click);
  N1 = File1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  Grafikspreichernals1 = eintrag(File1, "Grafikspreichernals1", QStringLiteral("&Grafik spreichern (WMF) ..."),
                                 QStringLiteral("Grafik im WMF-Format speichern"),
                                 &TMainForm::Grafikspreichernals1Click);
  Diagrammdrucken1 = eintrag(File1, "Diagrammdrucken1", QStringLiteral("Diagramm &drucken…"),
                             QStringLiteral("Diagramm mit den Ergebnissen der Seite drucken"),
                             &TMainForm::Diagrammdrucken1Click);
  FileExitItem = eintrag(File1, "FileExitItem", QStringLiteral("&Beenden"), QStringLiteral("Anwendung beenden"),
                         &TMainForm::FileExitItemClick);

  Edit1 = menue("Edit1", QStringLiteral("B&earbeiten"));
  GrafikindieZwischenablagekopieren1 = eintrag(Edit1, "GrafikindieZwischenablagekopieren1",
                                               QStringLiteral("&Grafik in die Zwischenablage kopieren"),
                                               QStringLiteral("Grafik als erweiterte WMF in Zwischenablage kopieren"),
                                               &TMainForm::GrafikindieZwischenablagekopieren1Click);
  Grafikneuzeichnen2 = eintrag(Edit1, "Grafikneuzeichnen2", QStringLiteral("Grafik &neu zeichnen"),
                               QStringLiteral("Nur Angebots- und Nachfragefunktion darstellen"),
                               &TMainForm::ZeichneClick);

  Window1 = menue("Window1", QStringLiteral("&Fenster"));
  WindowCascadeItem = eintrag(Window1, "WindowCascadeItem", QStringLiteral("Ü&berlappend"),
                              QStringLiteral("Fenster überlappend anordnen"), &TMainForm::WindowCascadeItemClick);
  WindowTileItem = eintrag(Window1, "WindowTileItem", QStringLiteral("&Nebeneinander"),
                           QStringLiteral("Optimale Fensteranordnung"), &TMainForm::WindowTileItemClick);
  Grafikneuzeichnen1 = eintrag(Window1, "Grafikneuzeichnen1", QStringLiteral("&Grafikfenster auffrischen"),
                               QStringLiteral("Grafikansicht neu aufbauen"), &TMainForm::Grafikneuzeichnen1Click);
  Anpassungsprozess1 = eintrag(Window1, "Anpassungsprozess1", QStringLiteral("&Anpassungsprozess"),
                               QStringLiteral("Den Anpassungsprozess als Tabelle und Zeitreihe zeigen"),
                               &TMainForm::Anpassungsprozess1Click);

  Optionen1 = menue("Optionen1", QStringLiteral("&Optionen"));
  Gitternetz1 = eintrag(Optionen1, "Gitternetz1", QStringLiteral("&Gitternetz"),
                        QStringLiteral("Gitter ein- und ausschalten"), &TMainForm::Gitternetz1Click);
  Optionen1->addSeparator();
  Praesentation1 = eintrag(Optionen1, "Praesentation1", QStringLiteral("&Präsentation"),
                           QStringLiteral("Große Schrift und dicke Linien für den Beamer"),
                           &TMainForm::Praesentation1Click);
  Praesentation1->setCheckable(true);
  Vergroessern1 = eintrag(Optionen1, "Vergroessern1", QStringLiteral("&Vergrößern"),
                          QStringLiteral("Präsentation eine Stufe größer (125, 150, 200 %)"),
                          &TMainForm::Vergroessern1Click);
  // Ctrl++ is typed as Ctrl+= on many keyboards without the shift key.
  Vergroessern1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  Verkleinern1 = eintrag(Optionen1, "Verkleinern1", QStringLiteral("Ver&kleinern"),
                         QStringLiteral("Präsentation eine Stufe kleiner"), &TMainForm::Verkleinern1Click);
  Verkleinern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  Normalgroesse1 = eintrag(Optionen1, "Normalgroesse1", QStringLiteral("&Normalgröße"),
                           QStringLiteral("Zurück auf 100 %, Präsentation aus"), &TMainForm::Normalgroesse1Click);
  Normalgroesse1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  Praesentationsbildkopieren1 = eintrag(
      Optionen1, "Praesentationsbildkopieren1", QStringLiteral("Präsentationsbild kopieren"),
      QStringLiteral("Grafik in Präsentationsgröße als PNG und SVG in die Zwischenablage kopieren"),
      &TMainForm::Praesentationsbildkopieren1Click);
  Optionen1->addSeparator();
  Beschriftung1 = eintrag(Optionen1, "Beschriftung1", QStringLiteral("&Beschriftung"),
                          QStringLiteral("Linien, Gleichgewicht und Flächen im Diagramm benennen"),
                          &TMainForm::Beschriftung1Click);
  Beschriftung1->setCheckable(true);
  AlteLinien1 = eintrag(Optionen1, "AlteLinien1", QStringLiteral("&Alte Linien behalten"),
                        QStringLiteral("Nach einer Änderung die vorigen Linien grau gestrichelt zeigen"),
                        &TMainForm::AlteLinien1Click);
  AlteLinien1->setCheckable(true);

  Uebung1 = menue("Uebung1", QStringLiteral("&Übung"));
  Uebung1->menuAction()->setStatusTip(QStringLiteral("Aufgaben rechnen und prüfen"));
  NeueAufgabe1 = eintrag(Uebung1, "NeueAufgabe1", QStringLiteral("&Neue Aufgabe…"),
                         QStringLiteral("Eine neue Aufgabe nach Thema und Stufe"), &TMainForm::NeueAufgabe1Click);
  AufgabeOeffnen1 = eintrag(Uebung1, "AufgabeOeffnen1", QStringLiteral("Aufgabe &öffnen…"),
                            QStringLiteral("Eine Aufgabe über ihre Nummer öffnen"), &TMainForm::AufgabeOeffnen1Click);

  Help1 = menue("Help1", QStringLiteral("&Hilfe"));
  HelpAboutItem = eintrag(Help1, "HelpAboutItem", QStringLiteral("Inf&o"), QStringLiteral("Kurzinfo über Kalvo"),
                          &TMainForm::HelpAboutItemClick);
  HilfeHTMLFormat1 = eintrag(Help1, "HilfeHTMLFormat1", QStringLiteral("&Hilfe (HTML-Format)"),
                             QStringLiteral("HTML-Hilfedatei aufrufen (Browser erforderlich)"),
                             &TMainForm::HilfeHTMLFormat1Click);

  connect(MainMenu1, &QMenuBar::hovered, this, [this](QAction* a) { Hinweis_zeigen(a->statusTip()); });

  // The desktop's keys beside the menu (none of its entries has a shortcut): F10 opens the first menu,
  // Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous child window.
  auto taste = [this](QKeySequence folge, auto aktion) {
    auto* kurz = new QShortcut(folge, this);
    verbinden(kurz, &QShortcut::activated, this, aktion);
  };
  taste(QKeySequence(Qt::Key_F10), [this] { MainMenu1->setActiveAction(File1->menuAction()); });
  taste(QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { MDIClient->activateNextSubWindow(); });
  taste(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), [this] { MDIClient->activatePreviousSubWindow(); });
}

void TMainForm::FormCreate() {
  // The application's hint event: every enter and leave of a widget anywhere in the program.
  qApp->installEventFilter(this);
  aktivierung_ = connect(MDIClient, &QMdiArea::subWindowActivated, this,
                         [this](QMdiSubWindow*) { geschuetzt([this] { UpdateMenuItems(); }); });
  resize(780, 580);
  entwurfsgroesse_ = size();
  bildschirm_einpassen();
}

void TMainForm::FormDestroy() { disconnect(aktivierung_); }

Kindfenster* TMainForm::kind_aufnehmen(QWidget* inhalt) {
  auto* f = new Kindfenster(inhalt, MDIClient);
  f->adjustSize();
  f->show();
  return f;
}

Kindfenster* TMainForm::kindfenster_von(const QWidget* inhalt) const {
  if (inhalt == nullptr) return nullptr;
  for (QMdiSubWindow* f : MDIClient->subWindowList())
    if (f->widget() == inhalt) return qobject_cast<Kindfenster*>(f);
  return nullptr;
}

int TMainForm::client_breite() const { return MDIClient->width(); }

int TMainForm::client_hoehe() const { return SpeedPanel->height() + MDIClient->height() + StatusBar->height(); }

void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!gezeigt_) {
    gezeigt_ = true;
    // The MDI area put its own application filter in place when it was shown; ours must come first.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    // Only now does the window system know the frame it adds around the window.
    bildschirm_einpassen();
    geschuetzt([this] { FormShow(); });
  }
}

void TMainForm::FormShow() { nebeneinander(310); }

void TMainForm::bildschirm_einpassen() {
  const QScreen* schirm = screen();
  if (schirm == nullptr || isMaximized() || isFullScreen()) return;
  const QRect platz = schirm->availableGeometry();
  // Before the window is mapped its frame may still be unknown; a title bar and a border are assumed
  // then, so that the title bar never ends up above the screen.
  QMargins rand = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  if (rand.isNull()) {
    const int kante = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    rand = QMargins(kante, style()->pixelMetric(QStyle::PM_TitleBarHeight) + kante, kante, kante);
  }
  const QSize hoechstens(platz.width() - rand.left() - rand.right(), platz.height() - rand.top() - rand.bottom());
  // From the designed size each time: a frame found smaller than assumed gives the room back.
  const QSize soll = entwurfsgroesse_.boundedTo(hoechstens).expandedTo(minimumSize());
  const bool verkleinert = soll != size();
  if (verkleinert) resize(soll);
  // A window that fits is placed by the window system, unless a position was set.
  if (!verkleinert && !testAttribute(Qt::WA_Moved)) return;
  QRect aussen = geometry().marginsAdded(rand);
  if (platz.contains(aussen)) return;
  // Moved by its frame's corner, as the window system places a top-level window.
  aussen.moveLeft(std::clamp(aussen.left(), platz.left(), std::max(platz.left(), platz.right() + 1 - aussen.width())));
  aussen.moveTop(std::clamp(aussen.top(), platz.top(), std::max(platz.top(), platz.bottom() + 1 - aussen.height())));
  move(aussen.topLeft());
}

void TMainForm::nebeneinander(int kalvo_breite) {
  Kindfenster* k = kindfenster_von(Kalvo);
  Kindfenster* d = kindfenster_von(Diagramm);
  if (k == nullptr || d == nullptr) return;
  // Tiling first brings a maximised child back to normal size (minimised ones stay); the positions it
  // computes are all overwritten below, so without a maximised child it would only render the diagram once
  // more.
  if (k->isMaximized() || d->isMaximized()) MDIClient->tileSubWindows();
  const int H = client_hoehe() - SpeedPanel->height() - StatusBar->height() - 4;
  // Each window in one step (every resize of the diagram renders it afresh); the diagram takes the input
  // window's width and height as that now reports them.
  k->setGeometry(0, 0, kalvo_breite, H);
  d->setGeometry(k->width(), 0, client_breite() - k->width() - 4, k->height());
}

void TMainForm::UpdateMenuItems() {
  const bool kinder = !MDIClient->subWindowList().isEmpty();
  SaveBtn->setEnabled(kinder);
  kopiere->setEnabled(kinder);
  WindowCascadeItem->setEnabled(kinder);
  WindowTileItem->setEnabled(kinder);
  fensterliste_erneuern();
}

void TMainForm::fensterliste_erneuern() {
  for (QAction* a : fensterliste_) {
    Window1->removeAction(a);
    a->deleteLater();
  }
  fensterliste_.clear();
  const QList<QMdiSubWindow*> fenster = MDIClient->subWindowList();
  if (fenster.isEmpty()) return;
  QAction* strich = Window1->addSeparator();
  fensterliste_ << strich;
  for (QMdiSubWindow* f : fenster) {
    QAction* a = Window1->addAction(f->windowTitle());
    a->setCheckable(true);
    a->setChecked(f == MDIClient->activeSubWindow());
    QPointer<QMdiSubWindow> ziel(f);
    verbinden(a, &QAction::triggered, this, [this, ziel] {
      if (ziel == nullptr) return;
      if (ziel->isMinimized() || ziel->isHidden()) ziel->showNormal();
      MDIClient->setActiveSubWindow(ziel);
    });
    fensterliste_ << a;
  }
}

void TMainForm::Hinweis_zeigen(const QString& text) {
  if (text.isEmpty())
    StatusBar->clearMessage();
  else
    StatusBar->showMessage(text);
}

void TMainForm::hinweis_unter_maus() { Hinweis_zeigen(statustext_fuer(unter_maus_)); }

bool TMainForm::eventFilter(QObject* o, QEvent* e) {
  if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && w->window() == this && lektion_gezogen(e)) return true;
  if (e->type() == QEvent::KeyPress) {
    // Ctrl+Tab inside a page control turns its pages, as the keyboard user expects there; the MDI area
    // would otherwise take it to switch the child windows.
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
      if (Registerkarten* karten = karten_mit_fokus(this); karten != nullptr && karten->count() > 1) {
        karten->seite_weiter(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier) ? -1 : 1);
        return true;
      }
    }
  }
  if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
    auto* w = qobject_cast<QWidget*>(o);
    // Inside an open menu the highlighted entry speaks (QMenu::hovered), not the widget under the mouse.
    if (w != nullptr && qobject_cast<QMenu*>(w->window()) == nullptr) {
      if (e->type() == QEvent::Enter) {
        unter_maus_ = w;
      } else if (w == unter_maus_) {
        // Leaving a child for its parent sends no enter to the parent.
        unter_maus_ = w->isWindow() ? nullptr : w->parentWidget();
      }
      geschuetzt([this] { hinweis_unter_maus(); });
    }
  }
  return QMainWindow::eventFilter(o, e);
}

bool TMainForm::event(QEvent* e) {
  // Qt's own status tips would compete with the hint handler for the status bar.
  if (e->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(e);
}

void TMainForm::FileSaveItemClick() { grafik_speichern(); }
void TMainForm::Grafikspreichernals1Click() { grafik_speichern(); }
void TMainForm::FileExitItemClick() { close(); }
void TMainForm::GrafikindieZwischenablagekopieren1Click() { grafik_kopieren(); }
void TMainForm::kopiereClick() { grafik_kopieren(); }

void TMainForm::ZeichneClick() {
  gleichgewicht_anzeigen();
  aktualisieren();
  grafik_zeigen();
}

void TMainForm::WindowCascadeItemClick() { ueberlappend(); }

// Qt's own cascade gives every child a fixed fraction of the area, which leaves the input window a title
// bar. Here the input window comes first, at the top left with the size its pages need, and each further
// child one title bar further down and right, as large as the area leaves it; the order on screen stays,
// so the active child stays in front and the title bars of the others show beside or above it.
void TMainForm::ueberlappend() {
  const QRect bereich = MDIClient->viewport()->rect();
  QList<QMdiSubWindow*> fenster;
  for (QMdiSubWindow* f : MDIClient->subWindowList(QMdiArea::CreationOrder))
    if (f->isVisible() && !f->isMinimized()) fenster.insert(f->widget() == Kalvo ? 0 : fenster.size(), f);
  int versatz = 0;
  for (QMdiSubWindow* f : fenster) {
    if (f->isMaximized()) f->showNormal();
    QStyleOptionTitleBar titel;
    titel.initFrom(f);
    versatz = std::max(versatz, f->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titel, f) +
                                    f->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, f));
  }
  for (int i = 0; i < int(fenster.size()); ++i) {
    QMdiSubWindow* f = fenster[i];
    const QPoint ort(bereich.left() + i * versatz, bereich.top() + i * versatz);
    QSize groesse(bereich.right() + 1 - ort.x(), bereich.bottom() + 1 - ort.y());
    if (f->widget() == Kalvo && Kalvo != nullptr) {
      const QSize rahmen = f->size() - f->widget()->size();
      groesse = groesse.boundedTo(Kalvo->Werte->sizeHint() + rahmen);
    }
    f->setGeometry(QRect(ort, groesse.expandedTo(f->minimumSizeHint())));
  }
}
void TMainForm::WindowTileItemClick() { nebeneinander(300); }

void TMainForm::Grafikneuzeichnen1Click() {
  Kindfenster* f = kindfenster_von(Diagramm);
  if (f == nullptr) return;
  if (f->isMinimized()) f->showNormal();
  MDIClient->setActiveSubWindow(f);
  Diagramm->setFocus();
  Diagramm->FormPaint();
  grafik_zeigen();
  cursor_x = vorgabe::kein_cursor;
}

void TMainForm::Anpassungsprozess1Click() {
  Kindfenster* f = kindfenster_von(Anpassung);
  if (f == nullptr) {
    f = new Kindfenster(new TAnpassung, MDIClient, true);
    // Over the diagram, so that the input window stays in view beside it.
    const QRect raum = MDIClient->viewport()->rect();
    const int links = std::min(kindfenster_von(Kalvo) ? kindfenster_von(Kalvo)->width() : 0, raum.width() / 2);
    f->setGeometry(links, 0, std::max(raum.width() - links, 320), std::max(raum.height(), 240));
  }
  f->showNormal();
  MDIClient->setActiveSubWindow(f);
}

void TMainForm::Gitternetz1Click() {
  gitter = !gitter;
  aktualisieren();
}

void TMainForm::Praesentation1Click() {
  praesentation_anwenden(Praesentation1->isChecked() ? ansicht::praesentation : ansicht::normal);
}

void TMainForm::Vergroessern1Click() {
  if (Diagramm != nullptr) praesentation_anwenden(ansicht::groesser(Diagramm->praesentation()));
}

void TMainForm::Verkleinern1Click() {
  if (Diagramm != nullptr) praesentation_anwenden(ansicht::kleiner(Diagramm->praesentation()));
}

void TMainForm::Normalgroesse1Click() { praesentation_anwenden(ansicht::normal); }

void TMainForm::praesentation_anwenden(double zoom) {
  Praesentation1->setChecked(zoom != ansicht::normal);
  if (Diagramm == nullptr || Kalvo == nullptr) return;
  const bool geaendert = zoom != Kalvo->vergroesserung();
  Kalvo->vergroesserung_setzen(zoom);
  Diagramm->praesentation_setzen(zoom);
  // The input window grows with its controls as far as the diagram keeps 300 pixels beside it.
  if (geaendert)
    nebeneinander(std::min(static_cast<int>(std::lround(300 * zoom)), std::max(300, client_breite() - 300)));
}

void TMainForm::Praesentationsbildkopieren1Click() { praesentationsbild_kopieren(); }

void TMainForm::Beschriftung1Click() {
  if (Diagramm != nullptr) Diagramm->beschriftung_setzen(Beschriftung1->isChecked());
}

void TMainForm::AlteLinien1Click() {
  // Switched off, the old lines leave the picture at once; switched on, they come with the next change.
  if (Diagramm != nullptr && Diagramm->alte_linien.setzen(AlteLinien1->isChecked())) aktualisieren();
}

void TMainForm::HelpAboutItemClick() { modal_ausfuehren(*about_box()); }

void TMainForm::HilfeHTMLFormat1Click() {
  const int r = datei_ausfuehren(hilfedatei, QString(), QString(), sw_show);
  if (r <= 32)
    dialoge().warnung(QStringLiteral("K_HILFE.HTM nicht erfolgreich. Siehe KALVO.TXT."), knopf_ok | knopf_abbrechen);
}

void TMainForm::Diagrammdrucken1Click() { diagramm_drucken(); }

Kindfenster* TMainForm::uebung_zeigen() {
  Kindfenster* f = kindfenster_von(Uebung);
  if (f == nullptr) {
    f = new Kindfenster(new TUebung, MDIClient, true);
    f->setGeometry(QRect(QPoint(0, 0), MDIClient->viewport()->size()));
  }
  f->showNormal();
  MDIClient->setActiveSubWindow(f);
  return f;
}

void TMainForm::NeueAufgabe1Click() {
  uebung_zeigen();
  Uebung->thema_box->setFocus();
}

void TMainForm::AufgabeOeffnen1Click() {
  uebung_zeigen();
  Uebung->nummer_edit->setFocus();
  Uebung->nummer_edit->selectAll();
}

void update_aufrufen() {
  const int r = datei_ausfuehren(hersteller::update_adresse, QString(), QString(), sw_show);
  if (r <= 32) dialoge().warnung(QStringLiteral("Fehler bei Internetaufruf."), knopf_ok | knopf_abbrechen);
}

void TMainForm::FormClose() {
  if (dialoge().bestaetigung(QStringLiteral("Möchten Sie sich über\rein Update informieren?")) == Antwort::ja)
    update_aufrufen();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // Unsaved changes of a lesson come first; only their "Abbrechen" keeps the program open.
  bool weiter = true;
  geschuetzt([&] { weiter = aenderungen_sichern(); });
  if (!weiter) {
    e->ignore();
    return;
  }
  // From here the closing cannot be cancelled: whatever the answer, the program ends.
  geschuetzt([this] { FormClose(); });
  e->accept();
}

}  // namespace kalvo
