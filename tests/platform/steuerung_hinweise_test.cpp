// Hints: "tool tip|status text", and the status text looked up from a control through its parents.
#include "platform/hinweise.h"
#include "testlauf.h"

#include <QLabel>
#include <QWidget>
#include <QtTest>

using namespace kalvo;

// Checks how a hint is split at its first bar into tool tip and status text, and how the status
// text is found by walking from a control up its parents until one has a hint. Hints are set with
// hinweis_setzen and read back through the widget's tool tip and statustext_fuer.
class HinweisTest : public QObject {
  Q_OBJECT
 private slots:
  void teile_data() {
    QTest::addColumn<QString>("hinweis");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("status");
    QTest::newRow("ohne Strich") << "Grafik neu zeichnen"
                                 << "Grafik neu zeichnen"
                                 << "Grafik neu zeichnen";
    QTest::newRow("beide Teile") << "Speichern|Grafik im WMF-Format speichern"
                                 << "Speichern"
                                 << "Grafik im WMF-Format speichern";
    // A bar with nothing after it gives an empty status text; only a hint without any bar serves
    // as both parts.
    QTest::newRow("leerer Statustext") << "Grafik in Zwischenablage kopieren|"
                                       << "Grafik in Zwischenablage kopieren"
                                       << "";
    QTest::newRow("leerer Tooltip") << "|nur Status"
                                    << ""
                                    << "nur Status";
    QTest::newRow("zweiter Strich gehoert zum Status") << "a|b|c"
                                                       << "a"
                                                       << "b|c";
  }
  void teile() {
    QFETCH(QString, hinweis);
    QWidget w;
    hinweis_setzen(&w, hinweis);
    // QFETCH declares a local variable hinweis that hides the function, so the call needs the
    // namespace.
    QCOMPARE(kalvo::hinweis(&w), hinweis);
    QTEST(w.toolTip(), "tooltip");
    QTEST(statustext_fuer(&w), "status");
  }

  void statustext_von_den_eltern() {
    QWidget seite;
    auto* gruppe = new QWidget(&seite);
    auto* feld = new QLabel(gruppe);
    auto* knopf = new QLabel(&seite);
    QCOMPARE(statustext_fuer(feld), "");
    hinweis_setzen(&seite, "Elastizitäten ermitteln");
    // Controls without hints of their own show the page's hint.
    QCOMPARE(statustext_fuer(feld), "Elastizitäten ermitteln");
    hinweis_setzen(gruppe, "Gruppe|Status der Gruppe");
    QCOMPARE(statustext_fuer(feld), "Status der Gruppe");
    // The first hint found decides, even with an empty status part.
    hinweis_setzen(knopf, "Grafik in Zwischenablage kopieren|");
    QCOMPARE(statustext_fuer(knopf), "");
    // An empty hint counts as none, unlike one with an empty status part: the search passes the
    // group and reaches the page again.
    hinweis_setzen(gruppe, "");
    QCOMPARE(statustext_fuer(feld), "Elastizitäten ermitteln");
    QCOMPARE(statustext_fuer(nullptr), "");
  }

  void ohne_tooltip() {
    QWidget leiste;
    // With false the tool tip stays empty, while the status text is still found.
    hinweis_setzen(&leiste, "Statuszeile", false);
    QCOMPARE(leiste.toolTip(), "");
    QCOMPARE(statustext_fuer(&leiste), "Statuszeile");
  }
};

KALVO_TEST(HinweisTest)
#include "steuerung_hinweise_test.moc"
