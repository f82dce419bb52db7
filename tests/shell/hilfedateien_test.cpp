// The help files shipped with the program: the HTML help opens in any browser (HTML5, UTF-8, working
// links) and the plain-text file says the same.
#include "tests/testlauf.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QtTest>

namespace {

// Reads both help files once and checks them as strings: structure and internal links of the HTML,
// terms that both must contain, the decimal point in numbers and the absence of markup in the text
// file. lesen returns the decoded text and reports through utf8 whether the bytes were valid.
// initTestCase stores the results in members before QtTest calls the other slots, which only read
// them. A file that cannot be opened gives an empty text and leaves the flag at its initial false.
QString lesen(const char* name, bool& utf8) {
  QFile f(QStringLiteral(KALVO_QUELLEN "/share/") + QString::fromLatin1(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray roh = f.readAll();
  QStringDecoder dekodierer(QStringDecoder::Utf8);
  // The decoder works lazily: converting its result to QString is what decodes the bytes. With
  // auto here, hasError would be asked before anything had been decoded.
  const QString text = dekodierer(roh);
  utf8 = !dekodierer.hasError();
  return text;
}

}  // namespace

class HilfedateienTest : public QObject {
  Q_OBJECT
  QString html, txt;
  bool html_utf8 = false, txt_utf8 = false;

 private slots:
  void initTestCase() {
    html = lesen("K_HILFE.HTM", html_utf8);
    txt = lesen("KALVO.TXT", txt_utf8);
  }

  void html_kopf() {
    QVERIFY(html_utf8);
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QStringLiteral("<html lang=\"de\">")));
    QVERIFY(html.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))));
  }

  void html_verweise_treffen() {
    QSet<QString> ziele;
    for (const auto& m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(html)) {
      // The test comes before the insert, so a second id="fenster" fails and is named in the
      // message.
      QVERIFY2(!ziele.contains(m.captured(1)), qPrintable(m.captured(1)));
      ziele.insert(m.captured(1));
    }
    int verweise = 0;
    // A second pass, because a link may point to a section further down. Only targets beginning
    // with # are matched; links to other pages are not looked at.
    for (const auto& m : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html)) {
      ++verweise;
      QVERIFY2(ziele.contains(m.captured(1)), qPrintable(m.captured(1)));
    }
    // Without a lower bound, an empty text or links in another notation would pass with nothing
    // compared.
    QVERIFY(verweise >= 5);
  }

  void beide_erklaeren_dasselbe_data() {
    QTest::addColumn<QString>("begriff");
    // Each term is searched as an exact, case-sensitive substring of the source, so a tag, an
    // entity or a line break inside a formula such as "p* = a + b x*" makes its row fail.
    for (const char* b : {"Parameter",
                          "Dynamik",
                          "Steuern",
                          "Elastizitäten",
                          "Fixpreis",
                          "x* = (a − c) / (d − b)",
                          "p* = a + b x*",
                          "Cobweb",
                          "Marshall",
                          "Walras",
                          "Walras in %",
                          "Konsumentenrente",
                          "Produzentenrente",
                          "Allokationsverlust",
                          "Steuerinzidenz",
                          "(1/s) · p / x",
                          "Umsatz",
                          "Mindestpreis",
                          "Höchstpreis",
                          "Angebotsüberschuß",
                          "WMF",
                          "EMF",
                          "Zwischenablage",
                          "Kalvodiagramm.wmf",
                          "Lektionen",
                          "Lektion öffnen",
                          ".kalvo",
                          "Änderungen an der Lektion speichern?",
                          "Alte Linien behalten",
                          "LibreOffice",
                          "SVG-Format",
                          "1 + α · (d − b)",
                          "1 + α · (1/d − 1/b)",
                          "Dauerschwingung",
                          "divergiert oszillierend",
                          "Kalvoverlauf.csv",
                          "Präsentation",
                          "Strg+0",
                          "Präsentationsbild kopieren",
                          "Beschriftung",
                          "Nachfrage − t",
                          "Übungen",
                          "Aufgabe öffnen",
                          "Lösung zeigen",
                          "In Kalvo übernehmen",
                          "Als PDF speichern",
                          "Diagramm drucken",
                          "Toleranz"})
      QTest::newRow(b) << QString::fromUtf8(b);
  }
  void beide_erklaeren_dasselbe() {
    QFETCH(QString, begriff);
    QVERIFY(txt_utf8);
    QVERIFY2(html.contains(begriff), "K_HILFE.HTM");
    QVERIFY2(txt.contains(begriff), "KALVO.TXT");
  }

  // Every box takes a point as the decimal sign; the help writes numbers as they are typed and shown,
  // and says so before its first section.
  void zahlen_mit_punkt_data() {
    QTest::addColumn<bool>("ist_html");
    QTest::newRow("K_HILFE.HTM") << true;
    QTest::newRow("KALVO.TXT") << false;
  }
  void zahlen_mit_punkt() {
    QFETCH(bool, ist_html);
    const QString& text = ist_html ? html : txt;
    // Only a comma directly between two digits counts: "1,5" is found, "1, 5" in a list is not.
    const auto komma = QRegularExpression(QStringLiteral("\\d,\\d")).match(text);
    // The message shows the surroundings of the match. For a match at position 10, mid(-20, 60)
    // yields the first 40 characters.
    QVERIFY2(!komma.hasMatch(), qPrintable(text.mid(komma.capturedStart() - 30, 60)));
    const qsizetype hinweis = text.indexOf(QStringLiteral("Dezimalzeichen ist in Kalvo der Punkt"));
    // A missing note gives -1 and fails here; a missing heading gives -1 below and fails the
    // comparison there.
    QVERIFY(hinweis > 0);
    QVERIFY(hinweis <
            text.indexOf(ist_html ? QStringLiteral("<h2 id=\"fenster\">") : QStringLiteral("\nDie Fenster\n")));
  }

  void text_ohne_auszeichnung() {
    // The character after "<" must be a lower-case letter, "/" or "!", so "a < b" and "<=" may
    // stand in the text.
    QVERIFY(!txt.contains(QRegularExpression(QStringLiteral("<[a-z/!][^>]*>"))));
    QVERIFY(!txt.contains(QStringLiteral("&lt;")) && !txt.contains(QStringLiteral("&amp;")));
  }
};
KALVO_TEST(HilfedateienTest)

#include "hilfedateien_test.moc"
