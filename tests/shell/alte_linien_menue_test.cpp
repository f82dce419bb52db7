// "&Alte Linien behalten" in the options menu: off at start, the comparison in a saved picture while
// on, gone from the picture as soon as it is switched off.
#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "shell/Main.h"
#include "tests/diagram/hilfen.h"
#include "tests/shell/programm.h"
#include "tests/testlauf.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kalvo;

namespace {

int gestrichelte_linien() {
  int n = 0;
  for (const diagrammtest::Linie& l : diagrammtest::auswerten(grafik).linien)
    n += l.stand.stiftstil == Stiftstil::gestrichelt;
  return n;
}

// The pen styles of the WMF's pen records (META_CREATEPENINDIRECT), behind the placeable and the standard header.
QList<quint16> wmf_stiftstile(const QByteArray& w) {
  const auto wort = [&](int i) { return quint16(quint8(w[i]) | quint8(w[i + 1]) << 8); };
  QList<quint16> stile;
  for (int i = 22 + 18; i + 6 <= w.size();) {
    const int laenge = 2 * int(wort(i) | wort(i + 2) << 16);
    if (wort(i + 4) == 0x02FA) stile << wort(i + 6);
    if (laenge <= 0) break;
    i += laenge;
  }
  return stile;
}

}  // namespace

class AlteLinienMenueTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Programm> p;

 private slots:
  void init() {
    p = std::make_unique<Programm>();
    QVERIFY(p->bereit());
  }
  void cleanup() { p.reset(); }

  void schalten_und_speichern() {
    QAction* eintrag = p->haupt()->AlteLinien1;
    QVERIFY(p->haupt()->Optionen1->actions().contains(eintrag));
    QCOMPARE(eintrag->text(), QStringLiteral("&Alte Linien behalten"));
    QVERIFY(eintrag->isCheckable() && !eintrag->isChecked());

    eintrag->trigger();
    QVERIFY(Diagramm->alte_linien.an());
    b = 1;
    aktualisieren();
    QCOMPARE(gestrichelte_linien(), 2);

    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("vergleich.wmf"));
    p->dialoge.speichern_antworten = {pfad};
    p->haupt()->Grafikspreichernals1->trigger();
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(wmf_stiftstile(f.readAll()).contains(1));  // PS_DASH

    const std::size_t vorher = grafik.generation();
    eintrag->trigger();
    QVERIFY(!Diagramm->alte_linien.an());
    QVERIFY(grafik.generation() != vorher);  // drawn afresh at once
    QCOMPARE(gestrichelte_linien(), 0);
  }
};

KALVO_TEST(AlteLinienMenueTest)
#include "alte_linien_menue_test.moc"
