// The labels view option: what the pages draw is named where it is drawn, no label lies over another
// text, and without labels the picture and its files are exactly what was drawn.
#include "diagram/beschriftung.h"
#include "platform/metadatei.h"
#include "tests/eingabe/umgebung.h"
#include "tests/testlauf.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QMimeData>
#include <QtTest>
#include <memory>

using namespace kalvo;

namespace {

QStringList texte_ab(const Bild& bild, std::size_t von) { return Umgebung::texte(bild, von); }

}  // namespace

class BeschriftungTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Umgebung> u;

  void markt(const char* a_text, const char* b_text, const char* c_text, const char* d_text) {
    TKalvo* k = u->kalvo();
    const std::pair<QWidget*, const char*> felder[] = {{k->a_edit, a_text},
                                                       {k->b_edit, b_text},
                                                       {k->c_edit, c_text},
                                                       {k->d_edit, d_text}};
    for (const auto& [feld, text] : felder) {
      u->eingeben(feld, QString::fromLatin1(text));
      u->taste(Qt::Key_Tab);
    }
    u->klicken(k->Zeichnen);
  }

  // Runs the page buttons named by the letters: k, p (surplus), n, a (tax), f (fixed price), v, u (loss,
  // redistribution).
  void druecken(const QString& schritte) {
    TKalvo* k = u->kalvo();
    for (const QChar s : schritte) {
      switch (s.toLatin1()) {
        case 'k': u->klicken(k->krente_button()); break;
        case 'p': u->klicken(k->prente_button()); break;
        case 'n': u->klicken(k->nsteuer_button()); break;
        case 'a': u->klicken(k->asteuer_button()); break;
        case 'f': u->klicken(k->fixpreis_setzen_button()); break;
        case 'v': u->klicken(k->all_verlust_button()); break;
        case 'u': u->klicken(k->umv_button()); break;
      }
    }
  }

 private slots:
  void init() {
    u = std::make_unique<Umgebung>();
    QVERIFY(u->bereit());
  }
  void cleanup() { u.reset(); }

  void aus_beim_start() {
    QVERIFY(!u->diagramm()->beschriftung());
    QCOMPARE(grafik_speicheroptionen().dateiname, QStringLiteral("Kalvodiagramm.wmf"));
  }

  void namen_data() {
    QTest::addColumn<QStringList>("markt");
    QTest::addColumn<QString>("schritte");
    QTest::addColumn<QStringList>("namen");
    const QStringList vorgabe;  // the built-in market
    const QStringList linien{"x* = 0.3750", "p* = 0.7500", "Angebot", "Nachfrage"};
    QTest::addRow("Gleichgewicht") << vorgabe << "" << linien;
    QTest::addRow("Renten") << vorgabe << "kp" << linien + QStringList{"KR", "PR"};
    QTest::addRow("Nachfragesteuer") << vorgabe << "n" << linien + QStringList{"Nachfrage − t", "T"};
    QTest::addRow("Angebotssteuer") << vorgabe << "a" << linien + QStringList{"Angebot + t", "T"};
    QTest::addRow("Fixpreis") << vorgabe << "fvu" << linien + QStringList{"AV", "U"};
    QTest::addRow("alles zusammen") << vorgabe << "kpnfvu"
                                    << linien + QStringList{"Nachfrage − t", "KR", "PR", "T", "AV", "U"};
    QTest::addRow("flacher Markt") << QStringList{"0.2", "0.1", "1", "-0.05"} << "kpa"
                                   << QStringList{"x* = 5.333",  "p* = 0.7333", "Angebot", "Nachfrage",
                                                  "Angebot + t", "KR",          "PR",      "T"};
    // Equilibrium at a negative quantity: no point to mark, the lines are named all the same.
    QTest::addRow("ohne Gleichgewicht") << QStringList{"2", "1", "1", "-1"} << ""
                                        << QStringList{"Angebot", "Nachfrage"};
    // The supply line far above the plot (its start some 10^8 pixels up): nothing of it to name.
    QTest::addRow("Angebot weit oben") << QStringList{"1E6", "1", "1.5", "-2", "1"} << "" << QStringList{"Nachfrage"};
  }
  void namen() {
    QFETCH(QStringList, markt);
    QFETCH(QString, schritte);
    QFETCH(QStringList, namen);
    if (!markt.isEmpty())
      this->markt(qPrintable(markt[0]), qPrintable(markt[1]), qPrintable(markt[2]), qPrintable(markt[3]));
    if (markt.size() > 4) {  // a price scale typed in
      u->eingeben(u->kalvo()->pskala, markt[4]);
      u->taste(Qt::Key_Tab);
    }
    druecken(schritte);
    const std::size_t gezeichnet = grafik.anzahl();
    const Bild mit = beschriftete_grafik();
    QCOMPARE(grafik.anzahl(), gezeichnet);  // the picture itself is left as drawn
    QStringList erwartet = namen, bekommen = texte_ab(mit, gezeichnet);
    erwartet.sort();
    bekommen.sort();
    QCOMPARE(bekommen, erwartet);

    // No label overlaps another label or any text drawn before, and all lie inside the picture.
    const std::vector<QRect> kaesten = textkaesten(mit);
    const std::size_t vorher = textkaesten(grafik).size();
    QCOMPARE(kaesten.size(), vorher + std::size_t(namen.size()));
    // A line's or an area's name stands between the axes, never over an axis or its ticks.
    const QRect zwischen_den_achsen(QPoint(x_pixel(0) + 1, p_pixel(p_max)), QPoint(x_pixel(x_max), p_pixel(0) - 1));
    const QStringList alle = texte_ab(mit, gezeichnet);
    for (std::size_t i = vorher; i < kaesten.size(); ++i) {
      QVERIFY(QRect(0, 0, bild_breite, bild_hoehe).contains(kaesten[i]));
      const QString& name = alle[int(i - vorher)];
      if (!name.startsWith(QLatin1String("x* ")) && !name.startsWith(QLatin1String("p* ")))
        QVERIFY2(zwischen_den_achsen.contains(kaesten[i]), qPrintable(name));
      for (std::size_t j = 0; j < i; ++j)
        QVERIFY2(!kaesten[i].intersects(kaesten[j]),
                 qPrintable(QStringLiteral("Kasten %1 über Kasten %2").arg(i).arg(j)));
    }
  }

  // The names stand by what they name: a line's at its right end, an area's at its centre.
  void orte() {
    druecken("kn");
    const Bild mit = beschriftete_grafik();
    const std::size_t vorher = textkaesten(grafik).size();
    const std::vector<QRect> kaesten = textkaesten(mit);
    const QStringList namen = texte_ab(mit, grafik.anzahl());
    auto kasten = [&](const QString& name) { return kaesten[vorher + std::size_t(namen.indexOf(name))]; };
    auto abstand = [](const QRect& k, QPoint p) {
      const int dx = std::max({k.left() - p.x(), 0, p.x() - k.right()});
      const int dy = std::max({k.top() - p.y(), 0, p.y() - k.bottom()});
      return std::max(dx, dy);
    };
    QVERIFY(abstand(kasten("Angebot"), QPoint(580, 140)) <= 30);    // supply ends at (1, 2)
    QVERIFY(abstand(kasten("Nachfrage"), QPoint(455, 540)) <= 30);  // demand meets the axis at 0.75
    // The consumer surplus: the triangle (0, 1.5), (0, 0.75), (0.375, 0.75); its centroid (0.125, 1).
    QVERIFY(abstand(kasten("KR"), QPoint(142, 340)) <= 16);
    // Under a tax on the buyers the taxed demand line ends where it meets the axis, at 0.5; x* and
    // "Nachfrage" take the room above that end and below the axis is none, so its name stands a step
    // back along it.
    QVERIFY(abstand(kasten("Nachfrage − t"), QPoint(330, 540)) <= 40);
  }

  // Dashed guides from the equilibrium (0.375, 0.75) down to the quantity axis and across to the price
  // axis, in the labels, not in the picture.
  void gleichgewicht_mit_hilfslinien() {
    const Bild mit = beschriftete_grafik();
    std::vector<std::pair<QPoint, QPoint>> gestrichelt;
    for (const diagrammtest::Linie& l : diagrammtest::auswerten(mit, grafik.anzahl()).linien)
      if (l.stand.stiftstil == Stiftstil::gestrichelt) gestrichelt.emplace_back(l.von, l.nach);
    const std::vector<std::pair<QPoint, QPoint>> soll{{QPoint(268, 390), QPoint(268, 540)},
                                                      {QPoint(268, 390), QPoint(80, 390)}};
    QCOMPARE(gestrichelt, soll);
    for (const diagrammtest::Linie& l : diagrammtest::auswerten(grafik).linien)
      QVERIFY(l.stand.stiftstil != Stiftstil::gestrichelt);
  }

  // On, the labels are part of what is saved and copied; off again, the files are byte for byte those of
  // the picture without labels.
  void dateien_mit_und_ohne_data() {
    QTest::addColumn<QString>("endung");
    QTest::addRow("WMF") << "wmf";
    QTest::addRow("EMF") << "emf";
  }
  void dateien_mit_und_ohne() {
    QFETCH(QString, endung);
    druecken("kn");
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    auto speichern = [&](const QString& name) {
      u->dialoge.speichern_antworten = {ordner.filePath(name)};
      grafik_speichern();
      QFile f(ordner.filePath(name));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray ohne = speichern("ohne." + endung);
    QVERIFY(!ohne.isEmpty());
    QCOMPARE(ohne, endung == "wmf" ? wmf_daten(grafik) : emf_daten(grafik));

    u->diagramm()->beschriftung_setzen(true);
    const QByteArray mit = speichern("mit." + endung);
    QCOMPARE(mit, endung == "wmf" ? wmf_daten(beschriftete_grafik()) : emf_daten(beschriftete_grafik()));
    QVERIFY(mit.size() > ohne.size());
    // The minus sign: the hyphen in the 16-bit metafile's code page, itself in the enhanced one.
    const QString name = QStringLiteral("Nachfrage − t");
    QVERIFY(mit.contains(endung == "wmf" ? QByteArray("Nachfrage - t")
                                         : QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2)));

    u->diagramm()->beschriftung_setzen(false);
    QCOMPARE(speichern("wieder." + endung), ohne);
  }

  void zwischenablage_mit_und_ohne() {
    auto emf = [] {
      grafik_kopieren();
      return QApplication::clipboard()->mimeData()->data(QStringLiteral("image/emf"));
    };
    const QByteArray ohne = emf();
    QCOMPARE(ohne, emf_daten(grafik));
    u->diagramm()->beschriftung_setzen(true);
    QCOMPARE(emf(), emf_daten(beschriftete_grafik()));
    u->diagramm()->beschriftung_setzen(false);
    QCOMPARE(emf(), ohne);
  }

  // On, the window shows the labels over the picture, at every show; off, the picture alone.
  void im_fenster() {
    TDiagramm* f = u->diagramm();
    auto mit_deckbild = [](const QImage& leinwand) {
      QImage soll = rendern(grafik, leinwand.width(), leinwand.height());
      QPainter maler(&soll);
      abspielen(maler, beschriftungsbild(), Rechteck{0, 0, soll.width(), soll.height()});
      return soll;
    };
    const QImage ohne = f->leinwand().copy();
    f->beschriftung_setzen(true);
    QCOMPARE(f->leinwand(), mit_deckbild(f->leinwand()));
    druecken("k");  // a figure more: its name comes with it
    QCOMPARE(f->leinwand(), mit_deckbild(f->leinwand()));
    u->klicken(u->kalvo()->Zeichnen);
    f->beschriftung_setzen(false);
    QCOMPARE(f->leinwand(), ohne);
  }

  // In the presentation rendering the texts are larger; the labels are placed for their larger boxes, so
  // that none overlaps another text as drawn there (each box measured in the larger font, around its
  // centre).
  void praesentation_ohne_ueberlappung_data() {
    QTest::addColumn<double>("zoom");
    QTest::addRow("125 %%") << 1.25;
    QTest::addRow("150 %%") << 1.5;
    QTest::addRow("200 %%") << 2.0;
  }
  void praesentation_ohne_ueberlappung() {
    QFETCH(double, zoom);
    druecken("kpnfvu");
    const Bild mit = beschriftete_grafik(zoom);
    QStringList texte = texte_ab(mit, 0);
    std::vector<QRect> kaesten;
    Durchlauf lauf;
    lauf.laufen(mit, 0, mit.anzahl(), [&](const Zeichnung& z, const Zeichenstand& s) {
      if (z.art != Zeichnung::Art::text) return;
      QFont gross(mit.grundschrift().name);
      gross.setPixelSize(qRound(s.pixelhoehe * zoom));
      gross.setBold(s.fett);
      QFont normal = gross;
      normal.setPixelSize(s.pixelhoehe);
      const QString t = z.text.toString();
      const QFontMetrics mg(gross), mn(normal);
      QRect k(0, 0, mg.horizontalAdvance(t), mg.height());
      k.moveCenter(QRect(z.x1, z.y1, mn.horizontalAdvance(t), mn.height()).center());
      kaesten.push_back(k);
    });
    const std::size_t vorher = textkaesten(grafik).size();
    QVERIFY(kaesten.size() > vorher + 6);
    for (std::size_t i = vorher; i < kaesten.size(); ++i) {
      QVERIFY(QRect(0, 0, bild_breite, bild_hoehe).contains(kaesten[i]));
      for (std::size_t j = 0; j < i; ++j)
        QVERIFY2(!kaesten[i].intersects(kaesten[j]),
                 qPrintable(texte[int(i)] + QStringLiteral(" über ") + texte[int(j)]));
    }
  }

  // In the window the picture is stretched, as a rule more in height than in width, and the text follows
  // the height. At every window shape and zoom, with and without labels, no text as drawn on the canvas
  // runs into another or across an axis, and the texts stay larger than at 100 %.
  void praesentation_im_fenster_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("beschriftung");
    const std::pair<const char*, QSize> formen[] = {{"schmal wie beim Start", QSize(322, 480)},
                                                    {"quadratisch", QSize(520, 520)},
                                                    {"breit", QSize(1000, 420)},
                                                    {"maximiert 1366x768", QSize(1366, 640)},
                                                    {"maximiert 1920x1080", QSize(1920, 950)}};
    for (const auto& [name, groesse] : formen)
      for (const double zoom : {1.25, 1.5, 2.0})
        for (const bool an : {true, false})
          QTest::addRow("%s, %d %%, %s", name, qRound(zoom * 100), an ? "beschriftet" : "ohne")
              << groesse << zoom << an;
  }
  void praesentation_im_fenster() {
    QFETCH(QSize, groesse);
    QFETCH(double, zoom);
    QFETCH(bool, beschriftung);
    druecken("n");
    TDiagramm* f = u->diagramm();
    f->parentWidget()->resize(groesse);
    f->beschriftung_setzen(beschriftung);
    f->praesentation_setzen(zoom);
    const QImage& bild = f->leinwand();
    const Darstellung d = f->darstellung();
    QCOMPARE(d.zoom, zoom);
    QVERIFY2(d.schriftzoom() > 1.0, qPrintable(QString::number(d.schriftzoom())));
    const Rechteck ziel{0, 0, bild.width(), bild.height()};
    std::vector<QRect> kaesten = Abspieler::gezeichnete_textkaesten(grafik, grafik.anzahl(), ziel, d);
    QStringList texte = texte_ab(grafik, 0);
    if (beschriftung) {
      const Bild deck = beschriftungsbild(zoom);
      for (const QRect& k : Abspieler::gezeichnete_textkaesten(deck, deck.anzahl(), ziel, d)) kaesten.push_back(k);
      texte += texte_ab(deck, 0);
    }
    QCOMPARE(kaesten.size(), std::size_t(texte.size()));
    // The axes in canvas pixels, as wide as the presentation draws them: through the centres of their
    // picture pixels, at least 3 pixels wide.
    const double fx = double(bild.width()) / (bild_breite + 1), fy = double(bild.height()) / (bild_hoehe + 1);
    const double halb = std::max(3.0, std::round((fx + fy) / 2 * zoom)) / 2;
    const auto spalten = [&](int u) {
      return std::pair(int(std::floor((u + 0.5) * fx - halb)), int(std::ceil((u + 0.5) * fx + halb)) - 1);
    };
    const auto zeilen = [&](int v) {
      return std::pair(int(std::floor((v + 0.5) * fy - halb)), int(std::ceil((v + 0.5) * fy + halb)) - 1);
    };
    const auto [links, rechts] = spalten(x_pixel(0));
    const auto [oben, unten] = zeilen(p_pixel(0));
    const QRect achsen[] = {QRect(QPoint(links, zeilen(p_pixel(p_max)).first), QPoint(rechts, unten)),
                            QRect(QPoint(links, oben), QPoint(spalten(x_pixel(x_max)).second, unten))};
    for (std::size_t i = 0; i < kaesten.size(); ++i) {
      QVERIFY2(QRect(0, 0, bild.width(), bild.height()).contains(kaesten[i]), qPrintable(texte[int(i)]));
      for (const QRect& a : achsen)
        QVERIFY2(!kaesten[i].intersects(a), qPrintable(texte[int(i)] + QStringLiteral(" über der Achse")));
      for (std::size_t j = 0; j < i; ++j)
        QVERIFY2(!kaesten[i].intersects(kaesten[j]),
                 qPrintable(texte[int(i)] + QStringLiteral(" über ") + texte[int(j)]));
    }
  }

  // A new update cycle starts a picture without the old page's areas: their names go with them.
  void neues_bild_vergisst_flaechen() {
    druecken("k");
    QVERIFY(texte_ab(beschriftete_grafik(), grafik.anzahl()).contains(QStringLiteral("KR")));

    u->klicken(u->kalvo()->Zeichnen);
    QVERIFY(!texte_ab(beschriftete_grafik(), grafik.anzahl()).contains(QStringLiteral("KR")));
  }
};

KALVO_TEST(BeschriftungTest)
#include "beschriftung_test.moc"
