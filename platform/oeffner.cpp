#include "platform/oeffner.h"
#include "platform/umgebung.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <vector>

namespace kalvo {

namespace {

// The openers still running when the wait ended. They are meant to outlive the program; held here, they
// stay reachable to its end instead of counting as lost (the list itself is never destroyed for that).
std::vector<QProcess*>& noch_laufend() {
  static auto* liste = new std::vector<QProcess*>;
  return *liste;
}

}  // namespace

bool desktop_oeffnen(const QUrl& ziel, int wartezeit_ms) {
  if (!ziel.isValid() || ziel.isEmpty()) return false;
  const QString oeffner = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (oeffner.isEmpty()) return QDesktopServices::openUrl(ziel);

  // The target is one argument of the program, never part of a command line a shell would read. Local
  // files go as absolute paths, so that none can pass for an option.
  const QString argument = ziel.isLocalFile() ? ziel.toLocalFile() : ziel.toString(QUrl::FullyEncoded);
  // Not owned by anyone while it runs: a QProcess that is destroyed kills its program, and an opener that
  // waits for the browser must outlive the wait and even the program's end.
  auto* prozess = new QProcess;
  prozess->setProgram(oeffner);
  prozess->setArguments({argument});
  prozess->setProcessEnvironment(umgebung_fuer_gestartete());
  prozess->setStandardInputFile(QProcess::nullDevice());
  prozess->setStandardOutputFile(QProcess::nullDevice());
  prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);

  // The window keeps painting during the wait, but takes no input: no second command starts meanwhile.
  QEventLoop warten;
  QTimer frist;
  frist.setSingleShot(true);
  QObject::connect(&frist, &QTimer::timeout, &warten, &QEventLoop::quit);
  QObject::connect(prozess, &QProcess::finished, &warten, &QEventLoop::quit);
  QObject::connect(prozess, &QProcess::errorOccurred, &warten, [&warten](QProcess::ProcessError fehler) {
    if (fehler == QProcess::FailedToStart) warten.quit();
  });
  prozess->start();
  frist.start(wartezeit_ms);
  if (prozess->state() != QProcess::NotRunning) warten.exec(QEventLoop::ExcludeUserInputEvents);

  if (prozess->state() != QProcess::NotRunning) {
    noch_laufend().push_back(prozess);
    QObject::connect(prozess, &QProcess::finished, prozess, [prozess] {
      std::erase(noch_laufend(), prozess);
      prozess->deleteLater();
    });
    return true;
  }
  const bool erfolg = prozess->error() != QProcess::FailedToStart && prozess->exitStatus() == QProcess::NormalExit &&
                      prozess->exitCode() == 0;
  delete prozess;
  return erfolg;
}

}  // namespace kalvo
