// The set-up script, driven with stand-ins for apt-get, sudo, id and the build tools on PATH: what it
// installs, what it tells a user who cannot install, and as whom it builds.
#include "testlauf.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool schreiben(const QString& pfad, const QByteArray& inhalt, bool ausfuehrbar = true) {
  QFile f(pfad);
  if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) return false;
  f.close();
  return !ausfuehrbar || f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Every stand-in writes its name and arguments as one line into $PROTOKOLL.
const char* const attrappen[][2] = {
    {"id", "[ \"$1\" = -u ] && echo \"$FAKE_UID\""},
    {"dpkg-query",
     "set -f; p=${@: -1}; for i in $FAKE_INSTALLIERT; do if [ \"$i\" = \"$p\" ] || [ \"$i\" = '*' ]; then "
     "echo 'install ok installed'; exit 0; fi; done; exit 1"},
    {"apt-cache", "p=${@: -1}; for u in $FAKE_UNBEKANNT; do [ \"$u\" = \"$p\" ] && exit 100; done; exit 0"},
    {"apt-get", "echo \"${ALS}apt-get $*\" >>\"$PROTOKOLL\"; exit ${FAKE_APT_RC:-0}"},
    {"stat",
     "case \"$3\" in */build) b=$FAKE_BAU_BESITZER ;; *) b=$FAKE_BESITZER ;; esac\n"
     "if [ \"$2\" = %U ]; then [ \"$b\" = 0 ] && echo root || echo \"${FAKE_BESITZER_NAME:-UNKNOWN}\"; "
     "else echo \"$b\"; fi"},
    {"runuser", "echo \"runuser $*\" >>\"$PROTOKOLL\""},
    {"cmake", "echo \"cmake $*\" >>\"$PROTOKOLL\"; [ \"$3\" = -B ] && mkdir -p \"$4\"; exit 0"},
    {"ctest", "echo \"ctest $*\" >>\"$PROTOKOLL\""},
    {"nproc", "echo 3"},
};
// real tools the script needs besides those
const char* const werkzeuge[] = {"bash", "env", "grep", "dirname", "paste", "mkdir"};

}  // namespace

class SetupTest : public QObject {
  Q_OBJECT

 private slots:
  void ablauf_data() {
    QTest::addColumn<QString>("modus");
    QTest::addColumn<QStringList>("umgebung");  // FAKE_... settings of the row
    QTest::addColumn<bool>("mit_sudo");
    QTest::addColumn<int>("ende");
    QTest::addColumn<QStringList>("aufrufe");  // each line of the protocol, in order, as a pattern
    QTest::addColumn<QStringList>("ausgabe");  // patterns that the output shows in this order

    const QString lauf_pakete = "qt6-base-dev.* libuemf-dev";
    // A negative lookahead: it takes up no text itself, but the line fails to match if one of the
    // three names turns up anywhere after this point. It therefore has to stand in front of the
    // package names.
    const QString kein_testwerkzeug = "(?!.*(libwmf-bin|imagemagick|libbenchmark-dev))";
    const QString bauen = "cmake -S Q -B Q/build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=%1";
    // the Release build and its tests, then the sanitizer build and its tests (no clang++ on this PATH)
    const QStringList test_bauen{bauen.arg("ON"),
                                 "cmake --build Q/build -j 3",
                                 "ctest --output-on-failure -j 3",
                                 "cmake -S Q -B Q/build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "
                                 "-DKALVO_PRUEFBAU=ON",
                                 "cmake --build Q/build-asan -j 3",
                                 "ctest --output-on-failure -j 3"};
    // With an empty FAKE_INSTALLIERT the loop in dpkg-query never runs and it exits with 1, so no
    // package counts as installed. apt-cache exits with 100 for the one unknown name, which makes
    // the script choose libmagickcore-6.q16-6-extra.
    const QStringList nichts_da{"FAKE_INSTALLIERT=", "FAKE_UNBEKANNT=libmagickcore-7.q16-10-extra"};

    QTest::newRow("Benutzer ohne sudo: erst die Liste, dann der Befehl für root")
        << "test" << (QStringList{"FAKE_UID=1000", "FAKE_INSTALLIERT=cmake"} + nichts_da.mid(1)) << false << 1
        << QStringList{}
        << QStringList{
               "Es fehlen Debian-Pakete: g\\+\\+ make .*libmagickcore-7.q16-10-extra \\| "
               "libmagickcore-6.q16-6-extra",
               "sudo gibt es hier nicht",
               "su -c 'apt-get update && apt-get install -y --no-install-recommends g\\+\\+ make .*"
               "libmagickcore-6.q16-6-extra .*hyperfine python3'\n"};
    QTest::newRow("Benutzer mit sudo")
        << "test" << (QStringList{"FAKE_UID=1000"} + nichts_da) << true << 0
        << (QStringList{"sudo apt-get update", "sudo apt-get install -y --no-install-recommends cmake .*" +
                                                   lauf_pakete +
                                                   ".* libwmf-bin .*libmagickcore-6.q16-6-extra .*libbenchmark-dev.*"} +
            test_bauen)
        << QStringList{"Es fehlen Debian-Pakete: cmake", "Installiere sie mit sudo."};
    // The failed update is the single expected line: with FAKE_APT_RC=1 the script must neither go
    // on to the install nor build.
    QTest::newRow("sudo verweigert")
        << "run" << (QStringList{"FAKE_UID=1000", "FAKE_APT_RC=1"} + nichts_da) << true << 1
        << QStringList{"sudo apt-get update"}
        << QStringList{"Installiere sie mit sudo.", "apt-get update ist fehlgeschlagen",
                       "su -c 'apt-get update && apt-get install -y --no-install-recommends cmake"};
    // Here the 6 name is the unknown one, and the lookahead makes sure it is not passed to apt-get
    // next to the 7 name. The owner defaults to FAKE_UID, here 0, so root builds in its own
    // sources without runuser.
    QTest::newRow("root auf Debian 13: der Name, den das Release hat")
        << "test" << QStringList{"FAKE_UID=0", "FAKE_INSTALLIERT=", "FAKE_UNBEKANNT=libmagickcore-6.q16-6-extra"}
        << false << 0
        << (QStringList{"apt-get update",
                        "apt-get install -y --no-install-recommends (?!.*libmagickcore-6)"
                        ".* imagemagick libmagickcore-7.q16-10-extra .*"} +
            test_bauen)
        << QStringList{"Installiere sie mit apt-get."};
    // QT_QPA_PLATFORM lets the start go ahead without a display. The last line is written by the
    // kalvo script that ablauf puts into Q/build, and shows that the program starts with Q/share
    // as its working directory.
    QTest::newRow("run installiert nur, was Bauen und Starten brauchen")
        << "run" << (QStringList{"FAKE_UID=0", "QT_QPA_PLATFORM=offscreen"} + nichts_da) << false << 0
        << QStringList{"apt-get update",
                       "apt-get install -y --no-install-recommends " + kein_testwerkzeug + "cmake .*" + lauf_pakete +
                           ".*",
                       bauen.arg("OFF"), "cmake --build Q/build -j 3", "kalvo in Q/share"}
        << QStringList{};
    QTest::newRow("alles da: nichts installiert")
        << "test" << QStringList{"FAKE_UID=1000", "FAKE_INSTALLIERT=*"} << false << 0 << test_bauen << QStringList{};
    // Of the six lines just the fourth differs, the configuring of Q/build-asan: mid(0, 3) keeps
    // the three before it and mid(4) the two after it.
    QTest::newRow("mit clang: der Prüfbau mit den libFuzzer-Zielen")
        << "test" << QStringList{"FAKE_UID=1000", "FAKE_INSTALLIERT=*", "MIT_CLANG=1"} << false << 0
        << (test_bauen.mid(0, 3) +
            QStringList{"cmake -S Q -B Q/build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "
                        "-DKALVO_PRUEFBAU=ON -DCMAKE_CXX_COMPILER=clang\\+\\+ -DKALVO_FUZZ=ON"} +
            test_bauen.mid(4))
        << QStringList{};
    // runuser is logged but does not run the script again, so the handover is the last line and no
    // cmake call may follow.
    QTest::newRow("root im Klon eines Benutzers baut als dieser")
        << "test" << QStringList{"FAKE_UID=0", "FAKE_INSTALLIERT=*", "FAKE_BESITZER=1000", "FAKE_BESITZER_NAME=anna"}
        << false << 0 << QStringList{"runuser -u anna -- Q/scripts/setup.sh test"}
        << QStringList{"Gebaut wird als anna"};
    // Without FAKE_BESITZER_NAME stat answers UNKNOWN for %U, so there is no account to hand over
    // to.
    QTest::newRow("root, Besitzer ohne Konto: root baut")
        << "test" << QStringList{"FAKE_UID=0", "FAKE_INSTALLIERT=*", "FAKE_BESITZER=1000"} << false << 0 << test_bauen
        << QStringList{};
    // FAKE_BAU_BESITZER makes ablauf create Q/build and stat report user 0 for it, while the
    // sources still belong to 1000. The empty protocol proves that the script stops before cmake.
    QTest::newRow("Bauordner von root: sagt, wie es weitergeht")
        << "test" << QStringList{"FAKE_UID=1000", "FAKE_INSTALLIERT=*", "FAKE_BAU_BESITZER=0"} << false << 1
        << QStringList{} << QStringList{"Der Bauordner Q/build gehört einem anderen Benutzer", "su -c 'rm -rf"};
    // The environment is built from nothing, so no display variable of the calling session gets
    // in. The build must still be done, but the missing kalvo line shows that the program was not
    // started.
    QTest::newRow("run ohne Bildschirm") << "run" << QStringList{"FAKE_UID=1000", "FAKE_INSTALLIERT=*"} << false << 1
                                         << QStringList{bauen.arg("OFF"), "cmake --build Q/build -j 3"}
                                         << QStringList{"Kein Bildschirm gefunden", "xvfb-run -a Q/build/kalvo"};
  }

  void ablauf() {
    QFETCH(QString, modus);
    QFETCH(QStringList, umgebung);
    QFETCH(bool, mit_sudo);
    QFETCH(int, ende);
    QFETCH(QStringList, aufrufe);
    QFETCH(QStringList, ausgabe);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString q = tmp.filePath("quellen"), bin = tmp.filePath("bin"), protokoll = tmp.filePath("protokoll");
    QVERIFY(QDir().mkpath(q + "/scripts") && QDir().mkpath(q + "/share") && QDir().mkpath(bin));
    QVERIFY(QFile::copy(QStringLiteral(KALVO_QUELLEN "/scripts/setup.sh"), q + "/scripts/setup.sh"));
    for (const auto& [name, rumpf] : attrappen)
      QVERIFY(schreiben(bin + '/' + name, QByteArray("#!/bin/bash\n") + rumpf + '\n'));
    if (mit_sudo) QVERIFY(schreiben(bin + "/sudo", "#!/bin/bash\nexport ALS='sudo '\nexec \"$@\"\n"));
    if (umgebung.contains("MIT_CLANG=1")) QVERIFY(schreiben(bin + "/clang++", "#!/bin/bash\n"));
    for (const char* w : werkzeuge) {
      const QString echt = QStandardPaths::findExecutable(QString::fromLatin1(w));
      QVERIFY2(!echt.isEmpty(), w);
      QVERIFY(QFile::link(echt, bin + '/' + w));
    }
    QProcessEnvironment env;
    env.insert("PATH", bin);
    env.insert("PROTOKOLL", protokoll);
    // Splits at the first equals sign: later ones stay in the value, and FAKE_INSTALLIERT= sets
    // the variable to an empty text.
    for (const QString& e : umgebung) env.insert(e.section('=', 0, 0), e.section('=', 1));
    // unless the row says otherwise, the caller owns the sources and the build folder
    if (!env.contains("FAKE_BESITZER")) env.insert("FAKE_BESITZER", env.value("FAKE_UID"));
    if (modus == "run" || env.contains("FAKE_BAU_BESITZER")) {
      QVERIFY(QDir().mkpath(q + "/build"));
      QVERIFY(schreiben(q + "/build/kalvo", "#!/bin/bash\necho \"kalvo in $PWD\" >>\"$PROTOKOLL\"\n"));
    }
    if (!env.contains("FAKE_BAU_BESITZER")) env.insert("FAKE_BAU_BESITZER", env.value("FAKE_UID"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable("bash"), {q + "/scripts/setup.sh", modus});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAll()).replace(q, "Q");
    QCOMPARE(p.exitCode(), ende);

    QFile f(protokoll);
    const QStringList zeilen = f.open(QIODevice::ReadOnly)
                                   ? QString::fromUtf8(f.readAll()).replace(q, "Q").split('\n', Qt::SkipEmptyParts)
                                   : QStringList{};
    QVERIFY2(zeilen.size() == aufrufe.size(), qPrintable(zeilen.join('\n') + "\n---\n" + text));
    for (int i = 0; i < zeilen.size(); ++i) {
      const QRegularExpression muster(QRegularExpression::anchoredPattern(aufrufe[i]));
      QVERIFY2(muster.match(zeilen[i]).hasMatch(), qPrintable(zeilen[i] + "\n  !~ " + aufrufe[i]));
    }
    qsizetype ab = 0;
    for (const QString& a : ausgabe) {
      const auto m = QRegularExpression(a).match(text, ab);
      QVERIFY2(m.hasMatch(), qPrintable(a + "\n---\n" + text));
      // The next search starts behind this match, which enforces the order but allows other text
      // between.
      ab = m.capturedEnd();
    }
  }
};
KALVO_TEST(SetupTest)
#include "setup_test.moc"
