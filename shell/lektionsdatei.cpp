/*
 * Turns lesson files into checked Lektion values and back. Reading goes from path to bytes to
 * decoded text to JSON to a map of text entries, which lektion_pruefen turns into the lesson; the
 * first failing step ends it with a message and no lesson. Writing takes the entries of
 * lektion_eintraege through JSON to an atomic file write. No state is kept between calls.
 */
#include "shell/lektionsdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include "platform/ablage.h"

namespace kalvo {

namespace {

// `grund` comes without its full stop, which is added here. An empty `schluessel` means the fault
// concerns the whole file, so the entry line is left out.
QString meldung_fuer(const QString& name, const QString& schluessel, const QString& grund) {
  QString text = QStringLiteral("Die Lektion „%1“ wurde nicht geöffnet.\n").arg(QDir::toNativeSeparators(name));
  // A key comes from the file and can be very long: one of 41 characters is shown as its first 40
  // and an ellipsis.
  if (!schluessel.isEmpty())
    text +=
        QStringLiteral("Eintrag „%1“: ").arg(schluessel.size() > 40 ? schluessel.left(40) + QChar(0x2026) : schluessel);
  return text + grund + QLatin1Char('.');
}

}  // namespace

// `meldung` is written only on refusal.
std::optional<Lektion> lektion_aus_daten(const QByteArray& roh, const QString& name, QString& meldung) {
  const auto abgelehnt = [&](const QString& schluessel, const QString& grund) {
    meldung = meldung_fuer(name, schluessel, grund);
    return std::nullopt;
  };
  // Exactly 65536 bytes still pass; 65537, the most lektion_lesen hands over, are refused.
  if (roh.size() > lektion_hoechstgroesse)
    return abgelehnt(
        {},
        QStringLiteral("Die Datei ist größer als %1 KiB, zu groß für eine Lektion").arg(lektion_hoechstgroesse / 1024));
  // A zero byte is valid UTF-8, so the decoder below would not report it.
  if (roh.contains('\0')) return abgelehnt({}, QStringLiteral("Die Datei ist keine Textdatei"));
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(roh);
  if (utf8.hasError()) return abgelehnt({}, QStringLiteral("Die Datei ist nicht in UTF-8 geschrieben"));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

  QJsonParseError fehler{};
  const QJsonDocument dokument = QJsonDocument::fromJson(text.toUtf8(), &fehler);
  if (fehler.error != QJsonParseError::NoError)
    return abgelehnt(
        {}, QStringLiteral("Kein gültiges JSON (%1 bei Zeichen %2)").arg(fehler.errorString()).arg(fehler.offset));
  if (!dokument.isObject()) return abgelehnt({}, QStringLiteral("Die Datei enthält kein JSON-Objekt"));

  Lektionseintraege eintraege;
  const QJsonObject objekt = dokument.object();
  for (auto it = objekt.begin(); it != objekt.end(); ++it) {
    // A bare JSON number would pass through a double and lose the extended value's last bits.
    if (!it.value().isString())
      return abgelehnt(it.key(), QStringLiteral("Ein Text in Anführungszeichen wird erwartet"));
    eintraege[it.key().toStdString()] = it.value().toString().toStdString();
  }
  Lektion l;
  // `l` leaves this function only when lektion_pruefen reports no fault.
  if (const auto f = lektion_pruefen(eintraege, l))
    return abgelehnt(QString::fromStdString(f->schluessel), QString::fromStdString(f->grund));
  return l;
}

std::optional<Lektion> lektion_lesen(const QString& pfad, QString& meldung) {
  if (QFileInfo(pfad).isDir()) {
    meldung = meldung_fuer(pfad, {}, QStringLiteral("Das ist ein Ordner, keine Datei"));
    return std::nullopt;
  }
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) {
    meldung = meldung_fuer(pfad, {},
                           QStringLiteral("Die Datei kann nicht gelesen werden (%1)").arg(datei.errorString()));
    return std::nullopt;
  }
  // One byte beyond the limit tells a file that is too big, without reading all of it.
  return lektion_aus_daten(datei.read(lektion_hoechstgroesse + 1), pfad, meldung);
}

// QJsonObject keeps its keys sorted, so the order in the file does not follow lektion_eintraege.
QByteArray lektion_daten(const Lektion& l) {
  QJsonObject objekt;
  for (const auto& [schluessel, wert] : lektion_eintraege(l))
    objekt.insert(QString::fromStdString(schluessel), QString::fromStdString(wert));
  return QJsonDocument(objekt).toJson(QJsonDocument::Indented);
}

bool lektion_schreiben(const QString& pfad, const Lektion& l, QString& fehlertext) {
  return datei_schreiben_atomar(pfad, lektion_daten(l), fehlertext);
}

}  // namespace kalvo
