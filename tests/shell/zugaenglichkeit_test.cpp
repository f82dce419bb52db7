// Accessibility: every control tells a screen reader what it is and what it is called, and the program
// can be worked with the keyboard alone.
#include "tests/shell/programm.h"

#include "platform/dialoge.h"
#include "tests/testlauf.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace kalvo;

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// The labels that name an object for assistive technology (a label's buddy, the group box around it).
QStringList beschriftungen(QAccessibleInterface* i) {
  QStringList namen;
  for (const auto& [andere, art] : i->relations(QAccessible::Label)) namen << andere->text(QAccessible::Name);
  return namen;
}

// The interface of the object with this name, found as a screen reader finds it: down the tree of
// children from `i`, which builds the pages not shown yet on the way.
QAccessibleInterface* im_baum(QAccessibleInterface* i, const QString& objekt) {
  if (i == nullptr) return nullptr;
  if (i->object() != nullptr && i->object()->objectName() == objekt) return i;
  for (int k = 0; k < i->childCount(); ++k)
    if (QAccessibleInterface* gefunden = im_baum(i->child(k), objekt)) return gefunden;
  return nullptr;
}

}  // namespace

class ZugaenglichkeitTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void name_und_rolle_data() {
    QTest::addColumn<QString>("objekt");
    QTest::addColumn<QAccessible::Role>("rolle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("beschriftung");  // the label naming it; empty: not looked at
    using R = QAccessible::Role;
    auto zeile = [](const char* o, R r, const char* n, const char* b = "") {
      QTest::newRow(o) << QString::fromLatin1(o) << r << QString::fromUtf8(n) << QString::fromUtf8(b);
    };
    // Parameter
    zeile("a_edit", R::EditableText, "a", "a:=");
    zeile("b_edit", R::EditableText, "b", "b:=");
    zeile("c_edit", R::EditableText, "c", "c:=");
    zeile("d_edit", R::EditableText, "d", "d:=");
    // A box is named after its label too (its text is its value), and keeps the label relation.
    zeile("pskala", R::ComboBox, "Skalierung Preis", "Preis");
    zeile("xskala", R::ComboBox, "Skalierung Menge", "Menge");
    zeile("Gleichgewichtsmenge", R::StaticText, "Gleichgewichtsmenge = 0.3750");
    zeile("Gleichgewichtspreis", R::StaticText, "Gleichgewichtspreis = 0.7500");
    zeile("Zeichnen", R::Button, "Aktualisieren");
    // Dynamik
    zeile("Modell", R::Grouping, "Modell");
    zeile("Modell_0", R::RadioButton, "Cobweb - Modell", "Modell");
    zeile("Modell_3", R::RadioButton, "Walras - % - Modell", "Modell");
    zeile("alpha_edit", R::ComboBox, "alpha", "alpha:=");
    zeile("startpreis_edit", R::ComboBox, "Startpreis", "Startpreis:=");
    zeile("neustart", R::Button, "Preis zurücksetzen");
    zeile("schritt", R::Button, "Schritt");
    zeile("LPeriode", R::StaticText, "Periode: ");
    zeile("LUrteil", R::StaticText, "Faktor -1.0000: Dauerschwingung");
    zeile("verlauf", R::Button, "Verlauf…");
    zeile("intervall", R::ComboBox, "Intervall");
    zeile("abspielen", R::Button, "Abspielen");
    // Steuern
    zeile("steuersatz_box", R::ComboBox, "Steuersatz", "Steuersatz");
    zeile("prente_button", R::Button, "Produzentenrente");
    zeile("krente_button", R::Button, "Konsumentenrente");
    zeile("nsteuer_button", R::Button, "Nachfrage-Steuer");
    zeile("asteuer_button", R::Button, "Angebots-Steuer");
    zeile("GroupBox1", R::Grouping, "nach Steuer");
    zeile("inzidenz_label", R::StaticText, "Steuerinzidenz =", "nach Steuer");
    // Elastizitäten
    zeile("funktion_radio", R::Grouping, "Funktionswahl");
    zeile("Wert_edit", R::EditableText, "Menge", "Menge=");
    zeile("Schieber", R::Slider, "Menge (Schieber)");
    zeile("Elast_label", R::StaticText, "Elastizität = ");
    // Fixpreis
    zeile("fixpreis_box", R::ComboBox, "Fixpreis", "Fixpreis");
    zeile("fixpreis_setzen_button", R::Button, "Preis setzen");
    zeile("aue_label", R::StaticText, "Angebotsüberschuß =");
    zeile("all_verlust_button", R::Button, "Allokationsverlust einzeichnen", "Rentenkonzept");
    zeile("umv_button", R::Button, "Umverteilung einzeichnen", "Rentenkonzept");
    // Main window: the tool buttons show only a picture, so they carry a name of their own.
    zeile("SaveBtn", R::Button, "Grafik speichern (WMF)");
    zeile("Zeichne", R::Button, "Grafik neu zeichnen");
    zeile("kopiere", R::Button, "Grafik in Zwischenablage kopieren");
    zeile("MainMenu1", R::MenuBar, "");
    zeile("StatusBar", R::StatusBar, "Statuszeile");
  }
  void name_und_rolle() {
    QFETCH(QString, objekt);
    QFETCH(QAccessible::Role, rolle);
    QFETCH(QString, name);
    QFETCH(QString, beschriftung);
    QAccessibleInterface* i = im_baum(QAccessible::queryAccessibleInterface(MainForm), objekt);
    QVERIFY2(i != nullptr, "control missing");
    QCOMPARE(i->role(), rolle);
    QCOMPARE(i->text(QAccessible::Name), name);
    if (!beschriftung.isEmpty())
      QVERIFY2(beschriftungen(i).contains(beschriftung), qPrintable(beschriftungen(i).join('|')));
  }

  void jedes_eingabeelement_benannt() {
    // No box, slider or choice without a name for a screen reader, on any page.
    int gezaehlt = 0;
    Kalvo->seiten_bereit();
    for (QWidget* w : Kalvo->findChildren<QWidget*>()) {
      if (w->window() != MainForm) continue;  // the lists of the combo boxes are windows of their own
      const bool eingabe = qobject_cast<QLineEdit*>(w) != nullptr &&
                           qobject_cast<QComboBox*>(w->parentWidget()) == nullptr;
      if (!(eingabe || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QAbstractButton*>(w)))
        continue;
      ++gezaehlt;
      QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
      const bool benannt = !w->accessibleName().isEmpty() || !beschriftungen(i).isEmpty() ||
                           (qobject_cast<QAbstractButton*>(w) && !i->text(QAccessible::Name).isEmpty());
      QVERIFY2(benannt,
               qPrintable(w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())));
    }
    // 4 + 2 boxes, 3 buttons; 4 radio buttons, 2 boxes, 2 buttons; 1 box, 4 buttons; 2 radio buttons, box,
    // slider; box and 5 buttons.
    QVERIFY(gezaehlt >= 30);
  }

  void parameterseite_nur_mit_tastatur() {
    const QString menge_vorher = Kalvo->Gleichgewichtsmenge->text();
    Kalvo->Zeichnen->setFocus();
    QTRY_VERIFY(Kalvo->Zeichnen->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Kalvo->a_edit->hasFocus());
    QTest::keyClick(Kalvo->a_edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Kalvo->a_edit, QStringLiteral("1"));
    QTest::keyClick(Kalvo->a_edit, Qt::Key_Return);
    // Enter moves on to "Aktualisieren"; the equilibrium waits for it.
    QVERIFY(Kalvo->Zeichnen->hasFocus());
    QCOMPARE(Kalvo->Gleichgewichtsmenge->text(), menge_vorher);
    QTest::keyClick(Kalvo->Zeichnen, Qt::Key_Space);
    // a = 1, b = 2, c = 1.5, d = -2: x* = 0.125, p* = 1.25
    QVERIFY2(Kalvo->Gleichgewichtsmenge->text().startsWith(QStringLiteral("Gleichgewichtsmenge = 0.125")),
             qPrintable(Kalvo->Gleichgewichtsmenge->text()));
    QVERIFY2(Kalvo->Gleichgewichtspreis->text().startsWith(QStringLiteral("Gleichgewichtspreis = 1.25")),
             qPrintable(Kalvo->Gleichgewichtspreis->text()));
    QCOMPARE(p->dialoge.anzahl(), 0);
  }

  void menues_ueber_zugriffstasten_data() {
    QTest::addColumn<int>("taste");
    QTest::addColumn<QString>("menue");
    QTest::newRow("Alt+D") << int(Qt::Key_D) << "File1";
    QTest::newRow("Alt+E") << int(Qt::Key_E) << "Edit1";
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "Window1";
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "Optionen1";
    QTest::newRow("Alt+H") << int(Qt::Key_H) << "Help1";
  }
  void menues_ueber_zugriffstasten() {
    QFETCH(int, taste);
    QFETCH(QString, menue);
    auto* m = MainForm->findChild<QMenu*>(menue);
    QVERIFY(m != nullptr);
    QVERIFY(!m->isVisible());
    QTest::keyClick(MainForm, Qt::Key(taste), Qt::AltModifier);
    QTRY_VERIFY(m->isVisible());
    QTest::keyClick(m, Qt::Key_Escape);
    QTRY_VERIFY(!m->isVisible());
  }

  void menueeintrag_ueber_zugriffstaste() {
    // Alt+O, then G: "&Gitternetz" runs.
    QVERIFY(!gitter);
    QTest::keyClick(MainForm, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(MainForm->Optionen1->isVisible());
    QTest::keyClick(MainForm->Optionen1, Qt::Key_G);
    QTRY_VERIFY(gitter);
  }

  void registerkarten_mit_strg_tab() {
    auto* werte = Kalvo->Werte;
    QCOMPARE(werte->currentIndex(), 0);
    Kalvo->a_edit->setFocus();
    QTRY_VERIFY(Kalvo->a_edit->hasFocus());
    for (int i = 1; i <= werte->count(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
      QCOMPARE(werte->currentIndex(), i % werte->count());
      // The focus stays in the input window (the MDI area would take Ctrl+Tab to the diagram).
      QVERIFY(Kalvo->isAncestorOf(QApplication::focusWidget()));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(werte->currentIndex(), werte->count() - 1);
    QCOMPARE(MainForm->MDIClient->activeSubWindow(), MainForm->kindfenster_von(Kalvo));
  }

  void meldungen_mit_eingabe_und_escape_data() {
    QTest::addColumn<int>("art");  // 0 warning OK+Abbrechen, 1 confirmation, 2 stop message
    QTest::addColumn<int>("taste");
    QTest::addColumn<QString>("knopf");
    QTest::newRow("Warnung, Eingabe") << 0 << int(Qt::Key_Return) << "OK";
    QTest::newRow("Warnung, Escape") << 0 << int(Qt::Key_Escape) << "Abbrechen";
    QTest::newRow("Frage, Eingabe") << 1 << int(Qt::Key_Return) << "&Ja";
    QTest::newRow("Frage, Escape") << 1 << int(Qt::Key_Escape) << "&Nein";
    QTest::newRow("Fehler, Escape") << 2 << int(Qt::Key_Escape) << "OK";
  }
  void meldungen_mit_eingabe_und_escape() {
    QFETCH(int, art);
    QFETCH(int, taste);
    QFETCH(QString, knopf);
    std::unique_ptr<QMessageBox> box = art == 0   ? warnung_bauen(QStringLiteral("t"), knopf_ok | knopf_abbrechen)
                                       : art == 1 ? bestaetigung_bauen(QStringLiteral("t"))
                                                  : stopmeldung_bauen(QStringLiteral("t"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::keyClick(box.get(), Qt::Key(taste));
    QVERIFY(box->clickedButton() != nullptr);
    QCOMPARE(box->clickedButton()->text(), knopf);
  }
};
KALVO_TEST(ZugaenglichkeitTest)

#include "zugaenglichkeit_test.moc"
