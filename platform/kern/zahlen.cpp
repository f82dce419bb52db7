#include "platform/kern/zahlen.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace kalvo {

namespace {

constexpr int genauigkeit = 10;  // significant digits of the display

// Exact decimal digits of |v| (no rounding at all): `ziffern` without sign or point, the point after
// `punkt` digits. to_chars ignores the locale, and with enough fraction digits a binary value has a
// finite, exact decimal expansion, so every rounding decision below is made on the true value.
void exakte_ziffern(extended v, std::string& ziffern, int& punkt) {
  int exponent = 0;
  std::frexp(v, &exponent);
  // v = m * 2^(exponent - 64) with an integer mantissa m: that many binary places need as many decimals.
  const int nachkomma = exponent >= 64 ? 0 : 64 - exponent;
  // Room for the at most 4933 integer digits of the largest extended value, the point and the decimals.
  std::vector<char> puffer(static_cast<std::size_t>(nachkomma) + 5000);
  const char* ende =
      std::to_chars(puffer.data(), puffer.data() + puffer.size(), v, std::chars_format::fixed, nachkomma).ptr;
  ziffern.clear();
  punkt = -1;
  for (const char* z = puffer.data(); z != ende; ++z) {
    if (*z >= '0' && *z <= '9')
      ziffern.push_back(*z);
    else if (punkt < 0)
      punkt = static_cast<int>(ziffern.size());
  }
  if (punkt < 0) punkt = static_cast<int>(ziffern.size());
}

}  // namespace

std::string zahl_text(extended wert, int stellen) {
  if (stellen < 0) stellen = 0;
  if (std::isnan(wert)) return "NAN";
  if (std::isinf(wert)) return wert < 0 ? "-INF" : "INF";

  std::string z;
  int punkt = 0;
  exakte_ziffern(std::fabs(wert), z, punkt);

  // Keep the digits down to `stellen` decimals, but no more than 10 significant ones; round once there,
  // halves away from zero.
  std::size_t erste = z.find_first_not_of('0');
  long letzte = static_cast<long>(punkt) - 1 + stellen;
  if (erste != std::string::npos) letzte = std::min<long>(letzte, static_cast<long>(erste) + genauigkeit - 1);
  if (static_cast<long>(z.size()) <= letzte) z.append(static_cast<std::size_t>(letzte + 1) - z.size(), '0');
  const bool aufrunden = letzte + 1 < static_cast<long>(z.size()) && z[static_cast<std::size_t>(letzte + 1)] >= '5';
  if (letzte + 1 < static_cast<long>(z.size())) z.resize(static_cast<std::size_t>(letzte + 1));
  if (aufrunden) {
    long i = letzte;
    while (i >= 0 && z[static_cast<std::size_t>(i)] == '9') z[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++z[static_cast<std::size_t>(i)];
    } else {
      z.insert(z.begin(), '1');
      ++punkt;
    }
  }
  // Digits between the last kept one and the point are zeros of the integer part.
  if (static_cast<long>(z.size()) < punkt) z.append(static_cast<std::size_t>(punkt) - z.size(), '0');

  std::string ganz = z.substr(0, static_cast<std::size_t>(punkt));
  std::string bruch = z.substr(static_cast<std::size_t>(punkt));
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size()));
  bruch.resize(static_cast<std::size_t>(stellen), '0');
  const bool null = ganz.empty() && bruch.find_first_not_of('0') == std::string::npos;

  std::string text = (wert < 0 && !null) ? "-" : "";
  if (ganz.size() > static_cast<std::size_t>(genauigkeit)) {
    // Too many integer digits for fixed notation: exponent form without padding zeros.
    std::string mantisse = ganz.substr(0, genauigkeit);
    mantisse.erase(mantisse.find_last_not_of('0') + 1);
    text += mantisse[0];
    if (mantisse.size() > 1) text += '.' + mantisse.substr(1);
    text += 'E' + std::to_string(ganz.size() - 1);
    return text;
  }
  text += ganz.empty() ? "0" : ganz;
  if (stellen > 0) text += '.' + bruch;
  return text;
}

namespace {

locale_t c_gebietsschema() {
  static const locale_t l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return l;
}

bool ziffer(char z) { return z >= '0' && z <= '9'; }

}  // namespace

bool zahl_lesen(std::string_view text, extended& wert) {
  wert = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t anfang = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t ziffern = 0;
  while (i < text.size() && ziffer(text[i])) ++i, ++ziffern;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && ziffer(text[i])) ++i, ++ziffern;
  }
  if (ziffern == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exp_ziffern = 0;
    while (i < text.size() && ziffer(text[i])) ++i, ++exp_ziffern;
    if (exp_ziffern == 0) return false;
  }
  if (i != text.size()) return false;

  // The grammar is checked; strtold in the "C" locale now rounds the text correctly to extended.
  const std::string zahl(text.substr(anfang));
  errno = 0;
  char* ende = nullptr;
  const extended v = strtold_l(zahl.c_str(), &ende, c_gebietsschema());
  if (ende != zahl.c_str() + zahl.size()) return false;
  if (std::isinf(v) || std::isnan(v)) return false;
  // ERANGE with a finite result is an underflow: the (possibly denormal or zero) value stands.
  wert = v;
  return true;
}

std::string zahl_genau(extended wert) {
  // to_chars ignores the locale, and its shortest form is the shortest text that a correctly rounding
  // reader (strtold, as in zahl_lesen) turns back into the same extended value.
  char puffer[64];
  const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return std::string(puffer, ergebnis.ptr);
}

}  // namespace kalvo
