#include "tests/affe/affe.h"

#include "diagram/beschriftung.h"
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "platform/bild.h"
#include "platform/dialoge.h"
#include "platform/leinwand.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/start.h"
#include "uebung/uebung.h"
#include "tests/metadatei_pruefen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

namespace affe {

using namespace kalvo;

namespace {

// What a user might type or paste: ordinary numbers, the bounds of every box, texts the parser must refuse,
// numbers beyond the extended range and below its smallest normal value, Unicode, and very long texts.
const QStringList& texttabelle() {
  static const QStringList t = [] {
    QStringList l{"",
                  " ",
                  "0",
                  "-0",
                  "+0",
                  "1",
                  "-1",
                  "0.5",
                  "2",
                  "-2",
                  "1.5",
                  "3",
                  "10",
                  "100",
                  "0.01",
                  "1E99",
                  "-1E99",
                  "1E100",
                  "-1E100",
                  "1e4933",
                  "-1e4933",
                  "1e4932",
                  "1.18973149535723176502e4932",
                  "1e-4951",
                  "3.6e-4951",
                  "1e-4940",
                  "1e-320",
                  "4.9e-324",
                  "1e308",
                  "1.7976931348623157e308",
                  "NaN",
                  "nan",
                  "-nan",
                  "inf",
                  "INF",
                  "-Infinity",
                  "0x1p3",
                  "1,5",
                  "1.5.5",
                  "1e",
                  "e5",
                  ".",
                  "-.",
                  ".5",
                  "5.",
                  "1e+",
                  "--1",
                  "+-1",
                  " 7",
                  "7 ",
                  "\t7",
                  "\u0661\u0662",
                  "\uff11\uff12",
                  "\u00bd",
                  "\u00df",
                  "\u20ac",
                  "\U0001F600",
                  "\u202e12",
                  "\u00a012",
                  "2147483647",
                  "2147483648",
                  "-2147483649",
                  "9223372036854775808",
                  "auto",
                  "auto (p*/2)",
                  "%s%s%n",
                  "\\",
                  "'\"",
                  "<b>x</b>",
                  "0.0000000001",
                  "99999999999",
                  "1e-10",
                  "1e10",
                  "1e15",
                  "-1e-10",
                  "123456789012345678901234567890",
                  "1e99999999999",
                  "1e-99999999999",
                  "0.000001",
                  "999999",
                  "-999999",
                  "1000.01",
                  "0.0101",
                  "1e-6",
                  "1e6"};
    l << QStringLiteral("1") + QString(5000, '0') << QStringLiteral("0.") + QString(5000, '0') + QStringLiteral("1")
      << QString(10000, '9') << QString(10000, 'a') << QStringLiteral("-") + QString(400, '1')
      << QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    return l;
  }();
  return t;
}

// A random text: mostly number-like, sometimes any characters.
QString zufallstext(std::mt19937_64& z) {
  const int laenge = int(z() % 30);
  QString t;
  if (z() % 4 != 0) {
    static const QString zeichen = QStringLiteral("0123456789012345678901234567890123456789..--++eE   ");
    for (int i = 0; i < laenge; ++i) t += zeichen[int(z() % zeichen.size())];
  } else {
    for (int i = 0; i < laenge; ++i) {
      const char32_t c = z() % 3 == 0 ? char32_t(0x20 + z() % 0x5F) : char32_t(z() % 0x2FFFF);
      if (c >= 0xD800 && c < 0xE000) continue;
      t += QString::fromUcs4(&c, 1);
    }
  }
  return t;
}

struct Taste {
  int code;
  int mod;
};

// Keys sent to the widget that has the focus: moving on, confirming, leaving, paging, the window
// system's shortcuts and the clipboard.
const std::vector<Taste>& tastentabelle() {
  static const std::vector<Taste> t{{Qt::Key_Tab, 0},
                                    {Qt::Key_Backtab, Qt::ShiftModifier},
                                    {Qt::Key_Return, 0},
                                    {Qt::Key_Enter, 0},
                                    {Qt::Key_Escape, 0},
                                    {Qt::Key_Up, 0},
                                    {Qt::Key_Down, 0},
                                    {Qt::Key_Left, 0},
                                    {Qt::Key_Right, 0},
                                    {Qt::Key_PageUp, 0},
                                    {Qt::Key_PageDown, 0},
                                    {Qt::Key_Home, 0},
                                    {Qt::Key_End, 0},
                                    {Qt::Key_Space, 0},
                                    {Qt::Key_Delete, 0},
                                    {Qt::Key_Backspace, 0},
                                    {Qt::Key_F1, 0},
                                    {Qt::Key_F4, Qt::AltModifier},
                                    {Qt::Key_Tab, Qt::ControlModifier},
                                    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                                    {Qt::Key_F4, Qt::ControlModifier},
                                    {Qt::Key_F6, Qt::ControlModifier},
                                    {Qt::Key_D, Qt::AltModifier},
                                    {Qt::Key_F, Qt::AltModifier},
                                    {Qt::Key_A, Qt::ControlModifier},
                                    {Qt::Key_C, Qt::ControlModifier},
                                    {Qt::Key_V, Qt::ControlModifier},
                                    {Qt::Key_Z, Qt::ControlModifier},
                                    {Qt::Key_X, Qt::ControlModifier}};
  return t;
}

// The keys that end a typed text: none, moving on, Return.
constexpr int abschluss[] = {0, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Backtab};

// ---- paths: a widget or action named by the chain of its parents, so that a log line finds it again ----

bool ist_wurzel(QObject* o) { return o->parent() == nullptr; }

std::vector<QObject*> wurzeln() {
  std::vector<QObject*> w;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (ist_wurzel(t)) w.push_back(t);
  // topLevelWidgets() has no fixed order: the visible ones first, then by class and name.
  std::stable_sort(w.begin(), w.end(), [](QObject* x, QObject* y) {
    auto schluessel = [](QObject* o) {
      const auto* wid = static_cast<QWidget*>(o);
      return std::make_tuple(!wid->isVisible(), QString::fromLatin1(o->metaObject()->className()), o->objectName());
    };
    return schluessel(x) < schluessel(y);
  });
  return w;
}

QString grundname(QObject* o) {
  return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

std::vector<QObject*> geschwister_von(QObject* o) {
  if (o->parent() == nullptr) return wurzeln();
  const QObjectList& k = o->parent()->children();
  return {k.begin(), k.end()};
}

QString segment(QObject* o) {
  const QString name = grundname(o);
  int index = 0, gleiche = 0;
  for (QObject* g : geschwister_von(o)) {
    if (grundname(g) != name) continue;
    if (g == o) index = gleiche;
    ++gleiche;
  }
  return gleiche > 1 ? name + QLatin1Char('#') + QString::number(index) : name;
}

QString pfad_von(QObject* o) {
  QStringList teile;
  for (; o != nullptr; o = o->parent()) teile.prepend(segment(o));
  return teile.join(QLatin1Char('/'));
}

QObject* finden(const QString& pfad) {
  std::vector<QObject*> ebene = wurzeln();
  QObject* o = nullptr;
  for (const QString& teil : pfad.split(QLatin1Char('/'))) {
    const int raute = teil.lastIndexOf(QLatin1Char('#'));
    bool zahl = false;
    const int index = raute < 0 ? 0 : teil.mid(raute + 1).toInt(&zahl);
    const QString name = raute < 0 || !zahl ? teil : teil.left(raute);
    o = nullptr;
    int gleiche = 0;
    for (QObject* k : ebene) {
      if (grundname(k) != name) continue;
      if (gleiche++ == index) {
        o = k;
        break;
      }
    }
    if (o == nullptr) return nullptr;
    const QObjectList& k = o->children();
    ebene.assign(k.begin(), k.end());
  }
  return o;
}

// ---- what the user can reach: the visible, enabled widgets of every window, in a fixed order ----

void sammeln(QWidget* w, std::vector<QWidget*>& v) {
  if (!w->isVisible() || !w->isEnabled()) return;
  if (w->windowType() == Qt::ToolTip) return;
  if (w->width() > 0 && w->height() > 0) v.push_back(w);
  for (QObject* k : w->children())
    if (auto* kw = qobject_cast<QWidget*>(k)) sammeln(kw, v);
}

std::vector<QWidget*> bedienbare() {
  std::vector<QWidget*> v;
  for (QObject* w : wurzeln()) sammeln(static_cast<QWidget*>(w), v);
  return v;
}

// How often a kind of widget is chosen: the controls that take input more often than panels and labels.
// The tool buttons are always in view and would otherwise take every fourth action.
int gewicht(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w)) return 8;
  if (qobject_cast<QToolButton*>(w)) return 2;
  if (qobject_cast<QAbstractButton*>(w)) return 6;
  if (qobject_cast<QTabBar*>(w)) return 8;
  // a row of tabs of our own: a leaf that tells of a changed page (a page control holds its pages)
  if (w->metaObject()->indexOfSignal("currentChanged(int)") >= 0 && w->findChild<QWidget*>() == nullptr) return 8;
  if (qobject_cast<TDiagramm*>(w)) return 5;
  if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w)) return 3;
  if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w)) return 3;
  return 1;
}

int zahl(std::mt19937_64& z, int n) { return n <= 0 ? 0 : int(z() % std::uint64_t(n)); }

QPoint irgendwo(std::mt19937_64& z, const QWidget* w) { return {zahl(z, w->width()), zahl(z, w->height())}; }

Qt::MouseButton knopf(int i) { return i == 1 ? Qt::RightButton : i == 2 ? Qt::MiddleButton : Qt::LeftButton; }

// Types a text key by key; characters outside ASCII come as key events that carry only their text.
void tippen(QWidget* empfaenger, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      QTest::keyClick(empfaenger, char(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Press, empfaenger, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, empfaenger, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// The offscreen platform says for every raise or keyboard grab that it cannot, and the font engine for
// every script of a random text that it lacks a shaper: thousands of lines that would hide what matters.
QtMessageHandler voriger_ausgeber = nullptr;
void ausgeben(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
  if (art == QtWarningMsg && (text.startsWith(QLatin1String("This plugin does not support")) ||
                              text.contains(QLatin1String("OpenType support missing"))))
    return;
  if (voriger_ausgeber != nullptr) voriger_ausgeber(art, ort, text);
}

// In the log after an action that answered dialogs: those answers (the action's line is written before it runs).
constexpr char antwortzeile[] = "#antworten\t";

const QStringList stoptexte{QStringLiteral("Fließkommadivision durch Null."),
                            QStringLiteral("Überlauf bei Fließkommaoperation."),
                            QStringLiteral("Fehler bei Fließkommaoperation.")};

}  // namespace

// ---- log lines ----

QString Aktion::zeile() const {
  QStringList a;
  for (int w : antworten) a << QString::number(w);
  return QStringList{art,
                     ziel,
                     QString::fromLatin1(QUrl::toPercentEncoding(text)),
                     QString::number(x),
                     QString::number(y),
                     QString::number(wert),
                     a.join(QLatin1Char(','))}
      .join(QLatin1Char('\t'));
}

bool Aktion::aus_zeile(const QString& zeile, Aktion& a) {
  const QStringList f = zeile.split(QLatin1Char('\t'));
  if (f.size() != 7 || f[0].isEmpty() || f[0].startsWith(QLatin1Char('#'))) return false;
  a = Aktion{};
  a.art = f[0];
  a.ziel = f[1];
  a.text = QUrl::fromPercentEncoding(f[2].toLatin1());
  a.x = f[3].toInt();
  a.y = f[4].toInt();
  a.wert = f[5].toInt();
  for (const QString& w : f[6].split(QLatin1Char(','), Qt::SkipEmptyParts)) a.antworten.push_back(w.toInt());
  return true;
}

// ---- the program as it starts ----

struct Affe::Sitzung {
  Sitzung() {
    defs_initialisieren();
    fenster_erzeugen();
    MainForm->show();
    MainForm->activateWindow();
    bereit = QTest::qWaitForWindowActive(MainForm);
  }
  ~Sitzung() {
    if (MainForm != nullptr) MainForm->hide();
    fenster_zerstoeren();
  }
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;
  bool bereit = false;
};

// Answers every dialog as a user might, from the monkey's answers; opening files and addresses fails or
// succeeds without anything being opened.
class Affe::Dialogattrappe : public Dialoge {
 public:
  explicit Dialogattrappe(Affe& affe) : affe_(affe) { dialoge_einsetzen(this); }
  ~Dialogattrappe() override { dialoge_einsetzen(nullptr); }
  Dialogattrappe(const Dialogattrappe&) = delete;
  Dialogattrappe& operator=(const Dialogattrappe&) = delete;

  Antwort warnung(const QString& text, unsigned knoepfe) override {
    merken(QStringLiteral("W:") + text);
    if (text.isEmpty()) affe_.verstoss_ = QStringLiteral("eine Warnung ohne Text");
    if ((knoepfe & knopf_abbrechen) == 0) return Antwort::ok;
    return affe_.antwort(2) == 0 ? Antwort::ok : Antwort::abbrechen;
  }
  Antwort bestaetigung(const QString& text) override {
    merken(QStringLiteral("B:") + text);
    return affe_.antwort(2) == 0 ? Antwort::ja : Antwort::nein;
  }
  void stopmeldung(const QString& text) override {
    merken(QStringLiteral("S:") + text);
    affe_.unterbrochen_ = true;
    // A fault is one of the three arithmetic ones; the only other stop is a save that could not write.
    const bool schreibfehler = !gespeichert.isEmpty() && !QFileInfo(gespeichert).absoluteDir().exists() &&
                               text.contains(QFileInfo(gespeichert).fileName());
    if (!stoptexte.contains(text) && !schreibfehler)
      affe_.verstoss_ = QStringLiteral("unerwartete Stopmeldung: ") + text;
  }
  std::optional<QString> speichern(const Speicheroptionen& optionen) override {
    merken(QStringLiteral("speichern"));
    endung = optionen.standard_endung;
    const QString nr = QString::number(++affe_.gespeichert_);
    const QString o = affe_.ordner_;
    switch (affe_.antwort(6)) {
      case 0: gespeichert.clear(); return std::nullopt;
      case 1: gespeichert = o + "/bild" + nr + ".wmf"; break;
      case 2: gespeichert = o + "/bild" + nr + ".emf"; break;
      case 3: gespeichert = o + "/Bild" + nr + ".WMF"; break;
      case 4: gespeichert = o + "/bild" + nr; break;  // without extension: the program adds the dialog's
      default: gespeichert = o + "/fehlt/bild" + nr + ".wmf"; break;  // the folder is gone meanwhile
    }
    if (endung == QLatin1String("kalvo")) lektionen.push_back(gespeichert);
    return gespeichert;
  }
  bool oeffnen(const QString& ziel) override {
    merken(QStringLiteral("oeffnen:") + ziel);
    return affe_.antwort(2) == 0;
  }
  // A lesson saved earlier in the session, or none; one whose folder was gone is offered as well.
  std::optional<QString> datei_waehlen(const Oeffnungsoptionen&) override {
    merken(QStringLiteral("waehlen"));
    const int wahl = affe_.antwort(int(lektionen.size()) + 1);
    if (wahl == 0) return std::nullopt;
    ++gewaehlt;
    return lektionen[std::size_t(wahl - 1)];
  }
  Antwort ja_nein_abbrechen(const QString& text) override {
    merken(QStringLiteral("J:") + text);
    switch (affe_.antwort(3)) {
      case 0: return Antwort::ja;
      case 1: return Antwort::nein;
      default: return Antwort::abbrechen;
    }
  }
  // Printing goes to a PDF file in the monkey's folder, or the dialog is cancelled.
  bool drucken(QPrinter& drucker) override {
    merken(QStringLiteral("drucken"));
    if (affe_.antwort(2) == 0) return false;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(affe_.ordner_ + "/druck" + QString::number(++affe_.gespeichert_) + ".pdf");
    return true;
  }

  QString gespeichert;  // the last name given to a save dialog in this action
  QString endung;       // that dialog's default extension: "wmf" for a picture, "csv" for the lab's table, ...
  QStringList verlauf;  // every dialog in order: the replay must ask the same ones
  std::vector<QString> lektionen;  // the names lessons were saved under, for the open dialog
  int gewaehlt = 0;                // lessons chosen to be opened

 private:
  void merken(const QString& s) { verlauf << s; }
  Affe& affe_;
};

Affe::Affe(QString ordner) : ordner_(std::move(ordner)) {
  QApplication::setQuitOnLastWindowClosed(false);
  // New exercises take their numbers in turn, so that a replay makes the same tasks.
  laufnummer_quelle = [n = std::uint32_t{0}]() mutable { return ++n; };
  voriger_ausgeber = qInstallMessageHandler(ausgeben);
  QObject::connect(&wache_, &QTimer::timeout, [this] { modale_fenster_schliessen(); });
  wache_.start(20);
  dialoge_ = std::make_unique<Dialogattrappe>(*this);
  modal_ausfuehren = [this](QDialog& d) {
    // In place of the nested event loop: the box shows, then one of its buttons, Escape or Return.
    d.show();
    QList<QAbstractButton*> knoepfe;
    for (QAbstractButton* k : d.findChildren<QAbstractButton*>())
      if (k->isVisible() && k->isEnabled()) knoepfe << k;
    const int wahl = antwort(int(knoepfe.size()) + 2);
    if (wahl < knoepfe.size())
      QTest::mouseClick(knoepfe[wahl], Qt::LeftButton);
    else
      QTest::keyClick(&d, wahl == knoepfe.size() ? Qt::Key_Escape : Qt::Key_Return);
    if (d.isVisible()) d.reject();
    return d.result();
  };
}

Affe::~Affe() {
  sitzung_.reset();
  laufnummer_quelle = nullptr;
  qInstallMessageHandler(voriger_ausgeber);
  modal_ausfuehren = [](QDialog& d) { return d.exec(); };
}

int Affe::antwort(int moeglichkeiten) {
  if (laufend_ == nullptr || moeglichkeiten <= 1) return 0;
  if (wiedergabe_) {
    const int w = naechste_antwort_ < laufend_->antworten.size() ? laufend_->antworten[naechste_antwort_] : 0;
    ++naechste_antwort_;
    return std::clamp(w, 0, moeglichkeiten - 1);
  }
  const int w = zahl(zufall_, moeglichkeiten);
  laufend_->antworten.push_back(w);
  return w;
}

void Affe::neu_starten() {
  ++starts_;
  unterbrochen_ = false;
  sitzung_.reset();
  sitzung_ = std::make_unique<Sitzung>();
}

// A modal window that runs its own event loop while an action runs has bypassed the dialog interface
// (which tests and the monkey answer): it is noted and closed, so that the run goes on. A popup menu that
// Qt itself runs so (the menu bar's overflow button) is closed as the user would.
void Affe::modale_fenster_schliessen() {
  if (!in_aktion_) return;
  if (QWidget* m = QApplication::activePopupWidget()) {
    m->close();
    return;
  }
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr || w == AboutBox) return;
  verstoss_ = QStringLiteral("ein modales Fenster außerhalb der Dialogschnittstelle: ") + pfad_von(w);
  if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

Aktion Affe::ausdenken() {
  Aktion a;
  std::mt19937_64& z = zufall_;
  const int r = zahl(z, 100);
  if (r < 6) {
    // a command of the window system: the child windows' states, the frame's size
    std::vector<QWidget*> fenster{MainForm};
    for (QMdiSubWindow* f : MainForm->MDIClient->subWindowList()) fenster.push_back(f);
    QWidget* f = fenster[std::size_t(zahl(z, int(fenster.size())))];
    a.art = QStringLiteral("fenster");
    a.ziel = pfad_von(f);
    a.wert = zahl(z, 6);
    a.x = 100 + zahl(z, 1400);
    a.y = 100 + zahl(z, 1000);
    return a;
  }
  if (r < 12) {
    // a menu command as its shortcut or menu entry would give it
    std::vector<QAction*> aktionen;
    for (QMenu* m : MainForm->MainMenu1->findChildren<QMenu*>())
      for (QAction* ak : m->actions())
        if (ak->isEnabled() && ak->isVisible() && !ak->isSeparator() && ak->menu() == nullptr) aktionen.push_back(ak);
    if (!aktionen.empty()) {
      a.art = QStringLiteral("aktion");
      a.ziel = pfad_von(aktionen[std::size_t(zahl(z, int(aktionen.size())))]);
      return a;
    }
  }
  if (r < 22 && QApplication::focusWidget() != nullptr) {
    const Taste& t = tastentabelle()[std::size_t(zahl(z, int(tastentabelle().size())))];
    a.art = QStringLiteral("taste");
    a.ziel = pfad_von(QApplication::focusWidget());
    a.x = t.code;
    a.y = t.mod;
    return a;
  }

  const std::vector<QWidget*> kandidaten = bedienbare();
  int summe = 0;
  for (QWidget* w : kandidaten) summe += gewicht(w);
  int wahl = zahl(z, summe);
  QWidget* w = kandidaten.front();
  for (QWidget* k : kandidaten) {
    wahl -= gewicht(k);
    if (wahl < 0) {
      w = k;
      break;
    }
  }
  a.ziel = pfad_von(w);
  a.art = QStringLiteral("klick");
  const QPoint p = irgendwo(z, w);
  a.x = p.x();
  a.y = p.y();
  a.wert = zahl(z, 10) == 0 ? 1 : 0;  // now and then the right button

  if (qobject_cast<QLineEdit*>(w)) {
    a.text = zahl(z, 3) == 0 ? zufallstext(z) : texttabelle()[zahl(z, int(texttabelle().size()))];
    // long texts come from the clipboard: typing them key by key would only take time
    a.art = a.text.size() > 60 || zahl(z, 8) == 0 ? QStringLiteral("einfuegen") : QStringLiteral("tippen");
    a.wert = abschluss[zahl(z, int(std::size(abschluss)))];
  } else if (auto* k = qobject_cast<QAbstractButton*>(w)) {
    a.x = qobject_cast<QRadioButton*>(k) ? 8 : w->width() / 2;
    a.y = w->height() / 2;
    a.wert = 0;
    if (zahl(z, 40) == 0) {
      // pressed again and again, as a long lesson does: thousands of figures for the replays to come
      a.art = QStringLiteral("serie");
      a.wert = 10 + zahl(z, 90);
    }
  } else if (auto* t = qobject_cast<QTabBar*>(w); t != nullptr && t->count() > 0) {
    const QPoint mitte = t->tabRect(zahl(z, t->count())).center();
    a.x = mitte.x();
    a.y = mitte.y();
    a.wert = 0;
  } else if (auto* m = qobject_cast<QMenu*>(w)) {
    const QList<QAction*> ak = m->actions();
    if (!ak.isEmpty()) {
      const QPoint mitte = m->actionGeometry(ak[zahl(z, int(ak.size()))]).center();
      a.x = mitte.x();
      a.y = mitte.y();
    }
    a.wert = 0;
  } else if (auto* leiste = qobject_cast<QMenuBar*>(w)) {
    const QList<QAction*> ak = leiste->actions();
    if (!ak.isEmpty()) {
      const QPoint mitte = leiste->actionGeometry(ak[zahl(z, int(ak.size()))]).center();
      a.x = mitte.x();
      a.y = mitte.y();
    }
    a.wert = 0;
  } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w)) {
    if (zahl(z, 3) != 0) {
      static const int tasten[] = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                   Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
      a.art = QStringLiteral("taste");
      a.x = tasten[zahl(z, int(std::size(tasten)))];
      a.y = 0;
    }
  } else if (qobject_cast<TDiagramm*>(w)) {
    const int art = zahl(z, 3);
    if (art == 0) a.art = QStringLiteral("bewegen");
  } else if (zahl(z, 8) == 0) {
    a.art = QStringLiteral("doppelklick");  // on a title bar: maximise and back
  }
  return a;
}

bool Affe::ausfuehren(const Aktion& a) {
  if (a.art == QLatin1String("aktion")) {
    auto* ak = qobject_cast<QAction*>(finden(a.ziel));
    if (ak == nullptr) return false;
    ak->trigger();
    return true;
  }
  auto* w = qobject_cast<QWidget*>(finden(a.ziel));
  if (w == nullptr) return false;
  if (a.art == QLatin1String("fenster")) {
    auto* kind = qobject_cast<QMdiSubWindow*>(w);
    switch (a.wert) {
      case 0: w->showMinimized(); break;
      case 1: w->showMaximized(); break;
      case 2: w->showNormal(); break;
      case 3: w->close(); break;
      case 4:
        if (kind != nullptr)
          kind->mdiArea()->setActiveSubWindow(kind);
        else
          w->activateWindow();
        break;
      default:
        if (kind != nullptr) {
          // dragged by its corner: a few sizes on the way, each shown, as the window system sends them
          const QRect von = kind->geometry(), nach(a.x / 4 - 100, a.y / 4 - 50, a.x / 2, a.y / 2);
          for (int schritt = 1; schritt <= 3; ++schritt) {
            kind->setGeometry(QRect(von.topLeft() + (nach.topLeft() - von.topLeft()) * schritt / 3,
                                    von.size() + (nach.size() - von.size()) * schritt / 3));
            QApplication::processEvents();
          }
        } else {
          w->resize(a.x, a.y);
        }
        break;
    }
    return true;
  }
  if (a.art == QLatin1String("taste")) {
    QTest::keyClick(w, Qt::Key(a.x), Qt::KeyboardModifiers(a.y));
    // A menu a key has opened (Alt and a menu's letter) is closed at once, not by the watch timer some
    // milliseconds on, so a replay meets the same focus under any load.
    if (QWidget* m = QApplication::activePopupWidget()) m->close();
    return true;
  }
  if (a.art == QLatin1String("bewegen")) {
    QMouseEvent e(QEvent::MouseMove, QPointF(a.x, a.y), w->mapToGlobal(QPointF(a.x, a.y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return true;
  }
  if (a.art == QLatin1String("serie")) {
    // until a press closes, hides or disables the button
    QPointer<QWidget> k = w;
    for (int i = 0; i < a.wert && k != nullptr && k->isVisible() && k->isEnabled(); ++i)
      QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(a.x, a.y));
    return true;
  }
  if (a.art == QLatin1String("doppelklick")) {
    QTest::mouseDClick(w, knopf(a.wert), {}, QPoint(a.x, a.y));
    return true;
  }
  if (a.art == QLatin1String("klick")) {
    // A tool button's menu (the menu bar's overflow button) runs in an event loop of its own: closed as soon
    // as that loop turns, not by the watch timer some milliseconds on, so a replay meets the same state
    // whatever the machine's load.
    QMetaObject::Connection zu;
    if (auto* t = qobject_cast<QToolButton*>(w); t != nullptr && t->menu() != nullptr) {
      QMenu* m = t->menu();
      zu = QObject::connect(m, &QMenu::aboutToShow, m, [m] { QTimer::singleShot(0, m, &QMenu::close); });
    }
    QTest::mouseClick(w, knopf(a.wert), {}, QPoint(a.x, a.y));
    QObject::disconnect(zu);
    return true;
  }
  if (a.art == QLatin1String("tippen") || a.art == QLatin1String("einfuegen")) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QPointer<QWidget> empfaenger = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : w;
    QTest::keyClick(empfaenger, Qt::Key_A, Qt::ControlModifier);
    if (a.text.isEmpty()) {
      QTest::keyClick(empfaenger, Qt::Key_Delete);
    } else if (a.art == QLatin1String("tippen")) {
      tippen(empfaenger, a.text);
    } else {
      QApplication::clipboard()->setText(a.text);
      QTest::keyClick(empfaenger, Qt::Key_V, Qt::ControlModifier);
    }
    if (a.wert != 0 && empfaenger != nullptr)
      QTest::keyClick(empfaenger, Qt::Key(a.wert), a.wert == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return true;
  }
  return false;
}

QString Affe::pruefen() {
  if (!verstoss_.isEmpty()) return verstoss_;
  if (MainForm == nullptr || Kalvo == nullptr || Diagramm == nullptr) return QStringLiteral("ein Fenster fehlt");
  auto im_bereich = [](extended v, extended u, extended o) { return std::isfinite(v) && v >= u && v <= o; };
  const struct {
    const char* name;
    extended wert, unten, oben;
  } werte[] = {{"a", a, 0, unendlich_menge},
               {"b", b, 0, unendlich_menge},
               {"c", c, 0, unendlich_menge},
               {"d", d, -unendlich_menge, 0},
               {"startpreis", startpreis, 0, unendlich_menge},
               {"fixpreis", fixpreis, 0, unendlich_menge},
               {"steuersatz", steuersatz, -unendlich_menge, unendlich_menge},
               {"alpha", alpha, -HUGE_VALL, HUGE_VALL},
               {"x_max", x_max, -HUGE_VALL, HUGE_VALL},
               {"p_max", p_max, -HUGE_VALL, HUGE_VALL}};
  for (const auto& w : werte)
    if (!im_bereich(w.wert, w.unten, w.oben))
      return QStringLiteral("%1 = %2 außerhalb des Bereichs").arg(QLatin1String(w.name)).arg(double(w.wert));
  if (int(modell_cobweb) + int(modell_marshall) + int(modell_walras) + int(modell_walras_proz) != 1)
    return QStringLiteral("nicht genau ein Modell gewählt");
  static const QRegularExpression unzahl(QStringLiteral("\\b(nan|inf)\\b"), QRegularExpression::CaseInsensitiveOption);
  for (QObject* wurzel : wurzeln())
    for (QLabel* l : wurzel->findChildren<QLabel*>())
      if (unzahl.match(l->text()).hasMatch()) return QStringLiteral("%1 zeigt \"%2\"").arg(pfad_von(l), l->text());
  for (const Bild* bild : {&grafik, &cursor_grafik})
    if (bild->breite() != 600 || bild->hoehe() != 620)
      return QStringLiteral("das Bild ist %1 x %2 groß").arg(bild->breite()).arg(bild->hoehe());
  if (bild_breite != 600 || bild_hoehe != 620) return QStringLiteral("bild_breite/bild_hoehe verändert");
  groesstes_bild_ = std::max(groesstes_bild_, grafik.anzahl());
  if (const QString f = leinwand_pruefen(); !f.isEmpty()) return f;
  const QString& datei = dialoge_->gespeichert;
  // A picture must be the metafile its name says, the lab's table a CSV text and a sheet a PDF whatever its
  // name; the other files (lessons) have checks of their own.
  const QString& endung = dialoge_->endung;
  if (!datei.isEmpty() && QFileInfo(datei).absoluteDir().exists() &&
      (endung == "wmf" || endung == "csv" || endung == "pdf")) {
    QString name = datei;
    if (!QFileInfo(name).fileName().contains(QLatin1Char('.'))) name += QLatin1Char('.') + endung;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("nicht gespeichert: ") + name;
    const QByteArray inhalt = f.readAll();
    QString fehler;
    if (endung == QLatin1String("csv"))
      fehler = inhalt.startsWith("t,Preis,Menge,") ? QString() : QStringLiteral("keine Tabelle des Verlaufs");
    else if (endung == QLatin1String("pdf"))
      fehler = inhalt.startsWith("%PDF-") && inhalt.trimmed().endsWith("%%EOF") ? QString()
                                                                                : QStringLiteral("kein PDF");
    else
      fehler = name.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive) ? metadatei::wmf_pruefen(inhalt)
                                                                         : metadatei::emf_pruefen(inhalt);
    if (!fehler.isEmpty()) return name + QStringLiteral(": ") + fehler;
  }
  return {};
}

// Now and then the diagram's canvas, once a replay off the thread is in, must be the whole picture replayed
// afresh at its size, in the presentation and with the labels over it as the window shows them. Where a
// cursor line lies over it there is no plain picture to compare with, and a drawing that a stop message
// broke off leaves figures recorded but not shown until the next show: then only a canvas that matches
// again resumes the check.
QString Affe::leinwand_pruefen() {
  if (protokoll_.size() % 7 != 0 || !Diagramm->isVisible() || cursor_x != vorgabe::kein_cursor) return {};
  const QImage& ist = Diagramm->leinwand();
  Leinwand frisch(grafik);
  frisch.verhaeltnis_setzen(Diagramm->devicePixelRatioF());
  frisch.zoom_setzen(Diagramm->praesentation());
  std::optional<Bild> beschriftung;
  if (Diagramm->beschriftung()) {
    beschriftung = beschriftungsbild(Diagramm->praesentation());
    frisch.deckbild_setzen(&*beschriftung);
  }
  frisch.neu_abspielen(QSize(Diagramm->width(), std::max(Diagramm->height() - status_hoehe, 0)));
  if (ist == frisch.bild()) {
    ++verglichen_;
    if (Diagramm->praesentation() != 1.0 || Diagramm->beschriftung()) ++verglichen_vergroessert_;
    unterbrochen_ = false;
    return {};
  }
  if (unterbrochen_) return {};
  return QStringLiteral("die Leinwand (%1 x %2) ist nicht das Bild mit seinen %3 Operationen")
      .arg(ist.width())
      .arg(ist.height())
      .arg(grafik.anzahl());
}

QString Affe::fingerabdruck() const {
  QStringList t;
  for (extended v :
       {a, b, c, d, startpreis, fixpreis, steuersatz, alpha, x_max, p_max, gg_menge, gg_preis, preis, menge})
    t << QString::number(double(v), 'g', 17);
  t << QString::number(periode) << QString::number(grafik.anzahl()) << QString::number(cursor_grafik.anzahl());
  if (Kalvo != nullptr)
    for (QLabel* l : Kalvo->findChildren<QLabel*>()) t << l->text();
  t << dialoge_->verlauf;
  return t.join(QLatin1Char('\n'));
}

QString Affe::ablauf(const QString& fehler, std::uint64_t saat) const {
  QString t = QStringLiteral(
                  "Affe, Saat %1, Aktion %2: %3\nDie letzten Aktionen (wiederholbar mit "
                  "KALVO_AFFE_WIEDERGABE=<datei>):\n")
                  .arg(saat)
                  .arg(protokoll_.size())
                  .arg(fehler);
  const std::size_t ab = protokoll_.size() > 60 ? protokoll_.size() - 60 : 0;
  for (std::size_t i = ab; i < protokoll_.size(); ++i) t += protokoll_[i].zeile() + QLatin1Char('\n');
  if (logdatei_) t += QStringLiteral("Alle Aktionen: ") + logdatei_->fileName() + QLatin1Char('\n');
  return t;
}

QString Affe::beginnen() {
  protokoll_.clear();
  dialoge_->verlauf.clear();
  dialoge_->lektionen.clear();
  dialoge_->gewaehlt = 0;
  starts_ = 0;
  verglichen_ = 0;
  verglichen_vergroessert_ = 0;
  groesstes_bild_ = 0;
  neu_starten();
  return sitzung_->bereit ? QString() : QStringLiteral("das Hauptfenster wurde nicht aktiv");
}

QString Affe::schritt(Aktion& a) {
  QString fehler;
  dialoge_->gespeichert.clear();
  laufend_ = &a;
  naechste_antwort_ = 0;
  in_aktion_ = true;
  // Handlers run inside the events the monkey sends: an exception they let out arrives here.
  try {
    if (!ausfuehren(a)) fehler = QStringLiteral("das Ziel fehlt: ") + a.ziel;
  } catch (const std::exception& e) {
    fehler = QStringLiteral("eine Ausnahme ist entkommen: ") + QString::fromUtf8(e.what());
  } catch (...) {
    fehler = QStringLiteral("eine Ausnahme ist entkommen");
  }
  in_aktion_ = false;
  laufend_ = nullptr;
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (fehler.isEmpty()) fehler = pruefen();
  // Closing the main window ends the program: the next action meets it freshly started.
  if (fehler.isEmpty() && (MainForm == nullptr || !MainForm->isVisible())) neu_starten();
  return fehler;
}

QString Affe::laufen(std::uint64_t saat, int anzahl) {
  zufall_.seed(saat);
  wiedergabe_ = false;
  logdatei_ = std::make_unique<QFile>(QStringLiteral("%1/affe-%2.log").arg(ordner_).arg(saat));
  if (!logdatei_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) logdatei_.reset();
  std::fprintf(stderr, "Affe: Saat %llu, %d Aktionen%s%s\n", static_cast<unsigned long long>(saat), anzahl,
               logdatei_ ? ", Protokoll in " : "", logdatei_ ? qPrintable(logdatei_->fileName()) : "");
  QString fehler = beginnen();
  for (int i = 0; i < anzahl && fehler.isEmpty(); ++i) {
    protokoll_.push_back(ausdenken());
    if (logdatei_) {
      logdatei_->write(protokoll_.back().zeile().toUtf8() + '\n');
      logdatei_->flush();
    }
    fehler = schritt(protokoll_.back());
    // The dialogs' answers are known only now; a replay of the log takes them for the line before.
    if (logdatei_ && !protokoll_.back().antworten.empty()) {
      logdatei_->write(antwortzeile + protokoll_.back().zeile().section(QLatin1Char('\t'), 6).toUtf8() + '\n');
      logdatei_->flush();
    }
  }
  if (!fehler.isEmpty()) return ablauf(fehler, saat);
  const QStringList& v = dialoge_->verlauf;
  auto anzahl_von = [&v](const char* anfang) {
    return int(
        std::count_if(v.begin(), v.end(), [anfang](const QString& s) { return s.startsWith(QLatin1String(anfang)); }));
  };
  std::fprintf(
      stderr,
      "Affe: Saat %llu fertig: %d Warnungen, %d Stopmeldungen, %d Bestätigungen, %d gespeichert, %d Lektionen "
      "gewählt, %d Leinwände wie das Bild (%d in der Präsentation oder beschriftet), Bilder bis %zu Operationen, %d "
      "Starts\n",
      static_cast<unsigned long long>(saat), anzahl_von("W:"), anzahl_von("S:"), anzahl_von("B:"),
      anzahl_von("speichern"), dialoge_->gewaehlt, verglichen_, verglichen_vergroessert_, groesstes_bild_, starts_);
  if (logdatei_) logdatei_->remove();
  logdatei_.reset();
  return {};
}

QString Affe::wiedergeben(const QStringList& zeilen) {
  wiedergabe_ = true;
  logdatei_.reset();
  std::vector<Aktion> aktionen;
  for (const QString& zeile : zeilen) {
    Aktion a;
    if (zeile.startsWith(QLatin1String(antwortzeile)) && !aktionen.empty()) {
      aktionen.back().antworten.clear();
      for (const QString& w : zeile.mid(int(std::strlen(antwortzeile))).split(QLatin1Char(','), Qt::SkipEmptyParts))
        aktionen.back().antworten.push_back(w.toInt());
    } else if (Aktion::aus_zeile(zeile, a)) {
      aktionen.push_back(a);
    }
  }
  QString fehler = beginnen();
  for (const Aktion& a : aktionen) {
    if (!fehler.isEmpty()) break;
    protokoll_.push_back(a);
    fehler = schritt(protokoll_.back());
  }
  return fehler.isEmpty() ? QString() : ablauf(fehler, 0);
}

}  // namespace affe
