// Installing from the build tree: the desktop entry starts the installed copy by its absolute path in
// the folder of its help files, and the desktop entry and the metainfo pass their validators.
#include "testlauf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Ergebnis {
  int code = -1;
  QString text;
};

Ergebnis ausfuehren(const QString& programm, const QStringList& argumente) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programm, argumente);
  if (!p.waitForFinished(120000)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// the value of a key in the desktop entry's main group
QString eintrag(const QString& datei, const QString& schluessel) {
  for (const QString& zeile : datei.split('\n'))
    if (zeile.startsWith(schluessel + '=')) return zeile.mid(schluessel.size() + 1);
  return {};
}

// The program path of an Exec value without arguments: string escapes first, then the quoting rules.
QString exec_pfad(QString wert) {
  wert.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  if (!wert.startsWith('"')) return wert.replace(QStringLiteral("%%"), QStringLiteral("%"));
  QString pfad;
  for (qsizetype i = 1; i < wert.size() && wert[i] != '"'; ++i) {
    if (wert[i] == '\\' && i + 1 < wert.size()) ++i;
    pfad += wert[i];
  }
  return pfad.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

}  // namespace

class InstallationTest : public QObject {
  Q_OBJECT

 private slots:
  void desktop_eintrag_data() {
    QTest::addColumn<QString>("unterordner");
    QTest::newRow("schlichter Pfad") << "prefix";
    QTest::newRow("Leerzeichen, Anführung, Prozent") << "mit Leer \"zeichen\" 100%";
  }
  void desktop_eintrag() {
    QFETCH(QString, unterordner);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString prefix = tmp.filePath(unterordner);
    const Ergebnis inst = ausfuehren(QStringLiteral(KALVO_CMAKE),
                                     {"--install", QStringLiteral(KALVO_BAU), "--prefix", prefix});
    QVERIFY2(inst.code == 0, qPrintable(inst.text));

    const QString pfad = prefix + "/share/applications/kalvo.desktop";
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString datei = QString::fromUtf8(f.readAll());
    // A double-click hands the file over: the program's path, then the field code of one file.
    QString exec = eintrag(datei, "Exec");
    QVERIFY2(exec.endsWith(QStringLiteral(" %f")), qPrintable(exec));
    exec.chop(3);
    const QString programm = exec_pfad(exec);
    QCOMPARE(programm, prefix + "/bin/kalvo");
    QVERIFY(QFileInfo(programm).isExecutable());
    QCOMPARE(eintrag(datei, "Path"), prefix + "/share/kalvo");
    QVERIFY(QFileInfo::exists(prefix + "/share/kalvo/K_HILFE.HTM"));
    QCOMPARE(eintrag(datei, "MimeType"), QStringLiteral("application/x-kalvo-lektion;"));
    QVERIFY(QFileInfo::exists(prefix + "/share/mime/packages/kalvo.xml"));

    const QString pruefer = QStandardPaths::findExecutable("desktop-file-validate");
    if (pruefer.isEmpty()) QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
    const Ergebnis v = ausfuehren(pruefer, {pfad});
    QVERIFY2(v.code == 0 && v.text.trimmed().isEmpty(), qPrintable(v.text));
  }

  // The lesson type as the desktop's MIME database builds it from our definition.
  void dateityp_in_der_mime_datenbank() {
    const QString pruefer = QStandardPaths::findExecutable("update-mime-database");
    if (pruefer.isEmpty()) QSKIP("update-mime-database (shared-mime-info) is not installed");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString mime = tmp.filePath("mime");
    QVERIFY(QDir(mime).mkpath("packages"));
    QVERIFY(QFile::copy(QStringLiteral(KALVO_QUELLEN "/share/mime/packages/kalvo.xml"), mime + "/packages/kalvo.xml"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A database outside the desktop's data folders draws a warning of its own.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_DATA_DIRS"), tmp.path());
    p.setProcessEnvironment(umgebung);
    p.start(pruefer, {mime});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAll());
    // It warns about a definition it cannot read and carries on: any output is a fault.
    QVERIFY2(p.exitCode() == 0 && text.trimmed().isEmpty(), qPrintable(text));
    QFile globs(mime + "/globs2");
    QVERIFY(globs.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(globs.readAll());
    QVERIFY2(inhalt.contains(QStringLiteral(":application/x-kalvo-lektion:*.kalvo")), qPrintable(inhalt));
    QFile typ(mime + "/application/x-kalvo-lektion.xml");
    QVERIFY(typ.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(typ.readAll()).contains(QStringLiteral("Kalvo-Lektion")));
  }

  void metainfo_gueltig() {
    const QString pruefer = QStandardPaths::findExecutable("appstreamcli");
    if (pruefer.isEmpty()) QSKIP("appstreamcli (appstream) is not installed");
    const Ergebnis v = ausfuehren(
        pruefer, {"validate", "--no-net", QStringLiteral(KALVO_QUELLEN "/share/org.example.kalvo.metainfo.xml")});
    // Kalvo has no homepage of its own yet; AppStream 1.0 warns about that, nothing else may be reported.
    QStringList befunde;
    for (const auto& m :
         QRegularExpression(QStringLiteral("^([EW]): \\S+: ([a-z-]+)"), QRegularExpression::MultilineOption)
             .globalMatch(v.text))
      if (m.captured(2) != QStringLiteral("url-homepage-missing")) befunde << m.captured(0);
    QVERIFY2(befunde.isEmpty(), qPrintable(v.text));
    QVERIFY2(v.code == 0 || v.text.contains("url-homepage-missing"), qPrintable(v.text));
  }
};
KALVO_TEST(InstallationTest)
#include "installation_test.moc"
