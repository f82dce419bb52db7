#include "platform/ereignis.h"

#include "platform/dialoge.h"

#include <QString>
#include <exception>

namespace kalvo::ereignis_intern {

void ausnahme_melden() noexcept {
  try {
    QString text;
    try {
      throw;
    } catch (const std::exception& e) {  // Gleitkommafehler among them
      text = QString::fromUtf8(e.what()) + QLatin1Char('.');
    } catch (...) {
      text = QStringLiteral("Unbekannter Fehler.");
    }
    dialoge().stopmeldung(text);
  } catch (...) {
    // Reporting itself failed (out of memory, a faulty dialog): the event loop must still go on.
  }
}

}  // namespace kalvo::ereignis_intern
