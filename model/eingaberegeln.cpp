/*
 * Parses a typed number by the strict grammar and then tests it against two inclusive bounds,
 * returning a code.
 */
#include "model/eingaberegeln.h"

#include "platform/kern/zahlen.h"

namespace kalvo {

int wert_regel(std::string_view text, extended untergrenze, extended obergrenze, extended& ziel) {
  if (!zahl_lesen(text, ziel)) return keine_zahl;
  int fehler = wert_gueltig;
  if (ziel < untergrenze) fehler = ausserhalb;
  if (ziel > obergrenze) fehler = ausserhalb;
  return fehler;
}

}  // namespace kalvo
