/*
 * Turns a lesson into key and text entries and builds one back from such entries. Both directions
 * use the same word tables and scale texts, so a word that is written is also a word that is
 * accepted. Reading runs through one Pruefung object that remembers the first fault; from then on
 * its lookups return null and the remaining checks do nothing, which lets lektion_pruefen call
 * them in a row without testing after each. The values collect in a local lesson that reaches the
 * caller only when no fault was recorded.
 */
#include "model/lektion.h"

#include <array>
#include <string_view>

#include "model/eingaberegeln.h"
#include "platform/kern/zahlen.h"

namespace kalvo {

namespace {

// The words of the file for the choices that have no number; their position is the choice's index.
constexpr std::array<const char*, 4> modelle = {"Cobweb", "Marshall", "Walras", "Walras-Prozent"};
// The position is the page index stored in the lesson, so reordering the words would change which
// page an index names.
constexpr std::array<const char*, 5> seiten = {"Parameter", "Dynamik", "Steuern", "Elastizitaeten", "Fixpreis"};
constexpr const char* automatisch = "auto";
constexpr const char* mindestpreis = "Mindestpreis";
constexpr const char* hoechstpreis = "Höchstpreis";

// A value in the message, shortened where a file holds a long one: the message stays readable.
std::string in_anfuehrung(const std::string& text) {
  // Counted in characters, not bytes: "ö" takes two bytes in UTF-8 but uses up one of the 40, and
  // the cut never splits it.
  constexpr std::size_t hoechstens = 40;  // characters
  std::size_t zeichen = 0, ende = 0;
  while (ende < text.size() && zeichen < hoechstens) {
    ++ende;
    // UTF-8 continuation bytes belong to the character before them.
    while (ende < text.size() && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80) ++ende;
    ++zeichen;
  }
  // The ellipsis appears only when bytes are left over, so a text of exactly 40 characters is
  // shown whole.
  return "„" + text.substr(0, ende) + (ende < text.size() ? "…" : "") + "“";
}

// A list item is written as its own text, so item 3 becomes "0.1"; a negative index marks a typed
// number. The index must stay below skalen_anzahl, as nothing checks it here.
std::string skala_text(const Skalenwahl& s) {
  return s.eintrag >= 0 ? skalen_texte[std::size_t(s.eintrag)] : zahl_genau(s.wert);
}

// The comparison is exact, including upper and lower case; -1 means that no word matches.
template <std::size_t N>
int position(const std::array<const char*, N>& woerter, const std::string& text) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == woerter[i]) return int(i);
  return -1;
}

template <std::size_t N>
std::string aufzaehlung(const std::array<const char*, N>& woerter) {
  std::string t;
  for (std::size_t i = 0; i < N; ++i) t += (i == 0 ? "" : ", ") + std::string(woerter[i]);
  return t;
}

// Reads the entries in the order of the format and stops at the first fault.
class Pruefung {
 public:
  explicit Pruefung(const Lektionseintraege& e) : eintraege_(e) {}

  const std::optional<Lektionsfehler>& fehler() const { return fehler_; }

  // The text of a key, or none after a fault (this one or an earlier).
  const std::string* text(const char* schluessel) {
    // Keeps the first fault: a key missing later can neither replace it nor be looked up.
    if (fehler_) return nullptr;
    const auto it = eintraege_.find(schluessel);
    if (it == eintraege_.end()) {
      fehler_ = Lektionsfehler{schluessel, "der Eintrag fehlt"};
      return nullptr;
    }
    return &it->second;
  }

  void melden(const char* schluessel, std::string grund) {
    if (!fehler_) fehler_ = Lektionsfehler{schluessel, std::move(grund)};
  }

  // A number under the rule of its box.
  void zahl(const char* schluessel, const Wertebereich& bereich, extended& ziel) {
    const std::string* t = text(schluessel);
    if (t == nullptr) return;
    extended wert = 0;
    // wert_regel overwrites its target even when it refuses the text, so it gets a local variable
    // and the lesson's field changes only on success.
    switch (wert_regel(*t, bereich, wert)) {
      case wert_gueltig: ziel = wert; break;
      case ausserhalb: melden(schluessel, bereich.meldung); break;
      default: melden(schluessel, in_anfuehrung(*t) + " ist keine Zahl"); break;
    }
  }

  // A number as a box without a range takes it (alpha, the elasticity quantity).
  void zahl(const char* schluessel, extended& ziel) {
    const std::string* t = text(schluessel);
    if (t == nullptr) return;
    extended wert = 0;
    if (zahl_lesen(*t, wert))
      ziel = wert;
    else
      melden(schluessel, in_anfuehrung(*t) + " ist keine Zahl");
  }

  // "auto" or a number under the rule of its box.
  void auto_oder_zahl(const char* schluessel, const Wertebereich& bereich, std::optional<extended>& ziel) {
    const std::string* t = text(schluessel);
    if (t == nullptr) return;
    if (*t == automatisch) {
      ziel.reset();
      return;
    }
    // No fault can be recorded yet, since text() returned an entry; a fault after the next call
    // therefore means that this number was refused, and the field keeps its old value.
    extended wert = 0;
    zahl(schluessel, bereich, wert);
    if (!fehler_) ziel = wert;
  }

  void skala(const char* schluessel, Skalenwahl& ziel) {
    const std::string* t = text(schluessel);
    if (t == nullptr) return;
    // The list is searched before the text is parsed as a number: "0.1" selects item 3, while
    // "0.10" matches no item and goes on to the number parser.
    for (int i = 0; i < skalen_anzahl; ++i)
      if (*t == skalen_texte[std::size_t(i)]) {
        ziel = Skalenwahl{i, 0};
        return;
      }
    // A typed scale takes any number, as its box does.
    extended wert = 0;
    if (zahl_lesen(*t, wert))
      ziel = Skalenwahl{-1, wert};
    else
      melden(schluessel, in_anfuehrung(*t) + " ist weder eine Zahl noch eine Skala der Liste (auto, 0.01 … 1000)");
  }

  template <std::size_t N>
  void wort(const char* schluessel, const std::array<const char*, N>& woerter, const char* was, int& ziel) {
    const std::string* t = text(schluessel);
    if (t == nullptr) return;
    const int i = position(woerter, *t);
    if (i < 0)
      melden(schluessel,
             std::string(was) + " " + in_anfuehrung(*t) + " ist unbekannt (erlaubt: " + aufzaehlung(woerter) + ")");
    else
      ziel = i;
  }

  void wahl(const char* schluessel, const char* ja, const char* nein, bool& ziel) {
    int i = 0;
    // With the "no" word at position 0 and the "yes" word at 1, the position found is the truth
    // value: for Gitternetz, "aus" gives 0 and "ein" gives 1.
    wort(schluessel, std::array<const char*, 2>{nein, ja}, "der Wert", i);
    // After a fault i is still 0, which would otherwise be stored as a genuine "no".
    if (!fehler_) ziel = i == 1;
  }

 private:
  // Only a reference, so the entries must outlive this object.
  const Lektionseintraege& eintraege_;
  std::optional<Lektionsfehler> fehler_;
};

void version_pruefen(Pruefung& p) {
  const std::string* t = p.text("Version");
  if (t == nullptr) return;
  int version = 0;
  // At most nine digits keep std::stoi within a 32-bit int: 999999999 fits, while ten digits could
  // overflow and throw. Signs and spaces fail the digit test, and "0" passes it but is refused
  // below as less than 1.
  bool ziffern = !t->empty() && t->size() <= 9;
  for (const char z : *t) ziffern = ziffern && z >= '0' && z <= '9';
  if (ziffern) version = std::stoi(*t);
  if (!ziffern || version < 1)
    p.melden("Version", in_anfuehrung(*t) + " ist keine Formatversion");
  else if (version > lektion_formatversion)
    p.melden("Version", "die Datei hat die Formatversion " + *t + ", dieses Programm liest nur Version " +
                            std::to_string(lektion_formatversion) +
                            " (sie stammt aus einer neueren Version von Kalvo)");
}

}  // namespace

// Blanks the title and page in two copies and compares the rest with the defaulted operator, so a
// field added to Lektion counts here without further work.
bool gleiche_werte(const Lektion& x, const Lektion& y) {
  Lektion x2 = x, y2 = y;
  x2.titel = y2.titel = {};
  x2.seite = y2.seite = 0;
  return x2 == y2;
}

Lektionseintraege lektion_eintraege(const Lektion& l) {
  const auto auto_oder = [](const std::optional<extended>& w) { return w ? zahl_genau(*w) : std::string(automatisch); };
  Lektionseintraege e;
  e["Version"] = std::to_string(lektion_formatversion);
  e["Titel"] = l.titel;
  e["a"] = zahl_genau(l.a);
  e["b"] = zahl_genau(l.b);
  e["c"] = zahl_genau(l.c);
  e["d"] = zahl_genau(l.d);
  e["Preisachse"] = skala_text(l.preisachse);
  e["Mengenachse"] = skala_text(l.mengenachse);
  e["Gitternetz"] = l.gitter ? "ein" : "aus";
  // The index goes straight into the table, so modell must lie in 0 to 3; seite below likewise in
  // 0 to 4.
  e["Modell"] = modelle[std::size_t(l.modell)];
  e["alpha"] = zahl_genau(l.alpha);
  e["Startpreis"] = auto_oder(l.startpreis);
  e["Steuersatz"] = auto_oder(l.steuersatz);
  e["Steuer_auf"] = l.angebotssteuer ? "Angebot" : "Nachfrage";
  e["Elastizitaet_Funktion"] = l.elast_angebot ? "Angebot" : "Nachfrage";
  e["Elastizitaet_Menge"] = zahl_genau(l.elast_menge);
  // With either of the two words the number in fixpreis is not written, so it reads back as 0.
  e["Fixpreis"] = l.fixpreisart == Fixpreisart::mindestpreis   ? mindestpreis
                  : l.fixpreisart == Fixpreisart::hoechstpreis ? hoechstpreis
                                                               : zahl_genau(l.fixpreis);
  e["Seite"] = seiten[std::size_t(l.seite)];
  return e;
}

std::optional<Lektionsfehler> lektion_pruefen(const Lektionseintraege& eintraege, Lektion& ergebnis) {
  Pruefung p(eintraege);
  Lektion l;
  // The version comes first so that a file of a newer format is refused for that reason and not
  // for some entry this program cannot read. The order of the calls below decides which of several
  // faults is reported.
  version_pruefen(p);
  if (const std::string* t = p.text("Titel")) l.titel = *t;
  p.zahl("a", bereich::a, l.a);
  p.zahl("b", bereich::b, l.b);
  p.zahl("c", bereich::c, l.c);
  p.zahl("d", bereich::d, l.d);
  p.skala("Preisachse", l.preisachse);
  p.skala("Mengenachse", l.mengenachse);
  p.wahl("Gitternetz", "ein", "aus", l.gitter);
  p.wort("Modell", modelle, "das Modell", l.modell);
  p.zahl("alpha", l.alpha);
  p.auto_oder_zahl("Startpreis", bereich::startpreis, l.startpreis);
  p.auto_oder_zahl("Steuersatz", bereich::steuersatz, l.steuersatz);
  p.wahl("Steuer_auf", "Angebot", "Nachfrage", l.angebotssteuer);
  p.wahl("Elastizitaet_Funktion", "Angebot", "Nachfrage", l.elast_angebot);
  p.zahl("Elastizitaet_Menge", l.elast_menge);
  if (const std::string* t = p.text("Fixpreis")) {
    if (*t == mindestpreis) {
      l.fixpreisart = Fixpreisart::mindestpreis;
    } else if (*t == hoechstpreis) {
      l.fixpreisart = Fixpreisart::hoechstpreis;
    } else {
      // Set before the number is checked, which does no harm: if the number is refused, the whole
      // local lesson is dropped.
      l.fixpreisart = Fixpreisart::eingegeben;
      p.zahl("Fixpreis", bereich::fixpreis, l.fixpreis);
    }
  }
  p.wort("Seite", seiten, "die Seite", l.seite);
  if (p.fehler()) return p.fehler();
  ergebnis = l;
  return std::nullopt;
}

}  // namespace kalvo
