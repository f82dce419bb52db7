// The four pages behind "Parameter" are built when first needed. A page built late, after what the user
// did meanwhile, must be the very page that building every page at start would show by then: the same
// controls with the same texts, states, places, fonts, names and hints, the same room in the window and
// the same place in the Tab order.
#include "eingabe/eingabe.h"
#include "platform/hinweise.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

QString rechteck(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
QString groesse(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

QString name(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
}

// Everything a user, a screen reader or a handler can tell about a control, one line.
QString zustand(const QWidget* w, const QWidget* seite) {
  QStringList t{name(w),
                rechteck(w->geometry()),
                w->isVisibleTo(seite) ? QStringLiteral("sichtbar") : QStringLiteral("verborgen"),
                w->isEnabled() ? QStringLiteral("an") : QStringLiteral("aus"),
                w->font().toString(),
                w->palette().color(QPalette::Text).name(),
                w->palette().color(QPalette::WindowText).name(),
                w->accessibleName(),
                w->accessibleDescription(),
                hinweis(w),
                w->toolTip(),
                QString::number(int(w->focusPolicy()))};
  if (auto* l = qobject_cast<const QLabel*>(w)) t << l->text() << (l->buddy() ? l->buddy()->objectName() : QString());
  if (auto* k = qobject_cast<const QAbstractButton*>(w)) t << k->text() << QString::number(k->isChecked());
  if (auto* e = qobject_cast<const QLineEdit*>(w)) t << e->text() << QString::number(e->isModified());
  if (auto* b = qobject_cast<const QComboBox*>(w))
    t << QString::number(b->currentIndex()) << b->currentText() << QString::number(b->count());
  if (auto* s = qobject_cast<const QAbstractSlider*>(w)) t << QString::number(s->value());
  if (auto* g = qobject_cast<const QGroupBox*>(w)) t << g->title();
  return t.join(QLatin1String(" | "));
}

// The room the pages take in the window, and how far the window scrolls them.
QString fensterraum(const TKalvo* k) {
  return QStringLiteral("Werte %1 %2 %3, Fenster %4, Bildlauf %5 %6")
      .arg(groesse(k->Werte->sizeHint()), groesse(k->Werte->minimumSizeHint()), rechteck(k->Werte->geometry()),
           groesse(k->sizeHint()))
      .arg(k->Rollbereich->verticalScrollBar()->maximum())
      .arg(k->Rollbereich->horizontalScrollBar()->maximum());
}

// The page's controls, then what the window around it shows of them.
QStringList bild_der_seite(const TKalvo* k, const QWidget* seite) {
  QStringList z;
  for (const QWidget* w : seite->findChildren<QWidget*>())
    if (w->window() == seite->window()) z << zustand(w, seite);  // not the lists of the boxes
  z << QStringLiteral("Seite ") + groesse(seite->minimumSizeHint()) + QLatin1Char(' ') +
           rechteck(seite->childrenRect());
  z << fensterraum(k);
  // The Tab stops of the whole frame in their order, but for the other pages behind "Parameter" (which
  // one run has built and the other may not have).
  auto andere_seite = [&](const QWidget* w) {
    for (int i = 1; i < k->Werte->count(); ++i)
      if (k->Werte->widget(i) != seite && k->Werte->widget(i)->isAncestorOf(w)) return true;
    return false;
  };
  QWidget* const anfang = k->window();
  QWidget* w = anfang;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && !andere_seite(w)) z << QStringLiteral("Tab ") + name(w);
    w = w->nextInFocusChain();
  } while (w != anfang);
  return z;
}

}  // namespace

class SpaeteSeitenTest : public QObject {
  Q_OBJECT

  // One run: a fresh window, all pages built at once or none, then the actions of `schritte`, then page
  // `seite` (built now if it was not) as it stands.
  static QStringList lauf(bool alle_sofort, int seite, const QString& schritte) {
    Umgebung u;
    if (!u.bereit()) return {QStringLiteral("Umgebung nicht bereit")};
    TKalvo* k = u.kalvo();
    if (alle_sofort) k->seiten_bereit();
    // A control of the frame made after the input window, as the windows opened later are: a page built
    // late must not take its Tab stops behind it.
    auto* spaeter = new QLineEdit(u.rahmen());
    spaeter->setObjectName(QStringLiteral("spaeter"));
    spaeter->show();
    for (const QString& s : schritte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (s == QLatin1String("markt")) {
        u.eingeben(k->c_edit, QStringLiteral("25"));
        u.klicken(k->Zeichnen);
      } else if (s == QLatin1String("rente")) {
        u.klicken(k->krente_button());
      } else if (s == QLatin1String("modell")) {
        u.klicken(k->Modell()->knopf(2));
      } else if (s == QLatin1String("gross")) {
        k->vergroesserung_setzen(1.5);
      } else if (s == QLatin1String("normal")) {
        k->vergroesserung_setzen(1.0);
      } else if (s == QLatin1String("tastatur")) {
        // Ctrl+Tab from a box of "Parameter" page by page: the focus moves onto each page as it is shown.
        u.klicken(k->a_edit);
        for (int i = 0; i < seite; ++i) u.taste(Qt::Key_Tab, Qt::ControlModifier);
      } else if (s == QLatin1String("lektion") || s == QLatin1String("lektion3")) {
        // every page's controls set at once, the one the lesson shows built while it is shown
        Lektion l;
        l.modell = 2;
        l.alpha = 0.25L;
        l.startpreis = 3.0L;
        l.steuersatz = 1.0L;
        l.angebotssteuer = true;
        l.elast_angebot = true;
        l.elast_menge = 0.5L;
        l.fixpreisart = Fixpreisart::eingegeben;
        l.fixpreis = 2.0L;
        l.seite = s == QLatin1String("lektion3") ? 3 : 0;
        k->lektion_anwenden(l);
      } else if (s == QLatin1String("zeigen")) {
        QTest::mouseClick(k->Werte->tabBar(), Qt::LeftButton, {}, k->Werte->tabBar()->tabRect(seite).center());
      } else {
        return {QStringLiteral("unbekannter Schritt ") + s};
      }
    }
    // Built or not, the pages take the same room: the window sizes and scrolls them alike.
    QApplication::processEvents();
    const QString raum = QStringLiteral("vorher ") + fensterraum(k);
    QWidget* s = k->Werte->widget(seite);
    k->seite_bereit(seite);
    // Seen as the user sees it: a control never shown lays out its inner parts (the line edit of a box)
    // only when it is shown.
    if (k->Werte->currentIndex() != seite)
      QTest::mouseClick(k->Werte->tabBar(), Qt::LeftButton, {}, k->Werte->tabBar()->tabRect(seite).center());
    QCoreApplication::processEvents();
    const QWidget* fokus = QApplication::focusWidget();
    return QStringList{raum, QStringLiteral("Fokus ") + (fokus != nullptr ? name(fokus) : QString())} +
           bild_der_seite(k, s);
  }

 private slots:
  void wie_beim_start_gebaut_data() {
    QTest::addColumn<int>("seite");
    QTest::addColumn<QString>("schritte");
    const char* seiten[] = {"Dynamik", "Steuern", "Elastizitaeten", "Fixpreis"};
    const char* ablaeufe[][2] = {{"unberuehrt", ""},
                                 {"Markt", "markt"},
                                 {"Rente", "rente"},
                                 {"Modell", "modell"},
                                 {"vergroessert", "gross"},
                                 {"Markt, vergroessert, Rente", "markt gross rente"},
                                 {"vergroessert und zurueck", "gross normal"},
                                 {"Modell, vergroessert, gezeigt", "modell gross zeigen"},
                                 {"mit Strg+Tab erreicht", "tastatur"},
                                 {"Markt, mit Strg+Tab erreicht", "markt tastatur"},
                                 {"Lektion", "lektion"},
                                 {"vergroessert, Lektion auf den Elastizitaeten", "gross lektion3"}};
    for (int i = 0; i < 4; ++i)
      for (const auto& [titel, schritte] : ablaeufe)
        QTest::addRow("%s, %s", seiten[i], titel) << i + 1 << QString::fromLatin1(schritte);
  }
  void wie_beim_start_gebaut() {
    QFETCH(int, seite);
    QFETCH(QString, schritte);
    const QStringList sofort = lauf(true, seite, schritte);
    const QStringList spaet = lauf(false, seite, schritte);
    QCOMPARE(spaet, sofort);
  }

  // Until it is needed a page has none of its controls; showing it, reaching a control, or a screen
  // reader asking for its children builds it.
  void erst_bei_bedarf_gebaut() {
    Umgebung u;
    QVERIFY(u.bereit());
    TKalvo* k = u.kalvo();
    for (int i = 1; i < k->Werte->count(); ++i)
      QVERIFY2(k->Werte->widget(i)->findChildren<QAbstractButton*>().isEmpty(), qPrintable(k->Werte->tabText(i)));

    QTest::mouseClick(k->Werte->tabBar(), Qt::LeftButton, {}, k->Werte->tabBar()->tabRect(1).center());
    QVERIFY(k->TabSheet2->findChild<QPushButton*>(QStringLiteral("schritt")) != nullptr);
    QVERIFY(k->TabSheet2->findChild<QPushButton*>(QStringLiteral("schritt"))->isVisible());

    QVERIFY(k->TabSheet3->findChild<QPushButton*>(QStringLiteral("krente_button")) == nullptr);
    QCOMPARE(k->krente_button()->objectName(), QStringLiteral("krente_button"));

    QVERIFY(k->fixpr->findChild<QPushButton*>(QStringLiteral("Button1")) == nullptr);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(k->fixpr);
    QVERIFY(zugang != nullptr);
    QStringList kinder;
    for (int i = 0; i < zugang->childCount(); ++i) kinder << zugang->child(i)->text(QAccessible::Name);
    QVERIFY2(kinder.contains(QStringLiteral("Preis setzen")), qPrintable(kinder.join(QLatin1Char('|'))));
    QVERIFY2(kinder.contains(QStringLiteral("Rentenkonzept")), qPrintable(kinder.join(QLatin1Char('|'))));
  }
};

KALVO_TEST(SpaeteSeitenTest)
#include "spaete_seiten_test.moc"
