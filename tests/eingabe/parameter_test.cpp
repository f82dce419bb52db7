// The input window as a whole and its Parameter page: creation, the parameter check on leaving a box,
// the Enter key, the update cycle and the scale boxes.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "model/defs.h"
#include "platform/hinweise.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace kalvo;

namespace {

// Looks only at texts drawn from operation `von` on. Pass an earlier grafik.anzahl() to ask
// whether one step added the notice, or 0 to search the whole current picture. After an update
// cycle use 0, because the cycle starts the picture anew and an older count no longer marks a
// place in it.
bool hat_hinweis_aktualisieren(std::size_t von) {
  return Umgebung::texte(grafik, von).contains(QStringLiteral("Aktualisieren!"));
}

}  // namespace

// The model values (a, b, c, d, the axis ends, startpreis) are globals outside the window, so the
// slots depend on init() bringing back the built-in market a = 0, b = 2, c = 1.5, d = -2. The
// expected numbers follow from it: supply p = a + b*x meets demand p = c + d*x at x = (c - a) / (b
// - d) = 1.5 / 4 = 0.375 and p = 0.75.
class KalvoFensterTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

 private slots:
  // Qt Test runs this before every slot and every data row, and a failed check here keeps the slot
  // from running. A row that stored b = 1E99 therefore leaves nothing for the next row, which
  // expects 2 again.
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
  }
  // The old window goes here, not in the next init(): the assignment there builds the new Umgebung
  // before it destroys the one it replaces, so two windows would share the same globals for a
  // while.
  void cleanup() { u.reset(); }

  void startzustand() {
    TKalvo* k = u->kalvo();
    QCOMPARE(k->a_edit->text(), QStringLiteral("0.000000"));
    QCOMPARE(k->b_edit->text(), QStringLiteral("2.000"));
    QCOMPARE(k->c_edit->text(), QStringLiteral("1.500"));
    QCOMPARE(k->d_edit->text(), QStringLiteral("-2.000"));
    QVERIFY(!k->a_edit->vom_benutzer_geaendert());
    // The labels already carry results although no button was pressed, so creating the window
    // includes one complete update cycle.
    QCOMPARE(k->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = 0.3750"));
    QCOMPARE(k->Gleichgewichtspreis->text(), QStringLiteral("Gleichgewichtspreis = 0.7500"));
    for (Kombobox* s : {k->pskala, k->xskala}) {
      QCOMPARE(s->index(), 0);
      QCOMPARE(s->text(), QStringLiteral("auto"));
      QCOMPARE(s->count(), 12);
      QCOMPARE(s->itemText(11), QStringLiteral("1000"));
    }
    // The start price is half the equilibrium price, 0.75 / 2 = 0.375. It equals the equilibrium
    // quantity only because a = 0 and b = 2 here. The supply line gives the quantity for it:
    // (0.375 - 0) / 2 = 0.1875.
    QCOMPARE(double(startpreis), 0.375);
    QCOMPARE(double(preis), 0.375);
    QCOMPARE(double(menge), 0.1875);
    QCOMPARE(double(alpha), 0.5);
    QCOMPARE(p_stellen, 1);
    QCOMPARE(x_stellen, 1);
    QCOMPARE(double(gg_menge), 0.375);
    // the first cycle chose the automatic axis ends of the built-in market
    QCOMPARE(double(x_max), 1.0);
    QCOMPARE(double(p_max), 2.5);
    QCOMPARE(u->dialoge.anzahl(), 0);
    // the first diagram was drawn: axes and both market lines
    QVERIFY(Umgebung::linien(grafik).size() >= 4);
    QVERIFY(!hat_hinweis_aktualisieren(0));
  }

  void fenster_und_seiten() {
    TKalvo* k = u->kalvo();
    QCOMPARE(k->objectName(), QStringLiteral("Kalvo"));
    QCOMPARE(k->windowTitle(), QStringLiteral("Kalvo"));
    QCOMPARE(k->font().pixelSize(), 16);
    QCOMPARE(k->Werte->font().pixelSize(), 13);
    // The tabs' stand-in for "MS Sans Serif" is the window's own installed family, not the desktop's default.
    const QString familie = QFontInfo(k->Werte->font()).family();
    // QFontInfo reports the font really used, while QFont only repeats what was asked for.
    // Comparing the requested families would not show whether the substitution took effect.
    QCOMPARE(familie, QFontInfo(k->font()).family());
    QVERIFY(familie != QFontInfo(QApplication::font()).family());
    QCOMPARE(QFontInfo(k->Werte->font()).pixelSize(), 13);
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget*.
    QCOMPARE(k->Werte->currentWidget(), static_cast<QWidget*>(k->ParSheet));
    QCOMPARE(k->Werte->count(), 5);
    const QStringList titel = {"Parameter", "Dynamik", "Steuern", "Elastizitäten", "Fixpreis"};
    const QStringList namen = {"ParSheet", "TabSheet2", "TabSheet3", "Elastizitaet", "fixpr"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(k->Werte->tabText(i), titel[i]);
      QCOMPARE(k->Werte->widget(i)->objectName(), namen[i]);
    }
    QCOMPARE(statustext_fuer(k->a_edit), QStringLiteral("Angebots- und Nachfragefunktion spezifizieren"));
    QCOMPARE(statustext_fuer(k->Werte->tabBar()), QStringLiteral("Klicken Sie auf eine Registerkarte"));
    QCOMPARE(k->Werte->accessibleDescription(), QStringLiteral("Klicken Sie auf eine Registerkarte"));
    QCOMPARE(k->a_edit->accessibleDescription(), QStringLiteral("Angebots- und Nachfragefunktion spezifizieren"));
    QCOMPARE(k->neustart()->accessibleDescription(), QStringLiteral("Einen Anpassungsprozeß simulieren"));
    QCOMPARE(k->a_edit->geometry(), QRect(72, 40, 153, 24));
    QCOMPARE(k->xskala->geometry(), QRect(72, 224, 153, 24));
    QCOMPARE(k->Zeichnen->geometry(), QRect(112, 344, 121, 25));
    QCOMPARE(k->Zeichnen->text(), QStringLiteral("Aktualisieren"));
    // no label text is cut off, also after the labels got their numbers
    for (QLabel* l : k->ParSheet->findChildren<QLabel*>()) {
      // The equilibrium labels have their final numbers by now, so their widths are tested with
      // the longer text. A new label on this page needs an object name as well, or the next check
      // fails.
      QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
      QVERIFY2(!l->objectName().isEmpty(), qPrintable(l->text()));
    }
  }

  // The controls are made while the application lends them the window's font: afterwards the application's
  // font is the desktop's again, and each control, its list and its line edit have the font they take
  // anew from where they stand.
  void schriften_nach_dem_bau() {
    // Checked twice: once after the window is made, and again after seiten_bereit(), because
    // building the remaining pages could leave the lent font behind just as well.
    QCOMPARE(QApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    TKalvo* k = u->kalvo();
    // Without this the pages not built yet would contribute no controls, and findChildren would
    // test little more than the Parameter page.
    k->seiten_bereit();
    QCOMPARE(QApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QList<QWidget*> alle = k->findChildren<QWidget*>();
    // findChildren does not return the window itself, so it is added by hand.
    alle.prepend(k);
    QList<QFont> gebaut;
    // All fonts are noted before the first event goes out. A font change in a parent passes on to
    // its children, so noting and sending in one loop could record a child's font after it had
    // already changed. Both lists keep the same order, which the comparison by index relies on.
    for (QWidget* w : alle) gebaut << w->font();
    QEvent neu_aufloesen(QEvent::ApplicationFontChange);
    for (QWidget* w : alle) QCoreApplication::sendEvent(w, &neu_aufloesen);
    for (qsizetype i = 0; i < alle.size(); ++i)
      QVERIFY2(alle[i]->font() == gebaut[i], qPrintable(alle[i]->metaObject()->className() + QLatin1Char(' ') +
                                                          alle[i]->objectName() + QLatin1Char(' ') +
                                                          gebaut[i].toString()));
  }

  void zugaenglichkeit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("zugangsname");
    QTest::newRow("a") << "a_edit"
                       << "a";
    QTest::newRow("b") << "b_edit"
                       << "b";
    QTest::newRow("c") << "c_edit"
                       << "c";
    QTest::newRow("d") << "d_edit"
                       << "d";
    QTest::newRow("pskala") << "pskala"
                            << "Skalierung Preis";
    QTest::newRow("xskala") << "xskala"
                            << "Skalierung Menge";
    QTest::newRow("alpha") << "alpha_edit"
                           << "alpha";
    QTest::newRow("startpreis") << "startpreis_edit"
                                << "Startpreis";
    QTest::newRow("Modell") << "Modell"
                            << "Modell";
    QTest::newRow("Zeichnen") << "Zeichnen"
                              << "Aktualisieren";
    QTest::newRow("neustart") << "neustart"
                              << "Preis zurücksetzen";
    // A label with no name of its own to announce is read out by its text, so this row also
    // depends on the start market's result of 0.3750.
    QTest::newRow("Gleichgewichtsmenge") << "Gleichgewichtsmenge"
                                         << "Gleichgewichtsmenge = 0.3750";
  }
  void zugaenglichkeit() {
    QFETCH(QString, name);
    QFETCH(QString, zugangsname);
    // The lookup goes by object name, so renaming a control breaks its row here with a null
    // pointer and not at compile time.
    QWidget* w = u->element(name.toLatin1().constData());
    QVERIFY(w != nullptr);
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(w);
    QVERIFY(schnittstelle != nullptr);
    QVERIFY(!schnittstelle->text(QAccessible::Description).isEmpty());
    QCOMPARE(schnittstelle->text(QAccessible::Name), zugangsname);
    if (qobject_cast<QComboBox*>(w) != nullptr) {
      // The label in front of a box names it as a relation too.
      const auto beschriftet = schnittstelle->relations(QAccessible::Label);
      QVERIFY(!beschriftet.isEmpty());
      // Only the last word of the name must begin the label: "Skalierung Preis" is reduced to
      // "Preis", while a single word such as "a" stays whole. The label may carry further
      // characters after it.
      QVERIFY(beschriftet.first().first->text(QAccessible::Name).startsWith(zugangsname.section(' ', -1)));
    }
  }

  void fokusreihenfolge() {
    TKalvo* k = u->kalvo();
    // Starting on the button makes the first Tab wrap round to a_edit, so the closing of the ring
    // is tested along with the order.
    u->klicken(k->Zeichnen);
    QVERIFY(Umgebung::hat_fokus(k->Zeichnen));
    const QList<QWidget*> folge = {k->a_edit, k->b_edit, k->c_edit, k->d_edit, k->pskala, k->xskala};
    for (QWidget* w : folge) {
      u->taste(Qt::Key_Tab);
      QVERIFY2(Umgebung::hat_fokus(w), qPrintable(w->objectName()));
    }
    // Tabbing over unchanged boxes checks nothing but leaves the notice each time; leaving pskala redraws.
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  // In a refused row `wert` is the built-in value of that variable, since a refused text must
  // leave the model as it was. In an accepted row it is the typed number. An empty `meldung` goes
  // with acceptance.
  void eingabe_pruefen_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("angenommen");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("meldung");
    const QString mb = QStringLiteral("Wertebreich: 0 <= b <= 1E99");
    const QString md = QStringLiteral("Wertebreich: -1E99 <= d <= 0");
    QTest::newRow("b abc") << "b_edit"
                           << "abc" << false << 2.0 << mb;
    QTest::newRow("b 3") << "b_edit"
                         << "3" << true << 3.0 << "";
    QTest::newRow("b 0 inclusive") << "b_edit"
                                   << "0" << true << 0.0 << "";
    QTest::newRow("b negative") << "b_edit"
                                << "-1" << false << 2.0 << mb;
    QTest::newRow("b 1E99 inclusive") << "b_edit"
                                      << "1E99" << true << 1e99 << "";
    QTest::newRow("b -1E99") << "b_edit"
                             << "-1E99" << false << 2.0 << mb;
    // This number lies beyond an 80-bit long double too, whose largest value is about 1.2E4932.
    // Such an overflow has to end in the ordinary range message.
    QTest::newRow("b 1e5000 beyond range") << "b_edit"
                                           << "1e5000" << false << 2.0 << mb;
    QTest::newRow("b double sign") << "b_edit"
                                   << "--1" << false << 2.0 << mb;
    QTest::newRow("b leading blank") << "b_edit"
                                     << " 1" << true << 1.0 << "";
    QTest::newRow("b trailing blank") << "b_edit"
                                      << "1 " << false << 2.0 << mb;
    QTest::newRow("b comma") << "b_edit"
                             << "1,5" << false << 2.0 << mb;
    QTest::newRow("b infinity sign") << "b_edit"
                                     << "∞" << false << 2.0 << mb;
    QTest::newRow("b long number") << "b_edit" << QString(3000, '9') << false << 2.0 << mb;
    // The number is about 1E-3001, inside the range and therefore accepted. The expected 0.0 comes
    // from the comparison as double, whose smallest positive value is about 4.9E-324.
    QTest::newRow("b long tiny") << "b_edit"
                                 << "0." + QString(3000, '0') + "1" << true << 0.0 << "";
    QTest::newRow("b empty") << "b_edit"
                             << "" << false << 2.0 << mb;
    QTest::newRow("b exponent") << "b_edit"
                                << "2.5e-1" << true << 0.25 << "";
    QTest::newRow("a message") << "a_edit"
                               << "-0.5" << false << 0.0 << "Wertebereich: 0 <= a <= 1E99";
    QTest::newRow("c message") << "c_edit"
                               << "x" << false << 1.5 << "Wertebreich: 0 <= c <= 1E99";
    // Zero is the upper end for d but the lower end for a, b and c, and it belongs to the range in
    // both cases.
    QTest::newRow("d 0 inclusive") << "d_edit"
                                   << "0" << true << 0.0 << "";
    QTest::newRow("d 0.5") << "d_edit"
                           << "0.5" << false << -2.0 << md;
    QTest::newRow("d empty") << "d_edit"
                             << "" << false << -2.0 << md;
    QTest::newRow("d -1E99 inclusive") << "d_edit"
                                       << "-1E99" << true << -1e99 << "";
  }
  void eingabe_pruefen() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, angenommen);
    QFETCH(double, wert);
    QFETCH(QString, meldung);
    TKalvo* k = u->kalvo();
    auto* feld = u->element<Eingabefeld>(box.toLatin1().constData());
    QVERIFY(feld != nullptr);
    // A reference to the global itself, so the comparison further down reads what the check stored
    // after the box was left.
    extended& variable = box == "a_edit" ? a : box == "b_edit" ? b : box == "c_edit" ? c : d;
    const QString alt_anzeige = feld->text();
    // The surplus labels get a number first, because only then can the test see that leaving the
    // box wipes it. That happens for accepted and refused text alike.
    k->kr_label()->setText(QStringLiteral("Konsumentenrente = 1"));
    k->pr_label()->setText(QStringLiteral("Produzentenrente = 1"));
    const QString gg_vorher = k->Gleichgewichtsmenge->text();

    u->eingeben(feld, text);
    // Counted after typing and before the click, so only what leaving the box draws is searched
    // for the notice.
    const std::size_t vorher = grafik.anzahl();
    // The click takes the focus away and so triggers the check. On refusal the focus must come
    // back to the box, although the user clicked elsewhere.
    u->klicken(k->xskala);

    QCOMPARE(double(variable), wert);
    QCOMPARE(k->kr_label()->text(), QStringLiteral("Konsumentenrente = "));
    QCOMPARE(k->pr_label()->text(), QStringLiteral("Produzentenrente = "));
    if (angenommen) {
      QCOMPARE(u->dialoge.anzahl(), 0);
      QCOMPARE(feld->text(), text);  // kept as typed
      QVERIFY(Umgebung::hat_fokus(k->xskala));
      QVERIFY(hat_hinweis_aktualisieren(vorher));
      QCOMPARE(k->Gleichgewichtsmenge->text(), gg_vorher);  // no new cycle yet
    } else {
      QCOMPARE(u->dialoge.texte(), QStringList{meldung});
      QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok));
      QCOMPARE(feld->text(), alt_anzeige);
      // With the mark cleared, the restored text counts as the program's own and is not read back.
      // That matters because it is rounded for display.
      QVERIFY(!feld->vom_benutzer_geaendert());
      QVERIFY(Umgebung::hat_fokus(feld));
      QVERIFY(!hat_hinweis_aktualisieren(vorher));
    }
  }

  void angenommener_text_wird_wieder_geprueft() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->c_edit, "2");
    u->taste(Qt::Key_Tab);
    QCOMPARE(double(c), 2.0);
    // the model changes behind the box's back; the typed text still counts as the user's
    c = 7;
    u->klicken(k->c_edit);
    u->taste(Qt::Key_Tab);
    // The 7 is overwritten without any new typing: acceptance leaves the box marked as changed by
    // the user, so each later exit reads "2" again.
    QCOMPARE(double(c), 2.0);
    QCOMPARE(k->c_edit->text(), QStringLiteral("2"));
  }

  void unveraendert_wird_nicht_gelesen() {
    // A box the user did not touch is not read again: its shown text is rounded and may lag the model.
    TKalvo* k = u->kalvo();
    b = 7.123456789L;
    u->klicken(k->b_edit);
    u->taste(Qt::Key_Tab);
    QCOMPARE(b, 7.123456789L);
    QCOMPARE(k->b_edit->text(), QStringLiteral("2.000"));
  }

  void enter_wird_verschluckt() {
    // The key filter returns the character to pass on, and 0 means that nothing is left for the
    // box. For 13 it moves the focus as a side effect; other characters come back unchanged,
    // including those outside Latin-1.
    QCOMPARE(int(enter_weiter(13)), 0);
    QVERIFY(Umgebung::hat_fokus(u->kalvo()->Zeichnen));
    QCOMPARE(int(enter_weiter(u'x')), int(u'x'));
    QCOMPARE(int(enter_weiter(u'∞')), int(u'∞'));
  }

  void unveraendert_verlassen_gibt_hinweis() {
    TKalvo* k = u->kalvo();
    u->klicken(k->a_edit);
    const std::size_t vorher = grafik.anzahl();
    u->taste(Qt::Key_Tab);
    QVERIFY(hat_hinweis_aktualisieren(vorher));
    QCOMPARE(u->dialoge.anzahl(), 0);
    QCOMPARE(double(a), 0.0);
  }

  void enter_geht_zu_aktualisieren() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->c_edit, "1");
    const std::size_t vorher = grafik.anzahl();
    // The first Enter only leaves the box: c is stored and the notice drawn, but the labels keep
    // the old result.
    u->taste(Qt::Key_Return);
    QVERIFY(Umgebung::hat_fokus(k->Zeichnen));
    QCOMPARE(k->c_edit->text(), QStringLiteral("1"));
    QCOMPARE(double(c), 1.0);
    QVERIFY(hat_hinweis_aktualisieren(vorher));
    QCOMPARE(k->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = 0.3750"));
    // a further Enter presses the focused button
    u->taste(Qt::Key_Return);
    // The new cycle gives (1 - 0) / (2 + 2) = 0.25 for the quantity and 2 * 0.25 = 0.5 for the
    // price.
    QCOMPARE(k->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = 0.2500"));
    QCOMPARE(k->Gleichgewichtspreis->text(), QStringLiteral("Gleichgewichtspreis = 0.5000"));
    QVERIFY(!hat_hinweis_aktualisieren(0));
  }

  void enter_in_skalenbox_zeichnet_neu() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->xskala, "3.5");
    const auto generation = grafik.generation();
    // Unlike in a parameter box, one Enter is enough here, because leaving a scale box runs the
    // cycle itself.
    u->taste(Qt::Key_Return);
    QVERIFY(Umgebung::hat_fokus(k->Zeichnen));
    QVERIFY(grafik.generation() != generation);
    QCOMPARE(double(x_max), 3.5);
    QCOMPARE(k->xskala->text(), QStringLiteral("3.5"));
  }

  void steigungen_null_melden_fehler() {
    TKalvo* k = u->kalvo();
    // Each zero is allowed on its own, being an end of its range. Only together do they make b - d
    // = 0, which no single box check can notice, so the error appears in the cycle.
    u->eingeben(k->b_edit, "0");
    u->eingeben(k->d_edit, "0");
    u->taste(Qt::Key_Return);  // to the button, with the notice
    // Taken after the first Enter, so the notice is already counted. The failing cycle must stop
    // before it touches the picture: same generation, same number of operations, old labels.
    const std::size_t ops = grafik.anzahl();
    const auto generation = grafik.generation();
    u->taste(Qt::Key_Return);
    QCOMPARE(u->dialoge.texte(ScriptDialoge::Art::stopmeldung), QStringList{"Fließkommadivision durch Null."});
    QCOMPARE(u->dialoge.anzahl(), 1);
    QCOMPARE(k->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = 0.3750"));
    QCOMPARE(k->Gleichgewichtspreis->text(), QStringLiteral("Gleichgewichtspreis = 0.7500"));
    QCOMPARE(grafik.generation(), generation);
    QCOMPARE(grafik.anzahl(), ops);
  }

  void negative_gleichgewichtsmenge_warnt() {
    TKalvo* k = u->kalvo();
    // No cycle runs between the four entries, so the market is judged only when complete: (2 - 5)
    // / (1 + 1) = -1.5. This gives exactly one warning.
    u->eingeben(k->a_edit, "5");
    u->eingeben(k->b_edit, "1");
    u->eingeben(k->c_edit, "2");
    u->eingeben(k->d_edit, "-1");
    // The answer must be set before the click, since the warning is answered while the click is
    // still being handled.
    u->dialoge.warnung_antworten = {Antwort::abbrechen};
    u->klicken(k->Zeichnen);
    QCOMPARE(u->dialoge.texte(), QStringList{"Negative Menge!"});
    QCOMPARE(u->dialoge.aufrufe[0].knoepfe, unsigned(knopf_ok | knopf_abbrechen));
    // either answer goes on: the negative values are shown and drawn
    QCOMPARE(k->Gleichgewichtsmenge->text(), QStringLiteral("Gleichgewichtsmenge = -1.500"));
    QCOMPARE(double(x_max), 10.0);
  }

  void skalenbox_getippt() {
    TKalvo* k = u->kalvo();
    u->eingeben(k->xskala, "3.5");
    u->taste(Qt::Key_Tab);
    QCOMPARE(double(x_max), 3.5);
    // Index -1 means that the text matches no item. The number then comes from the text itself.
    QCOMPARE(k->xskala->index(), -1);
    u->klicken(k->Zeichnen);
    QCOMPARE(double(x_max), 3.5);  // every following cycle while the text stays

    u->eingeben(k->pskala, "abc");
    u->taste(Qt::Key_Tab);
    // Unreadable text in a scale box is not reported as in a parameter box; the box silently
    // returns to "auto", and the axis end is the automatic 2.5 again.
    QCOMPARE(double(p_max), 2.5);
    QCOMPARE(k->pskala->index(), 0);
    QCOMPARE(k->pskala->text(), QStringLiteral("auto"));
    QCOMPARE(u->dialoge.anzahl(), 0);
  }

  void skalenbox_eintraege() {
    TKalvo* k = u->kalvo();
    u->klicken(k->pskala);
    // The box starts on "auto" at index 0, so eleven steps reach the last of its twelve items.
    for (int i = 0; i < 11; ++i) u->taste(Qt::Key_Down);  // down to the last item, "1000"
    QCOMPARE(k->pskala->index(), 11);
    u->taste(Qt::Key_Tab);
    QCOMPARE(double(p_max), 1000.0);
    u->taste(Qt::Key_Down);  // xskala: "0.01"
    QCOMPARE(k->xskala->text(), QStringLiteral("0.01"));
    // The click causes two cycles, one on leaving xskala and one from the button. The second is
    // needed for the decimals checked below, as they lag one cycle behind the new axis end of
    // 0.01.
    u->klicken(k->Zeichnen);
    QCOMPARE(double(x_max), double(0.01L));
    // the decimals of the status readout follow the axis ends of the previous cycle
    QCOMPARE(p_stellen, 0);
    QCOMPARE(x_stellen, 4);
  }

  void skala_null_faellt_beim_zeichnen() {
    TKalvo* k = u->kalvo();
    // Zero is a readable number, so unlike "abc" it does not fall back to "auto". It reaches p_max
    // and stays there after the stop message.
    u->eingeben(k->pskala, "0");
    u->taste(Qt::Key_Tab);
    QCOMPARE(u->dialoge.anzahl(ScriptDialoge::Art::stopmeldung), 1);
    QVERIFY(u->dialoge.texte().at(0).endsWith('.'));
    QCOMPARE(double(p_max), 0.0);
  }

  void skalenbox_verlassen_zeichnet_neu() {
    TKalvo* k = u->kalvo();
    u->klicken(k->a_edit);
    u->taste(Qt::Key_Tab);  // the notice
    QVERIFY(hat_hinweis_aktualisieren(0));
    u->klicken(k->pskala);
    // Read only after the click on pskala, which has left b_edit, the box the Tab had moved to.
    // Whatever that exit did is thus already included.
    const auto generation = grafik.generation();
    u->klicken(k->Zeichnen);  // leaves pskala unchanged
    QVERIFY(grafik.generation() != generation);
    QVERIFY(!hat_hinweis_aktualisieren(0));
  }
};

// The include after this line brings in the code moc generates for the class. A Q_OBJECT class
// defined in a .cpp file needs it there, after the class definition.
KALVO_TEST(KalvoFensterTest)
#include "parameter_test.moc"
