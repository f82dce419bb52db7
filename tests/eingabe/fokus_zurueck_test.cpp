// A box whose typed value is rejected when the focus leaves it gets the focus back, however it was left.
#include "eingabe/eingabe.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace kalvo;

class FokusZurueckTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;
  std::unique_ptr<QWidget> dazwischen_;  // the window that holds the activation until the frame gets it back

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
    // The warning as a real modal window: it takes the focus while it is open. When it has closed, the
    // window manager gives the frame its activation back, but later, after the handler has gone on; until
    // then the focus lies elsewhere.
    u->dialoge.beim_zeigen = [this](const ScriptDialoge::Aufruf&) {
      QWidget* rahmen = QApplication::activeWindow();
      {
        QDialog fenster;
        QTimer::singleShot(0, &fenster, [&] {
          (void)QTest::qWaitForWindowActive(&fenster);
          fenster.accept();
        });
        fenster.exec();
      }
      dazwischen_ = std::make_unique<QWidget>();
      dazwischen_->show();
      dazwischen_->activateWindow();
      (void)QTest::qWaitForWindowActive(dazwischen_.get());
      QPointer<QWidget> zurueck(rahmen);
      QTimer::singleShot(0, [this, zurueck] {
        dazwischen_.reset();
        if (zurueck != nullptr) zurueck->activateWindow();
      });
    };
  }
  void cleanup() {
    dazwischen_.reset();
    u.reset();
  }

  void fokus_bleibt_nach_ablehnung_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("weg");      // Tab, Umschalt+Tab, Eingabe, Klick
    QTest::addColumn<QString>("anderes");  // the control clicked for "Klick"
    QTest::addColumn<QString>("meldung");
    const struct {
      const char* box;
      const char* text;
      const char* anderes;
      const char* meldung;
    } boxen[] = {
        {"a_edit", "-1", "c_edit", "Wertebereich: 0 <= a <= 1E99"},
        {"b_edit", "abc", "d_edit", "Wertebreich: 0 <= b <= 1E99"},
        {"c_edit", "-2", "a_edit", "Wertebreich: 0 <= c <= 1E99"},
        {"d_edit", "0.5", "b_edit", "Wertebreich: -1E99 <= d <= 0"},
        {"startpreis_edit", "-1", "alpha_edit", "Wertebreich: 0 <= p <= 1E99"},
    };
    for (const auto& b : boxen)
      for (const char* weg : {"Tab", "Umschalt+Tab", "Eingabe", "Klick"}) {
        // Return in the start price box is no way out of it: it has no Enter rule.
        if (QLatin1String(b.box) == QLatin1String("startpreis_edit") && QLatin1String(weg) == QLatin1String("Eingabe"))
          continue;
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(b.box), QLatin1String(weg))))
            << QString::fromLatin1(b.box) << QString::fromLatin1(b.text) << QString::fromLatin1(weg)
            << QString::fromLatin1(b.anderes) << QString::fromUtf8(b.meldung);
      }
  }
  void fokus_bleibt_nach_ablehnung() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, weg);
    QFETCH(QString, anderes);
    QFETCH(QString, meldung);
    QWidget* w = u->element(box.toLatin1().constData());
    QVERIFY(w != nullptr);
    ablehnen_lassen(w, text, weg, anderes);
    QCOMPARE(u->dialoge.texte(), QStringList{meldung});
    QTRY_VERIFY2_WITH_TIMEOUT(Umgebung::hat_fokus(w), qPrintable(fokus_name()), 1000);
    // It stays there: the focus move that left the box does not come after.
    QTest::qWait(20);
    QVERIFY(Umgebung::hat_fokus(w));
  }

  // After a first rejection left by Tab, the input window's MDI child moves the focus on to the next
  // control each time it is activated again, so after the next warning it lands one past the box.
  void fokus_bleibt_nach_frueherer_ablehnung_data() { fokus_bleibt_nach_ablehnung_data(); }
  void fokus_bleibt_nach_frueherer_ablehnung() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, weg);
    QFETCH(QString, anderes);
    QFETCH(QString, meldung);
    // A box of another page first, so that the second one is reached through its page's tab.
    QWidget* vorher = u->element(box == QLatin1String("startpreis_edit") ? "a_edit" : "startpreis_edit");
    QVERIFY(vorher != nullptr);
    ablehnen_lassen(vorher, QStringLiteral("-1"), QStringLiteral("Tab"), QString());
    QTRY_VERIFY_WITH_TIMEOUT(Umgebung::hat_fokus(vorher) && dazwischen_ == nullptr, 1000);
    QWidget* w = u->element(box.toLatin1().constData());
    QVERIFY(w != nullptr);
    ablehnen_lassen(w, text, weg, anderes);
    QCOMPARE(u->dialoge.texte().size(), 2);
    QCOMPARE(u->dialoge.texte().constLast(), meldung);
    QTRY_VERIFY2_WITH_TIMEOUT(Umgebung::hat_fokus(w) && dazwischen_ == nullptr, qPrintable(fokus_name()), 1000);
    QTest::qWait(20);
    QVERIFY2(Umgebung::hat_fokus(w), qPrintable(fokus_name()));
  }

 private:
  void ablehnen_lassen(QWidget* box, const QString& text, const QString& weg, const QString& anderes) {
    u->eingeben(box, text);
    if (weg == QLatin1String("Tab"))
      u->taste(Qt::Key_Tab);
    else if (weg == QLatin1String("Umschalt+Tab"))
      u->taste(Qt::Key_Backtab, Qt::ShiftModifier);
    else if (weg == QLatin1String("Eingabe"))
      u->taste(Qt::Key_Return);
    else
      u->klicken(u->element(anderes.toLatin1().constData()));
  }

  static QString fokus_name() {
    const QWidget* f = QApplication::focusWidget();
    return f != nullptr ? f->objectName() : QStringLiteral("niemand");
  }
};
KALVO_TEST(FokusZurueckTest)

#include "fokus_zurueck_test.moc"
