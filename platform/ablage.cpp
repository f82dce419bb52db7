#include "platform/ablage.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>

#include "platform/metadatei.h"

namespace kalvo {

namespace {
// The reason in German, the system's own words after it.
QString grund_von(const QFileDevice& datei, int fehlernummer) {
  QString grund;
  switch (datei.error()) {
    case QFileDevice::PermissionsError: grund = QStringLiteral("Zugriff verweigert"); break;
    case QFileDevice::OpenError: grund = QStringLiteral("Die Datei kann nicht angelegt werden"); break;
    case QFileDevice::ResourceError: grund = QStringLiteral("Kein Platz oder keine Systemmittel mehr frei"); break;
    case QFileDevice::RenameError: grund = QStringLiteral("Die alte Datei kann nicht ersetzt werden"); break;
    default: grund = QStringLiteral("Fehler beim Schreiben"); break;
  }
  QString system = datei.errorString();
  if (fehlernummer != 0 && (system.isEmpty() || system == QLatin1String("Unknown error")))
    system = qt_error_string(fehlernummer);
  return system.isEmpty() ? grund + '.' : grund + QStringLiteral(" (") + system + QStringLiteral(").");
}
}  // namespace

bool datei_schreiben_atomar(const QString& pfad, const QByteArray& daten, QString& fehlertext) {
  auto fehler = [&](const QString& grund) {
    fehlertext =
        QStringLiteral("Die Datei »%1« konnte nicht geschrieben werden: %2").arg(QDir::toNativeSeparators(pfad), grund);
    return false;
  };
  const QFileInfo ziel(pfad);
  if (ziel.exists() && ziel.isDir()) return fehler(QStringLiteral("Es ist ein Ordner."));
  if (ziel.exists() && !ziel.isWritable()) return fehler(QStringLiteral("Die Datei ist schreibgeschützt."));
  const QFileInfo ordner(ziel.absolutePath());
  if (!ordner.exists() || !ordner.isDir()) return fehler(QStringLiteral("Der Ordner existiert nicht."));
  // QSaveFile writes a temporary file beside the target and renames it over the target only
  // after everything was written: a failure leaves the old file as it was.
  QSaveFile datei(pfad);
  datei.setDirectWriteFallback(false);
  errno = 0;
  if (!datei.open(QIODevice::WriteOnly)) return fehler(grund_von(datei, errno));
  if (datei.write(daten) != daten.size() || !datei.flush()) {
    const QString grund = grund_von(datei, errno);
    datei.cancelWriting();
    return fehler(grund);
  }
  if (!datei.commit()) return fehler(grund_von(datei, errno));
  fehlertext.clear();
  return true;
}

namespace {

QClipboard* ablage_oeffnen(QString& fehlertext) {
  QClipboard* ablage = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                    : nullptr;
  if (ablage == nullptr) fehlertext = QStringLiteral("Die Zwischenablage kann nicht geöffnet werden.");
  return ablage;
}

// The presentation rendering into `ziel`, its texts as large as they go without running into each other.
Darstellung folienbild(const Bild& bild, double zoom, double geraet, const Rechteck& ziel) {
  Darstellung d{zoom, geraet};
  d.schrift = Abspieler::schriftzoom(bild, bild.anzahl(), nullptr, ziel, d);
  return d;
}

// Twice the picture's size, at an exact stretch of 2 (the frame 0..w covers w + 1 pixels), hatched at the
// picture's spacing and tagged with twice the metafiles' resolution, so that it pastes at their size.
QImage doppelt(const Bild& bild, double zoom) {
  const int w = std::max(bild.breite(), 1), h = std::max(bild.hoehe(), 1);
  QImage doppelt_gross = rendern(bild, 2 * (w + 1), 2 * (h + 1),
                                 folienbild(bild, zoom, 2.0, Rechteck{0, 0, 2 * (w + 1), 2 * (h + 1)}))
                             .copy(0, 0, 2 * w, 2 * h);
  const int punkte_je_meter = static_cast<int>(std::lround(2 * metadatei_ppi / 0.0254));
  doppelt_gross.setDotsPerMeterX(punkte_je_meter);
  doppelt_gross.setDotsPerMeterY(punkte_je_meter);
  return doppelt_gross;
}

bool uebergeben(QClipboard* ablage, std::unique_ptr<QMimeData> inhalt, QString& fehlertext) {
  ablage->setMimeData(inhalt.release());  // the clipboard takes the data and replaces what it held
  fehlertext.clear();
  return true;
}

}  // namespace

bool in_zwischenablage(const Bild& bild, QString& fehlertext) {
  QClipboard* ablage = ablage_oeffnen(fehlertext);
  if (ablage == nullptr) return false;
  // Owned here until the clipboard takes it: a writer running out of memory must not leak it.
  auto inhalt = std::make_unique<QMimeData>();
  const QByteArray emf = emf_daten(bild);
  inhalt->setData(QStringLiteral("image/emf"), emf);
  inhalt->setData(QStringLiteral("image/x-emf"), emf);
  inhalt->setData(QStringLiteral("image/svg+xml"), svg_daten(bild));
  inhalt->setImageData(doppelt(bild, 1.0));
  return uebergeben(ablage, std::move(inhalt), fehlertext);
}

bool praesentation_in_zwischenablage(const Bild& bild, double zoom, QString& fehlertext) {
  QClipboard* ablage = ablage_oeffnen(fehlertext);
  if (ablage == nullptr) return false;
  auto inhalt = std::make_unique<QMimeData>();
  const Rechteck ziel{0, 0, bild.breite() + 1, bild.hoehe() + 1};
  inhalt->setData(QStringLiteral("image/svg+xml"), svg_daten(bild, folienbild(bild, zoom, 1.0, ziel)));
  inhalt->setImageData(doppelt(bild, zoom));
  return uebergeben(ablage, std::move(inhalt), fehlertext);
}

}  // namespace kalvo
