#include "shell/ausfuehren.h"

#include "platform/dialoge.h"

#include <QDir>
#include <QFileInfo>

namespace kalvo {

int datei_ausfuehren(const QString& datei, const QString& /*parameter*/, const QString& verzeichnis, int /*anzeigen*/) {
  if (datei.trimmed().isEmpty()) return ausfuehren_nicht_gefunden;
  if (ist_adresse(datei)) return dialoge().oeffnen(datei.trimmed()) ? ausfuehren_erfolg : ausfuehren_keine_zuordnung;
  // A missing file is found out here: the desktop would otherwise report it only as "not started",
  // or not at all.
  const QDir basis = verzeichnis.isEmpty() ? QDir::current() : QDir(verzeichnis);
  const QFileInfo info(basis.absoluteFilePath(datei));
  if (!info.isFile()) return ausfuehren_nicht_gefunden;
  return dialoge().oeffnen(info.absoluteFilePath()) ? ausfuehren_erfolg : ausfuehren_keine_zuordnung;
}

}  // namespace kalvo
