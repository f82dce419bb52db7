#pragma once
// Exercises: a generated market with friendly numbers and a set of quantities to compute, its worked
// solution in textbook order, and the checker of typed answers. A task is fixed by its number alone: the
// generator is std::mt19937 seeded with the number, drawn through our own mapping to ranges (the standard
// distributions differ between libraries), so one number gives the same task on every machine.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/anpassung.h"
#include "model/defs.h"

namespace kalvo {

enum class Thema { gleichgewicht, renten, steuer, elastizitaet, fixpreis, anpassung };
enum class Stufe { grundlagen, fortgeschritten, pruefung };
inline constexpr int themen_anzahl = 6;
inline constexpr int stufen_anzahl = 3;
// Task numbers a user may type: 1 to this.
inline constexpr std::uint32_t groesste_aufgabennummer = 99999999;

std::string thema_name(Thema thema);  // "Gleichgewicht", ...
std::string stufe_name(Stufe stufe);  // "Grundlagen", "Fortgeschritten", "Prüfung"

// The number carries topic and level in its lowest digits' remainder, the rest picks the market.
std::uint32_t aufgabennummer(Thema thema, Stufe stufe, std::uint32_t lauf);
Thema thema_von(std::uint32_t nummer);
Stufe stufe_von(std::uint32_t nummer);

// One quantity of the worked solution: what it is, its formula, the formula with the task's numbers put in,
// and the result as the model computes it.
struct Loesungsschritt {
  std::string name;        // also the accessible name of its answer box
  std::string formel;      // "x* = (c - a) / (b - d)"
  std::string eingesetzt;  // "(10.00 - 1.0000) / (2.000 - (-1.0000))"
  extended wert = 0;
  int stellen = 0;       // decimals of the display
  std::string einheit;   // "%" for the incidence, else empty
  std::string hinweis;   // for a wrong answer: the formula to use, never the number
  bool gefragt = false;  // the student computes it (an answer box); else it is a step on the way
};

struct Aufgabe {
  std::uint32_t nummer = 0;
  Thema thema = Thema::gleichgewicht;
  Stufe stufe = Stufe::grundlagen;
  extended a = 0, b = 0, c = 0, d = 0;
  extended x_max = 0, p_max = 0;  // the automatic axes of the market
  bool mit_steuer = false, angebotssteuer = false;
  extended steuersatz = 0;
  bool mit_fixpreis = false, mindestpreis = false;
  extended fixpreis = 0;
  bool mit_elastizitaet = false, elast_nachfrage = false;
  extended elast_menge = 0;
  bool mit_anpassung = false;
  Anpassungsmodell modell = Anpassungsmodell::cobweb;
  extended alpha = 0, startpreis = 0, startmenge = 0;
  std::vector<Schritt> perioden;         // the adjustment's periods as the model's rules give them
  std::vector<std::string> angaben;      // what the task gives beyond the market, one sentence each
  std::vector<Loesungsschritt> loesung;  // textbook order
};

// Throws nothing for any number: markets that do not fit are drawn again from the same generator.
Aufgabe aufgabe_erzeugen(std::uint32_t nummer);

// The display rule of the program for one value with its decimals.
std::string anzeige(extended wert, int stellen);
std::string anzeige(extended wert);  // nachkommastellen decimals

enum class Bewertung { leer, keine_zahl, richtig, falsch };

// One unit of the last displayed decimal: a hand computation rounded to the displayed decimals (also with
// rounded steps in between) stays inside it.
extended toleranz(const Loesungsschritt& schritt);
// Accepts "." and "," as the decimal separator, blanks around the number and, for a percentage, a "%".
Bewertung antwort_pruefen(const Loesungsschritt& schritt, std::string_view antwort);

}  // namespace kalvo
