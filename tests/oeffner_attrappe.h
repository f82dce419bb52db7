#pragma once
// A fake xdg-open in front of PATH for as long as the object lives: it notes its arguments, one a line,
// in `aufruf()` and then does what the test wrote for it ("exit 3", "exec sleep 5").
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class OeffnerAttrappe {
 public:
  OeffnerAttrappe() : alter_pfad_(qgetenv("PATH")) {
    QDir(ordner_.path()).mkpath(QStringLiteral("bin"));
    qputenv("PATH", QFile::encodeName(ordner_.filePath(QStringLiteral("bin"))) + ':' + alter_pfad_);
  }
  ~OeffnerAttrappe() { qputenv("PATH", alter_pfad_); }
  OeffnerAttrappe(const OeffnerAttrappe&) = delete;
  OeffnerAttrappe& operator=(const OeffnerAttrappe&) = delete;

  bool verhalten(const QByteArray& rest) {
    QFile::remove(ordner_.filePath(QStringLiteral("bin/aufruf")));
    QFile skript(ordner_.filePath(QStringLiteral("bin/xdg-open")));
    if (!ordner_.isValid() || !skript.open(QIODevice::WriteOnly)) return false;
    skript.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/aufruf\"\n" + rest + "\n");
    skript.close();
    return skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString aufruf() const {
    QFile f(ordner_.filePath(QStringLiteral("bin/aufruf")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
  }
  QString ordner() const { return ordner_.path(); }

 private:
  QTemporaryDir ordner_;
  QByteArray alter_pfad_;
};
