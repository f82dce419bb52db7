// Control semantics: what the windows rely on where Qt's widgets behave differently.
#include "platform/ereignis.h"
#include "platform/steuerung.h"
#include "testlauf.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QtTest>

using namespace kalvo;

namespace {

const QStringList skalen = {"auto", "0.01", "0.05", "0.1", "0.5", "1", "2", "5", "10", "50", "100", "1000"};

// A shown, active window with a combo box, an edit box and a button, so that focus moves are real.
struct Fenster {
  QWidget w;
  Kombobox* kombo;
  Eingabefeld* feld;
  QPushButton* knopf;
  Fenster() {
    auto* l = new QVBoxLayout(&w);
    kombo = new Kombobox(&w);
    kombo->addItems(skalen);
    feld = new Eingabefeld(&w);
    knopf = new QPushButton("Aktualisieren", &w);
    l->addWidget(kombo);
    l->addWidget(feld);
    l->addWidget(knopf);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qWarning("window not active");
  }
};

}  // namespace

class KomboboxTest : public QObject {
  Q_OBJECT
 private slots:
  void index_und_text_data() {
    QTest::addColumn<int>("start");              // item selected by the program first
    QTest::addColumn<QString>("programmtext");   // then written by the program (null: none)
    QTest::addColumn<QTestEventList>("tasten");  // then typed by the user, ending with a Tab away
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("geaendert");

    QTestEventList anhaengen;
    anhaengen.addKeyClick(Qt::Key_End);
    anhaengen.addKeyClicks("7");
    QTest::newRow("tippen nach Auswahl") << 2 << QString() << anhaengen << -1 << "0.057" << 1;

    QTestEventList vorne;
    vorne.addKeyClick(Qt::Key_Home);
    vorne.addKeyClicks("5");
    QTest::newRow("tippen am Anfang") << 1 << QString() << vorne << -1 << "50.01" << 1;

    // A typed text equal to an item stays typed text, also after Return and leaving the box.
    QTestEventList gleich;
    gleich.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    gleich.addKeyClicks("auto");
    gleich.addKeyClick(Qt::Key_Return);
    QTest::newRow("Text eines Eintrags getippt") << 3 << QString() << gleich << -1 << "auto" << 4;

    QTestEventList neu;
    neu.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    neu.addKeyClicks("xyz");
    neu.addKeyClick(Qt::Key_Return);
    QTest::newRow("kein Einfuegen, keine Ergaenzung") << 0 << QString() << neu << -1 << "xyz" << 3;

    QTest::newRow("Programmtext behaelt Index") << 0 << "0.375" << QTestEventList() << 0 << "0.375" << 0;

    // Qt's default completer would complete "0.0" to the first item it begins, "0.01".
    QTestEventList anfang;
    anfang.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    anfang.addKeyClicks("0.0");
    QTest::newRow("Anfang eines Eintrags nicht ergaenzt") << 0 << QString() << anfang << -1 << "0.0" << 3;

    QTestEventList runter;
    runter.addKeyClick(Qt::Key_Down);
    QTest::newRow("Eintrag mit Pfeiltaste") << 4 << QString() << runter << 5 << "1" << 1;

    QTestEventList getippt_dann_gewaehlt;
    getippt_dann_gewaehlt.addKeyClicks("9");
    getippt_dann_gewaehlt.addKeyClick(Qt::Key_Down);
    QTest::newRow("getippt, dann gewaehlt") << 6 << QString() << getippt_dann_gewaehlt << 0 << "auto" << 2;
  }
  void index_und_text() {
    QFETCH(int, start);
    QFETCH(QString, programmtext);
    QFETCH(QTestEventList, tasten);
    Fenster f;
    f.kombo->setFocus(Qt::TabFocusReason);
    QSignalSpy geaendert(f.kombo, &Kombobox::geaendert);
    f.kombo->index_setzen(start);
    if (!programmtext.isNull()) f.kombo->text_setzen(programmtext);
    tasten.simulate(f.kombo);
    QTest::keyClick(f.kombo, Qt::Key_Tab);
    QVERIFY(!f.kombo->hasFocus());
    QTEST(f.kombo->index(), "index");
    QTEST(f.kombo->text(), "text");
    QTEST(int(geaendert.count()), "geaendert");
    QCOMPARE(f.kombo->count(), int(skalen.size()));
  }

  void index_nach_getipptem_text_bleibt_minus_eins() {
    // The typed path must not end when the user types on after the first key.
    Fenster f;
    f.kombo->index_setzen(0);
    f.kombo->setFocus();
    QTest::keyClicks(f.kombo, "12");
    QCOMPARE(f.kombo->index(), -1);
    QCOMPARE(f.kombo->lineEdit()->cursorPosition(), 6);
    QCOMPARE(f.kombo->text(), "auto12");
  }

  void eintrag_aus_liste_nach_programmtext() {
    // After a program write the item is still selected; picking it again from the list shows its text.
    Fenster f;
    f.kombo->index_setzen(0);
    f.kombo->text_setzen("0.375");
    QSignalSpy geaendert(f.kombo, &Kombobox::geaendert);
    f.kombo->showPopup();
    QAbstractItemView* liste = f.kombo->view();
    QTRY_VERIFY(liste->isVisible());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 0)).center());
    QTRY_VERIFY(!liste->isVisible());
    QCOMPARE(f.kombo->index(), 0);
    QCOMPARE(f.kombo->text(), "auto");
    QCOMPARE(geaendert.count(), 1);
  }

  void programm_auswahl_meldet_nichts() {
    Kombobox k;
    k.addItems(skalen);
    QSignalSpy geaendert(&k, &Kombobox::geaendert);
    k.index_setzen(3);
    k.text_setzen("abc");
    QCOMPARE(k.index(), 3);
    QCOMPARE(k.text(), "abc");
    QCOMPARE(geaendert.count(), 0);
  }

  void bildschirmleser_hoert_den_namen() {
    // A screen reader hears the box under the name it was given (Qt's own combo box interface names it
    // by its edit text on Linux), the edit text as its value, and can open the list.
    Fenster f;
    f.kombo->setAccessibleName("Skalierung Preis");
    f.kombo->index_setzen(0);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(f.kombo);
    QVERIFY(i != nullptr);
    QCOMPARE(i->role(), QAccessible::ComboBox);
    QCOMPARE(i->text(QAccessible::Name), "Skalierung Preis");
    QCOMPARE(i->text(QAccessible::Value), "auto");
    f.kombo->text_setzen("0.3");
    QCOMPARE(i->text(QAccessible::Value), "0.3");
    QCOMPARE(i->childCount(), 2);
    QCOMPARE(i->child(1)->object(), f.kombo->lineEdit());
    QCOMPARE(i->indexOfChild(i->child(1)), 1);
    QCOMPARE(i->child(1)->parent(), i);
    QAccessibleActionInterface* aktionen = i->actionInterface();
    QVERIFY(aktionen != nullptr);
    QVERIFY(aktionen->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    aktionen->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(f.kombo->view()->isVisible());
    aktionen->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!f.kombo->view()->isVisible());
    // Without a name of its own the box still finds its label's text, never its object name.
    QLabel label("Startpreis:=", &f.w);
    label.setBuddy(f.kombo);
    f.kombo->setObjectName("startpreis_edit");
    f.kombo->setAccessibleName(QString());
    QCOMPARE(i->text(QAccessible::Name), "Startpreis:=");
  }

  // A list to pick from is heard the same way: its name as set, the item picked as its value, the list
  // as its one child.
  void auswahlfeld_fuer_bildschirmleser() {
    QWidget w;
    auto* box = new Auswahlfeld(&w);
    box->addItems({"0.25 s", "0.5 s"});
    box->setCurrentIndex(1);
    box->setAccessibleName("Intervall");
    w.show();
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box);
    QVERIFY(i != nullptr);
    QCOMPARE(i->role(), QAccessible::ComboBox);
    QCOMPARE(i->text(QAccessible::Name), "Intervall");
    QCOMPARE(i->text(QAccessible::Value), "0.5 s");
    QCOMPARE(i->childCount(), 1);
    QCOMPARE(i->child(0)->object(), box->view());
    box->setCurrentIndex(0);
    QCOMPARE(i->text(QAccessible::Value), "0.25 s");
  }
};

// A Kombobox is made editable without setEditable, which builds a completer only for the box to turn it
// off, and its list's popup before the box is editable: it must look and behave as a box made editable
// that way, with its completer turned off, under each style, also after a change of font, and a text
// colour given to its line edit (as a greyed box has) must stay when the list is first shown.
class KomboboxWieEditierbarTest : public QObject {
  Q_OBJECT
 private slots:
  void wie_setEditable_data() {
    QTest::addColumn<QString>("stil");
    QTest::addColumn<bool>("schrift_wechseln");
    for (const char* stil : {"Fusion", "Windows"}) {
      QTest::newRow(stil) << QString::fromLatin1(stil) << false;
      QTest::newRow(qPrintable(QStringLiteral("%1, neue Schrift").arg(stil))) << QString::fromLatin1(stil) << true;
    }
  }
  void wie_setEditable() {
    QFETCH(QString, stil);
    QFETCH(bool, schrift_wechseln);
    const QString stil_vorher = QApplication::style()->name();
    QVERIFY(QApplication::setStyle(stil) != nullptr);
    struct Zurueck {
      QString stil;
      ~Zurueck() { QApplication::setStyle(stil); }
    } zurueck{stil_vorher};

    QWidget w;
    w.resize(200, 120);
    auto* fokus = new QLineEdit(&w);  // the focus, which would show one box's text cursor
    fokus->setGeometry(10, 90, 50, 20);
    auto* kombo = new Kombobox(&w);
    auto* muster = new QComboBox(&w);
    muster->setEditable(true);
    muster->setInsertPolicy(QComboBox::NoInsert);
    muster->setCompleter(nullptr);
    QComboBox* beide[] = {kombo, muster};
    for (QComboBox* b : beide) {
      QCOMPARE(b->completer(), nullptr);
      QCOMPARE(b->insertPolicy(), QComboBox::NoInsert);
      b->addItems(skalen);
      b->setCurrentIndex(2);
    }
    QCOMPARE(kombo->size(), muster->size());
    kombo->setGeometry(10, 10, 120, 24);
    muster->setGeometry(10, 60, 120, 24);
    for (QComboBox* b : beide) {
      QPalette p = b->lineEdit()->palette();
      p.setColor(QPalette::Text, QColor(192, 192, 192));
      b->lineEdit()->setPalette(p);
    }
    if (schrift_wechseln) {
      QFont f(QStringLiteral("Liberation Sans"));
      f.setPixelSize(19);
      for (QComboBox* b : beide) b->setFont(f);
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(kombo->sizeHint(), muster->sizeHint());
    QCOMPARE(kombo->minimumSizeHint(), muster->minimumSizeHint());
    QCOMPARE(kombo->focusPolicy(), muster->focusPolicy());
    QCOMPARE(kombo->testAttribute(Qt::WA_InputMethodEnabled), muster->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(kombo->lineEdit()->hasFrame(), muster->lineEdit()->hasFrame());
    QCOMPARE(kombo->lineEdit()->contextMenuPolicy(), muster->lineEdit()->contextMenuPolicy());
    QCOMPARE(kombo->lineEdit()->geometry(), muster->lineEdit()->geometry());
    QCOMPARE(kombo->lineEdit()->palette(), muster->lineEdit()->palette());
    QCOMPARE(kombo->grab().toImage(), muster->grab().toImage());

    QImage listen[2];
    for (int i = 0; i < 2; ++i) {
      QComboBox* b = beide[i];
      b->showPopup();
      QAbstractItemView* liste = b->view();
      QTRY_VERIFY(liste->isVisible());
      listen[i] = liste->window()->grab().toImage();
    }
    QAbstractItemView* liste = kombo->view();
    QAbstractItemView* muster_liste = muster->view();
    QCOMPARE(liste->metaObject()->className(), muster_liste->metaObject()->className());
    QCOMPARE(kombo->itemDelegate()->metaObject()->className(), muster->itemDelegate()->metaObject()->className());
    QWidget* popup = liste->window();
    QWidget* muster_popup = muster_liste->window();
    QCOMPARE(popup->metaObject()->className(), muster_popup->metaObject()->className());
    QCOMPARE(popup->size(), muster_popup->size());
    QCOMPARE(popup->pos() - kombo->mapToGlobal(QPoint(0, 0)), muster_popup->pos() - muster->mapToGlobal(QPoint(0, 0)));
    QCOMPARE(qobject_cast<QFrame*>(popup)->frameStyle(), qobject_cast<QFrame*>(muster_popup)->frameStyle());
    QCOMPARE(liste->hasMouseTracking(), muster_liste->hasMouseTracking());
    QCOMPARE(liste->verticalScrollBarPolicy(), muster_liste->verticalScrollBarPolicy());
    QCOMPARE(liste->textElideMode(), muster_liste->textElideMode());
    for (int r = 0; r < kombo->count(); ++r)
      QCOMPARE(liste->visualRect(kombo->model()->index(r, 0)), muster_liste->visualRect(muster->model()->index(r, 0)));
    QCOMPARE(listen[0], listen[1]);
    for (QComboBox* b : beide) {
      b->hidePopup();
      QTRY_VERIFY(!b->view()->isVisible());
      QCOMPARE(b->lineEdit()->palette().color(QPalette::Text), QColor(192, 192, 192));
    }
    QCOMPARE(kombo->grab().toImage(), muster->grab().toImage());
  }
};

class EingabefeldTest : public QObject {
  Q_OBJECT
 private slots:
  void geaendert_flag() {
    Fenster f;
    f.feld->setFocus();
    f.feld->text_setzen("2.000");
    QVERIFY(!f.feld->vom_benutzer_geaendert());
    QTest::keyClicks(f.feld, "5");
    QVERIFY(f.feld->vom_benutzer_geaendert());
    f.feld->text_setzen("2.000");
    QVERIFY(!f.feld->vom_benutzer_geaendert());
    // Writing the same text is a program write too.
    QTest::keyClick(f.feld, Qt::Key_Backspace);
    QTest::keyClicks(f.feld, "0");
    QVERIFY(f.feld->vom_benutzer_geaendert());
    f.feld->text_setzen("2.000");
    QVERIFY(!f.feld->vom_benutzer_geaendert());
  }

  void aenderung_nur_bei_anderem_text() {
    Eingabefeld e;
    QSignalSpy geaendert(&e, &Eingabefeld::geaendert);
    e.text_setzen("0.0");
    QCOMPARE(geaendert.count(), 1);
    e.text_setzen("0.0");
    QCOMPARE(geaendert.count(), 1);
    e.text_setzen("0.000");
    QCOMPARE(geaendert.count(), 2);
    QTest::keyClicks(&e, "1");
    QCOMPARE(geaendert.count(), 3);
  }
};

// The key handler of both boxes: it sees each typed character and can swallow or replace it.
class TasteTest : public QObject {
  Q_OBJECT
  template <class Box>
  void pruefen(Box* box, QLineEdit* zeile) {
    QFETCH(QTestEventList, tasten);
    QFETCH(int, modus);
    QStringList gesehen;
    verbinden(box, &Box::taste, box, [&](char16_t& z) {
      gesehen << QString::number(int(z));
      if (modus == 1 && z == 13) z = 0;
      if (modus == 2 && z == u'x') z = u'y';
      if (modus == 3) z = 0;
    });
    QSignalSpy eingabe(zeile, &QLineEdit::returnPressed);
    tasten.simulate(box);
    QTEST(zeile->text(), "text");
    QTEST(gesehen, "gesehen");
    QTEST(int(eingabe.count()), "return_an_zeile");
  }
  void daten() {
    QTest::addColumn<QTestEventList>("tasten");
    QTest::addColumn<int>("modus");  // 0 pass all, 1 swallow Return, 2 replace x by y, 3 swallow all
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("gesehen");
    QTest::addColumn<int>("return_an_zeile");
    QTestEventList ziffern_return;
    ziffern_return.addKeyClicks("1.5");
    ziffern_return.addKeyClick(Qt::Key_Return);
    QTest::newRow("Return geschluckt") << ziffern_return << 1 << "1.5" << QStringList{"49", "46", "53", "13"} << 0;
    QTest::newRow("Return durchgelassen") << ziffern_return << 0 << "1.5" << QStringList{"49", "46", "53", "13"} << 1;
    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTest::newRow("Enter der Zifferntastatur") << enter << 1 << "" << QStringList{"13"} << 0;
    QTestEventList xx;
    xx.addKeyClicks("axb");
    QTest::newRow("Zeichen ersetzt") << xx << 2 << "ayb" << QStringList{"97", "120", "98"} << 0;
    QTest::newRow("alles geschluckt") << xx << 3 << "" << QStringList{"97", "120", "98"} << 0;
    // Cursor keys and editing keys deliver no character.
    QTestEventList bewegen;
    bewegen.addKeyClicks("12");
    bewegen.addKeyClick(Qt::Key_Left);
    bewegen.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("Bewegungstasten") << bewegen << 3 << "" << QStringList{"49", "50"} << 0;
    QTestEventList loeschen;
    loeschen.addKeyClicks("12");
    loeschen.addKeyClick(Qt::Key_Left);
    loeschen.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("Loeschtaste erreicht das Feld") << loeschen << 0 << "2" << QStringList{"49", "50"} << 0;
  }
 private slots:
  void eingabefeld_data() { daten(); }
  void eingabefeld() {
    Eingabefeld e;
    pruefen(&e, &e);
  }
  void kombobox_data() { daten(); }
  void kombobox() {
    Kombobox k;
    pruefen(&k, k.lineEdit());
    QCOMPARE(k.count(), 0);
  }
  void kombobox_taste_direkt_an_zeile() {
    // Sent to the inner line edit, a key is reported once too, also a Return that travels on.
    Kombobox k;
    int gemeldet = 0;
    QObject::connect(&k, &Kombobox::taste, [&](char16_t&) { ++gemeldet; });
    QTest::keyClicks(k.lineEdit(), "ab");
    QTest::keyClick(k.lineEdit(), Qt::Key_Return);
    QCOMPARE(gemeldet, 3);
    QCOMPARE(k.text(), "ab");
  }
};

class SchieberTest : public QObject {
  Q_OBJECT
  struct Offen : Schieber {
    using QSlider::initStyleOption;
  };
 private slots:
  void programm_position_data() {
    QTest::addColumn<int>("gesetzt");
    QTest::addColumn<int>("position");
    QTest::newRow("innen") << 37 << 37;
    QTest::newRow("oberes Ende") << 0 << 0;
    QTest::newRow("unteres Ende") << 100 << 100;
    QTest::newRow("unter 0") << -12 << 0;
    QTest::newRow("ueber 100") << 1234 << 100;
    QTest::newRow("weit unter 0") << std::numeric_limits<int>::min() << 0;
  }
  void programm_position() {
    QFETCH(int, gesetzt);
    Schieber s;
    s.position_setzen(50);
    QSignalSpy bewegt(&s, &Schieber::vom_benutzer_bewegt);
    s.position_setzen(gesetzt);
    QTEST(s.value(), "position");
    QCOMPARE(bewegt.count(), 0);
  }
  void benutzer_bewegt() {
    Fenster f;
    auto* s = new Schieber(&f.w);
    f.w.layout()->addWidget(s);
    s->setFocus();
    QSignalSpy bewegt(s, &Schieber::vom_benutzer_bewegt);
    // Down moves the handle down, away from the top end 0.
    QTest::keyClick(s, Qt::Key_Down);
    QCOMPARE(s->value(), 1);
    QTest::keyClick(s, Qt::Key_End);
    QCOMPARE(s->value(), 100);
    QTest::keyClick(s, Qt::Key_Down);  // already at the end: no move, no change
    QCOMPARE(bewegt.count(), 2);
  }
  void position_null_oben() {
    Offen s;
    s.resize(45, 225);
    QStyleOptionSlider opt;
    auto griff = [&](int p) {
      s.position_setzen(p);
      s.initStyleOption(&opt);
      return s.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &s).center().y();
    };
    QVERIFY(s.orientation() == Qt::Vertical);
    QVERIFY(griff(0) < s.height() / 4);
    QVERIFY(griff(100) > s.height() * 3 / 4);
    QCOMPARE(s.tickInterval(), 5);
  }
};

class RadiogruppeTest : public QObject {
  Q_OBJECT
 private slots:
  void klick_und_programm() {
    Radiogruppe r("Funktionswahl", {"Angebotsfunktion", "Nachfragefunktion"});
    r.show();
    QSignalSpy geklickt(&r, &Radiogruppe::geklickt);
    r.index_setzen(1);
    QCOMPARE(r.index(), 1);
    QVERIFY(r.knopf(1)->isChecked());
    QCOMPARE(geklickt.count(), 0);
    QTest::mouseClick(r.knopf(0), Qt::LeftButton);
    QCOMPARE(r.index(), 0);
    QCOMPARE(geklickt.count(), 1);
    r.index_setzen(-1);
    QCOMPARE(r.index(), -1);
    QVERIFY(!r.knopf(0)->isChecked() && !r.knopf(1)->isChecked());
    QCOMPARE(r.knopf(1)->text(), "Nachfragefunktion");
    QCOMPARE(r.title(), "Funktionswahl");
    QCOMPARE(geklickt.count(), 1);
  }
};

// The application's font lent to the line edits being made: they and the boxes keep their parent's font,
// the application's font and the fonts it gives single classes of widgets come back.
class GelieheneSchriftTest : public QObject {
  Q_OBJECT
 private slots:
  void geliehen_und_zurueck() {
    const QFont vorher = QApplication::font();
    QFont menueschrift = vorher;
    menueschrift.setPixelSize(21);
    QApplication::setFont(menueschrift, "QMenu");
    QWidget eltern;
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(16);
    eltern.setFont(schrift);
    Eingabefeld* feld = nullptr;
    Kombobox* kombo = nullptr;
    {
      const Geliehene_schrift geliehen(eltern.font());
      QCOMPARE(QApplication::font(), eltern.font());
      feld = new Eingabefeld(&eltern);
      kombo = new Kombobox(&eltern);
      kombo->addItems(skalen);
    }
    QCOMPARE(QApplication::font(), vorher);
    QCOMPARE(QApplication::font("QMenu"), menueschrift);
    for (QWidget* w : std::initializer_list<QWidget*>{feld, kombo, kombo->lineEdit(), kombo->view()})
      QCOMPARE(w->font(), eltern.font());
    QWidget danach;
    QCOMPARE(danach.font(), vorher);
    QApplication::setFont(vorher, "QMenu");
  }
};

KALVO_TEST(KomboboxTest)
KALVO_TEST(KomboboxWieEditierbarTest)
KALVO_TEST(EingabefeldTest)
KALVO_TEST(TasteTest)
KALVO_TEST(SchieberTest)
KALVO_TEST(RadiogruppeTest)
KALVO_TEST(GelieheneSchriftTest)
#include "steuerung_test.moc"
