#include "platform/umgebung.h"

#include <QString>
#include <vector>

namespace kalvo {

namespace {

// Filled during static initialisation (the picture's glyph setting), so a function-local list.
std::vector<QString>& eigene_namen() {
  static std::vector<QString> namen;
  return namen;
}

}  // namespace

void fuer_qt_setzen(const char* name, const QByteArray& wert) {
  if (qEnvironmentVariableIsSet(name)) return;
  qputenv(name, wert);
  eigene_namen().push_back(QString::fromLatin1(name));
}

QProcessEnvironment umgebung_fuer_gestartete() {
  QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
  for (const QString& name : eigene_namen()) umgebung.remove(name);
  return umgebung;
}

}  // namespace kalvo
