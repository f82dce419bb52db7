/*
 * Builds practice tasks with their worked solutions from a single number and marks typed answers.
 * The number encodes topic and level and also seeds the generator, so that the draws can be
 * repeated. aufgabe_erzeugen() draws a market, writes it to the global variables, adds the tax,
 * fixed price, quantity or start price the topic asks for, and repeats until the figures fit the
 * axes; only then does Bau write the solution steps. Helpers such as handelsmenge() get no market
 * as an argument, so the globals must be set before they are called. antwort_pruefen() needs
 * nothing but a finished step.
 */
#include "model/aufgaben.h"

#include <cmath>
#include <random>

#include "model/oekonom.h"
#include "model/zustand.h"
#include "platform/kern/zahlen.h"

namespace kalvo {

using namespace std::string_literals;

namespace {

// Uniform in [0, n) from the raw 32-bit outputs by rejection; std::uniform_int_distribution would give
// other numbers on another standard library.
std::uint32_t zufall(std::mt19937& g, std::uint32_t n) {
  const std::uint64_t bereich = std::uint64_t{1} << 32;
  // The largest multiple of n within the range; draws from there up are repeated, as they would
  // favour small remainders. For n = 6 it is 4294967292, so the top 4 of the 2^32 values are
  // dropped. The range needs 64 bits, and n must not be 0.
  const std::uint64_t grenze = bereich - bereich % n;
  std::uint64_t r;
  do r = g();
  while (r >= grenze);
  return static_cast<std::uint32_t>(r % n);
}

// A multiple of 0.5 from `von` to `bis`, both multiples of 0.5; none when the range is empty.
bool halbe(std::mt19937& g, extended von, extended bis, extended& wert) {
  // An empty range leaves `wert` untouched and takes no number from the generator.
  if (bis < von) return false;
  // Both ends can be drawn: from 0.5 to 3 there are 2.5 * 2 + 1 = 6 values, so zufall() gives 0 to
  // 5 and the result runs from 0.5 to 3.
  wert = von + 0.5L * zufall(g, static_cast<std::uint32_t>(std::lround((bis - von) * 2)) + 1);
  return true;
}

bool zufall_ja(std::mt19937& g) { return zufall(g, 2) == 1; }

// A number inside a formula: negative ones in brackets, so that "- (-2)" reads as a textbook writes it.
std::string z(extended wert) {
  const std::string t = anzeige(wert);
  // The text is tested as well as the value: a tiny negative number that is displayed without a
  // minus sign gets no brackets.
  return wert < 0 && t.front() == '-' ? "("s + t + ")" : t;
}

// Points on the axes and on the upper limits still count as inside. x_max and p_max must already
// belong to the market at hand.
bool im_bild(extended x, extended p) { return x >= 0 && p >= 0 && x <= x_max && p <= p_max; }

// Appends solution steps to one task, in the order its methods are called. Each step holds the
// formula, the same formula with numbers, and the value, which is computed separately and not read
// from the text: a changed formula needs all three changed. gleichgewicht() has to run before
// renten(), steuer() and fixpreis_folgen(), which read gg_menge and gg_preis.
class Bau {
 public:
  explicit Bau(Aufgabe& aufgabe) : a_(aufgabe) {}

  // The returned reference points into the vector `loesung`, so it holds only until the next step
  // is appended; use it at once to adjust the step.
  Loesungsschritt& schritt(std::string name, std::string formel, std::string eingesetzt, extended wert, bool gefragt,
                           std::string hinweis) {
    Loesungsschritt s;
    s.name = std::move(name);
    s.formel = std::move(formel);
    s.eingesetzt = std::move(eingesetzt);
    s.wert = wert;
    // The number of decimals does more than format the value: toleranz() derives from it how far
    // an answer may be off.
    s.stellen = nachkommastellen(wert);
    s.gefragt = gefragt;
    s.hinweis = std::move(hinweis);
    a_.loesung.push_back(std::move(s));
    return a_.loesung.back();
  }

  // Adds both equilibrium steps and then stores the results in the globals for the methods that
  // follow. With a = 1, b = 1, c = 7, d = -1 it gives x* = (7 - 1) / (1 + 1) = 3 and p* = 1 + 1 *
  // 3 = 4; the examples below use this market.
  void gleichgewicht(bool gefragt) {
    const extended x = gg_menge_aus(a, b, c, d);
    schritt("Gleichgewichtsmenge x*", "x* = (c - a) / (b - d)",
            "("s + z(c) + " - "s + z(a) + ") / ("s + z(b) + " - "s + z(d) + ")", x, gefragt,
            "Setzen Sie Angebot und Nachfrage gleich: a + b x = c + d x, also x* = (c - a) / (b - d).");
    schritt("Gleichgewichtspreis p*", "p* = a + b · x*", z(a) + " + "s + z(b) + " · "s + z(x), gg_preis_aus(a, b, c, d),
            gefragt, "Setzen Sie x* in die Angebotsfunktion ein: p* = a + b · x*.");
    gg_menge = x;
    gg_preis = gg_preis_aus(a, b, c, d);
  }

  // The corner points are not used here; the two area calls stand first because the steps read
  // konsumentenrente and produzentenrente afterwards. In the example KR = (7 - 4) * 3 / 2 = 4.5
  // and PR = (4 - 1) * 3 / 2 = 4.5. `gefragt` governs these two steps, while the total is asked
  // whenever it is shown.
  void renten(bool gefragt, bool gesamt) {
    Punkt p1, p2, p3;
    konsumentenrente_flaeche(p1, p2, p3);
    produzentenrente_flaeche(p1, p2, p3);
    schritt("Konsumentenrente", "KR = (c - p*) · x* / 2",
            "("s + z(c) + " - "s + z(gg_preis) + ") · "s + z(gg_menge) + " / 2", konsumentenrente, gefragt,
            "Die Konsumentenrente ist das Dreieck zwischen Nachfragekurve und Gleichgewichtspreis: "
            "KR = (c - p*) · x* / 2.");
    schritt("Produzentenrente", "PR = (p* - a) · x* / 2",
            "("s + z(gg_preis) + " - "s + z(a) + ") · "s + z(gg_menge) + " / 2", produzentenrente, gefragt,
            "Die Produzentenrente ist das Dreieck zwischen Gleichgewichtspreis und Angebotskurve: "
            "PR = (p* - a) · x* / 2.");
    if (gesamt)
      schritt("Gesamtrente", "W = KR + PR", z(konsumentenrente) + " + "s + z(produzentenrente),
              plus(konsumentenrente, produzentenrente), true,
              "Die Gesamtrente ist die Summe aus Konsumenten- und Produzentenrente: W = KR + PR.");
  }

  // The tax results in the order the Steuern page computes them. Each group is asked (1), shown as a step
  // on the way (0) or left out (-1).
  void steuer(int mengen_und_preise, int verlust_und_inzidenz, int renten_mit_steuer) {
    const extended t = steuersatz;
    const bool an = angebotssteuer;
    // A tax on supply raises the intercept a, and the new intersection gives the buyers' price; a
    // tax on demand lowers c, and the intersection gives the sellers' price. With t = 2 the first
    // case yields quantity (7 - 3) / 2 = 2 and price 5, the second quantity (5 - 1) / 2 = 2 and
    // price 3.
    if (an) {
      steuer_preis = gg_preis_aus(plus(a, t), b, c, d);
      steuer_menge = gg_menge_aus(plus(a, t), b, c, d);
    } else {
      steuer_preis = gg_preis_aus(a, b, minus(c, t), d);
      steuer_menge = gg_menge_aus(a, b, minus(c, t), d);
    }
    const extended xt = steuer_menge;
    // steuer_preis means a different side in each case, so t is added or taken off to get the
    // other one: in the example p_K = 5 and p_V = 3 whichever side is taxed.
    const extended pk = an ? steuer_preis : plus(steuer_preis, t);
    const extended pv = an ? minus(steuer_preis, t) : steuer_preis;
    if (an)
      schritt("Menge mit Steuer x_t", "x_t = (c - (a + t)) / (b - d)",
              "("s + z(c) + " - ("s + z(a) + " + "s + z(t) + ")) / ("s + z(b) + " - "s + z(d) + ")", xt,
              mengen_und_preise > 0,
              "Die Steuer verschiebt die Angebotskurve um t nach oben: x_t = (c - (a + t)) / (b - d).");
    else
      schritt("Menge mit Steuer x_t", "x_t = ((c - t) - a) / (b - d)",
              "(("s + z(c) + " - "s + z(t) + ") - "s + z(a) + ") / ("s + z(b) + " - "s + z(d) + ")", xt,
              mengen_und_preise > 0,
              "Die Steuer verschiebt die Nachfragekurve um t nach unten: x_t = ((c - t) - a) / (b - d).");
    const std::string hinweis_pk = "Der Preis der Käufer liegt auf der Nachfragekurve: p_K = c + d · x_t.";
    const std::string hinweis_pv = "Der Preis der Verkäufer liegt auf der Angebotskurve: p_V = a + b · x_t.";
    // The price that comes straight from the intersection is shown first, because the other step
    // is worked out from it by adding or subtracting t.
    if (an) {
      schritt("Preis der Käufer p_K", "p_K = (a + t) + b · x_t",
              "("s + z(a) + " + "s + z(t) + ") + "s + z(b) + " · "s + z(xt), pk, mengen_und_preise > 0, hinweis_pk);
      schritt("Preis der Verkäufer p_V", "p_V = p_K - t", z(pk) + " - "s + z(t), pv, mengen_und_preise > 0, hinweis_pv);
    } else {
      schritt("Preis der Verkäufer p_V", "p_V = a + b · x_t", z(a) + " + "s + z(b) + " · "s + z(xt), pv,
              mengen_und_preise > 0, hinweis_pv);
      schritt("Preis der Käufer p_K", "p_K = p_V + t", z(pv) + " + "s + z(t), pk, mengen_und_preise > 0, hinweis_pk);
    }
    schritt("Steuereinnahme T", "T = t · x_t", z(t) + " · "s + z(xt), mal(t, xt), mengen_und_preise > 0,
            "Die Steuereinnahme ist das Rechteck aus Steuersatz und Menge mit Steuer: T = t · x_t.");
    // A negative value here ends the list at once, so the surplus steps are left out too, whatever
    // renten_mit_steuer says.
    if (verlust_und_inzidenz < 0) return;
    allokationsverlust = allokationsverlust_aus();
    schritt("Allokationsverlust", "AV = (x* - x_t) · t / 2",
            "("s + z(gg_menge) + " - "s + z(xt) + ") · "s + z(t) + " / 2", allokationsverlust, verlust_und_inzidenz > 0,
            "Der Allokationsverlust ist das Dreieck zwischen den Mengen x_t und x*: AV = (x* - x_t) · t / 2.");
    inzidenz = inzidenz_aus();
    // Both branches return a reference to the stored step, so the changes to `s` below reach the
    // task itself. In the example both formulas give 50: (5 - 4) / 2 * 100, and 100 - (4 - 3) / 2
    // * 100.
    Loesungsschritt& s = an ? schritt("Steuerinzidenz (Anteil der Käufer)", "I = (p_K - p*) / t · 100",
                                      "("s + z(pk) + " - "s + z(gg_preis) + ") / "s + z(t) + " · 100", inzidenz,
                                      verlust_und_inzidenz > 0,
                                      "Der Anteil der Käufer ist ihr Preisanstieg je Steuereinheit: "
                                      "I = (p_K - p*) / t · 100.")
                            : schritt("Steuerinzidenz (Anteil der Käufer)", "I = 100 - (p* - p_V) / t · 100",
                                      "100 - ("s + z(gg_preis) + " - "s + z(pv) + ") / "s + z(t) + " · 100", inzidenz,
                                      verlust_und_inzidenz > 0,
                                      "Der Anteil der Käufer ist 100 % weniger dem Anteil der Verkäufer: "
                                      "I = 100 - (p* - p_V) / t · 100.");
    s.stellen = 2;  // as the Steuern page shows it
    // antwort_pruefen() takes this unit off the end of an answer, so the percent sign may be typed
    // or left out.
    s.einheit = "%";
    if (renten_mit_steuer < 0) return;
    kr_nach_steuer = kr_nach_steuer_aus();
    pr_nach_steuer = pr_nach_steuer_aus();
    schritt("Konsumentenrente mit Steuer", "KR_t = (c - p_K) · x_t / 2",
            "("s + z(c) + " - "s + z(pk) + ") · "s + z(xt) + " / 2", kr_nach_steuer, renten_mit_steuer > 0,
            "Unter der Steuer zahlen die Käufer p_K: KR_t = (c - p_K) · x_t / 2.");
    schritt("Produzentenrente mit Steuer", "PR_t = (p_V - a) · x_t / 2",
            "("s + z(pv) + " - "s + z(a) + ") · "s + z(xt) + " / 2", pr_nach_steuer, renten_mit_steuer > 0,
            "Unter der Steuer behalten die Verkäufer p_V: PR_t = (p_V - a) · x_t / 2.");
  }

  // Steps for a fixed price F, with the quantities of both sides first, unasked and without a
  // hint, since the later steps rest on them. For F = 5 in the example x_A = 4 and x_N = 2, so x_F
  // = 2 and the surplus is 2. A maximum price of 3 gives x_A = 2 and x_N = 4, hence a surplus of
  // -2.
  void fixpreis_folgen(bool ueberschuss, bool verlust, bool umverteilung) {
    const extended f = fixpreis;
    schritt("Angebotsmenge bei F", "x_A = (F - a) / b", "("s + z(f) + " - "s + z(a) + ") / "s + z(b), angebot_x(f),
            false, "");
    schritt("Nachfragemenge bei F", "x_N = (F - c) / d", "("s + z(f) + " - "s + z(c) + ") / "s + z(d), nachfrage_x(f),
            false, "");
    const extended xa = angebot_x(f), xn = nachfrage_x(f);
    const extended xf = handelsmenge(f);
    schritt("Handelsmenge x_F", "x_F = min(x_A, x_N)", "min("s + z(xa) + ", "s + z(xn) + ")", xf, ueberschuss,
            "Gehandelt wird die kleinere der beiden Mengen bei F: x_F = min((F - a) / b, (F - c) / d).");
    schritt("Angebotsüberschuß", "Ü = x_A - x_N", z(xa) + " - "s + z(xn), minus(xa, xn), ueberschuss,
            "Der Überschuss ist angebotene weniger nachgefragte Menge bei F: Ü = (F - a) / b - (F - c) / d "
            "(negativ bei einem Nachfrageüberschuss).");
    // The loss needs the prices of both curves at the traded quantity, not F: for x_F = 2 they are
    // 5 and 3, and the triangle is (3 - 2) * (5 - 3) / 2 = 1.
    const extended pn = nachfrage_p(xf), pa = angebot_p(xf);
    schritt("Allokationsverlust", "AV = (x* - x_F) · ((c + d · x_F) - (a + b · x_F)) / 2",
            "("s + z(gg_menge) + " - "s + z(xf) + ") · ("s + z(pn) + " - "s + z(pa) + ") / 2",
            mal(mal(minus(gg_menge, xf), minus(pn, pa)), 0.5L), verlust,
            "Der Allokationsverlust ist das Dreieck zwischen x_F und x*, begrenzt von Nachfrage- und "
            "Angebotskurve: AV = (x* - x_F) · ((c + d · x_F) - (a + b · x_F)) / 2.");
    // The side that pays decides the sign. zusaetze_ziehen() puts a minimum price above p* and a
    // maximum price below it, so F - p* or p* - F is positive: F = 5 gives (5 - 4) * 2 = 2.
    if (a_.mindestpreis)
      schritt("Umverteilung", "U = (F - p*) · x_F", "("s + z(f) + " - "s + z(gg_preis) + ") · "s + z(xf),
              mal(minus(f, gg_preis), xf), umverteilung,
              "Die Käufer zahlen auf jede gehandelte Einheit F - p* mehr: U = (F - p*) · x_F.");
    else
      schritt("Umverteilung", "U = (p* - F) · x_F", "("s + z(gg_preis) + " - "s + z(f) + ") · "s + z(xf),
              mal(minus(gg_preis, f), xf), umverteilung,
              "Die Verkäufer erhalten auf jede gehandelte Einheit p* - F weniger: U = (p* - F) · x_F.");
  }

  // Takes the curve from the task's elast_nachfrage and computes the price at x first, as
  // elasticity and revenue both use it. On the demand curve of the example x = 2 gives p = 5, e =
  // (1 / -1) * 5 / 2 = -2.5 and revenue 10. x must not be 0, since the formula divides by it.
  void elastizitaet_an(const std::string& wo, extended x, bool mit_umsatz, bool gefragt) {
    const bool nf = a_.elast_nachfrage;
    const std::string linie = nf ? "Nachfrage" : "Angebot";
    const extended p = nf ? nachfrage_p(x) : angebot_p(x);
    if (nf)
      schritt("Preis "s + wo, "p = c + d · x", z(c) + " + "s + z(d) + " · "s + z(x), p, false, "");
    else
      schritt("Preis "s + wo, "p = a + b · x", z(a) + " + "s + z(b) + " · "s + z(x), p, false, "");
    const std::string name = nf ? "Elastizität der Nachfrage " : "Elastizität des Angebots ";
    const std::string s = nf ? "d" : "b";
    schritt(name + wo, "e = (1 / "s + s + ") · p / x", "(1 / "s + z(nf ? d : b) + ") · "s + z(p) + " / "s + z(x),
            elastizitaet(nf ? c : a, nf ? d : b, x), gefragt,
            "Die Punktelastizität ist (dx/dp) · (p / x), bei einer Geraden e = (1 / "s + s + ") · p / x.");
    if (mit_umsatz)
      schritt("Umsatz "s + wo, "U = p · x", z(p) + " · "s + z(x), mal(p, x), gefragt,
              "Der Umsatz ist Preis mal Menge an der "s + linie + "skurve: U = p · x.");
  }

  // Describes period n, counted from 1, from the steps that perioden_rechnen() stored, which must
  // therefore have run. The start values come from `von`; the results come from `nach` for Cobweb
  // and from `ueber` for the other rules.
  void periode(int n, bool preis_gefragt, bool menge_gefragt) {
    const std::string nr = std::to_string(n);
    const std::string alt = std::to_string(n - 1);
    const Schritt s = a_.perioden[static_cast<std::size_t>(n - 1)];
    const extended p0 = s.von.p, x0 = s.von.x;
    const std::string preis_name = "Preis in Periode "s + nr, menge_name = "Menge in Periode "s + nr;
    switch (a_.modell) {
      case Anpassungsmodell::cobweb:
        // Price before quantity, because the suppliers react to the new price: from x0 = 2 the
        // example gives p1 = 7 - 2 = 5 and then x1 = (5 - 1) / 1 = 4.
        schritt(preis_name, "p"s + nr + " = c + d · x"s + alt, z(c) + " + "s + z(d) + " · "s + z(x0), s.nach.p,
                preis_gefragt, "Im Cobweb-Modell räumen die Käufer die Menge der Vorperiode: p = c + d · x.");
        schritt(menge_name, "x"s + nr + " = (p"s + nr + " - a) / b",
                "("s + z(s.nach.p) + " - "s + z(a) + ") / "s + z(b), s.nach.x, menge_gefragt,
                "Die Anbieter richten die neue Menge nach dem Preis: x = (p - a) / b.");
        break;
      case Anpassungsmodell::marshall:
        // The order is turned round against Cobweb: the quantity is the adjusted value here, and
        // the price step inserts that new quantity into the demand function.
        schritt(menge_name, "x"s + nr + " = ((c + d · x"s + alt + ") - (a + b · x"s + alt + ")) · alpha + x"s + alt,
                "(("s + z(c) + " + "s + z(d) + " · "s + z(x0) + ") - ("s + z(a) + " + "s + z(b) + " · "s + z(x0) +
                    ")) · "s + z(a_.alpha) + " + "s + z(x0),
                s.ueber.x, menge_gefragt,
                "Bei Marshall folgt die Menge dem Abstand von Nachfrage- und Angebotspreis: "
                "x' = ((c + d x) - (a + b x)) · alpha + x.");
        schritt(preis_name, "p"s + nr + " = c + d · x"s + nr, z(c) + " + "s + z(d) + " · "s + z(s.ueber.x), s.ueber.p,
                preis_gefragt, "Der Preis ist der Nachfragepreis der neuen Menge: p = c + d · x.");
        break;
      case Anpassungsmodell::walras:
      case Anpassungsmodell::walras_proz: {
        // The two Walras rules share the excess demand and the quantity step; the percent rule
        // only multiplies the change by the old price as well.
        const bool proz = a_.modell == Anpassungsmodell::walras_proz;
        const std::string ueberschuss = "((p"s + alt + " - c) / d - (p"s + alt + " - a) / b)";
        const std::string zahlen = "(("s + z(p0) + " - "s + z(c) + ") / "s + z(d) + " - ("s + z(p0) + " - "s + z(a) +
                                   ") / "s + z(b) + ")";
        schritt(preis_name,
                proz ? "p"s + nr + " = ("s + ueberschuss + " · alpha) · p"s + alt + " + p"s + alt
                     : "p"s + nr + " = "s + ueberschuss + " · alpha + p"s + alt,
                proz ? "("s + zahlen + " · "s + z(a_.alpha) + ") · "s + z(p0) + " + "s + z(p0)
                     : zahlen + " · "s + z(a_.alpha) + " + "s + z(p0),
                s.ueber.p, preis_gefragt,
                proz ? "Bei Walras in Prozent ändert sich der Preis mit dem Nachfrageüberschuss, bezogen auf "
                       "den Preis: p' = ((x_N - x_A) · alpha) · p + p."
                     : "Bei Walras ändert sich der Preis mit dem Nachfrageüberschuss: p' = (x_N - x_A) · alpha + p.");
        schritt(menge_name, "x"s + nr + " = min((p"s + nr + " - c) / d, (p"s + nr + " - a) / b)",
                "min(("s + z(s.ueber.p) + " - "s + z(c) + ") / "s + z(d) + ", ("s + z(s.ueber.p) + " - "s + z(a) +
                    ") / "s + z(b) + ")",
                s.ueber.x, menge_gefragt, "Gehandelt wird die kleinere der beiden Mengen beim neuen Preis.");
        break;
      }
    }
  }

 private:
  // Only a reference: the task must outlive the Bau object, and elast_nachfrage is read anew on
  // each call, which angaben_und_loesung() makes use of.
  Aufgabe& a_;
};

// The market: an integer equilibrium quantity, slopes and the supply intercept in halves; the price and the
// demand intercept follow, so that the equilibrium comes out exact.
void markt_ziehen(std::mt19937& g, Aufgabe& auf) {
  // Gives a whole quantity from 1 to 6. The order of the draws from here on is part of what a task
  // number means: an added, removed or moved draw changes the tasks of existing numbers.
  const extended x = 1 + zufall(g, 6);
  extended wert;
  halbe(g, 0.5L, 3, wert);
  auf.b = wert;
  halbe(g, 0.5L, 3, wert);
  // The negated draw makes demand fall with the quantity. As b is at least 0.5 and d at most -0.5,
  // b - d is at least 1 and the equilibrium always exists.
  auf.d = -wert;
  halbe(g, 0, 5, wert);
  auf.a = wert;
  // Working backwards from the quantity avoids a division: x = 3, a = 1, b = 1 and d = -1 give p =
  // 1 + 3 = 4 and c = 4 + 3 = 7.
  const extended p = auf.a + auf.b * x;
  auf.c = p - auf.d * x;
}

void markt_setzen(const Aufgabe& auf) {
  a = auf.a;
  b = auf.b;
  c = auf.c;
  d = auf.d;
}

// Draws the extras of the task; false when the market leaves them no room.
bool zusaetze_ziehen(std::mt19937& g, Aufgabe& auf) {
  // Computed afresh, because the global gg_preis is not written until the solution is built and
  // would belong to another market here.
  const extended pg = gg_preis_aus(a, b, c, d);
  if (auf.mit_steuer) {
    auf.angebotssteuer = zufall_ja(g);
    extended t;
    // The taxed quantity stays positive: t below c - a.
    if (!halbe(g, 0.5L, std::min<extended>(3, c - a - 0.5L), t)) return false;
    auf.steuersatz = t;
  }
  if (auf.mit_fixpreis) {
    auf.mindestpreis = zufall_ja(g);
    extended f;
    // A minimum price is drawn between p* and c, a maximum price between a and p*, half a unit
    // away from each end. The range can be empty: b = 0.5 and quantity 1 put p* at a + 0.5, so a
    // maximum price would need to lie from a + 0.5 to a, and the market is rejected.
    if (auf.mindestpreis ? !halbe(g, pg + 0.5L, c - 0.5L, f) : !halbe(g, a + 0.5L, pg - 0.5L, f)) return false;
    auf.fixpreis = f;
  }
  if (auf.mit_elastizitaet) {
    auf.elast_nachfrage = zufall_ja(g);
    extended grenze = x_max;
    // -c / d is the quantity at which the demand price reaches 0; staying half a unit below keeps
    // the price positive.
    if (auf.elast_nachfrage) grenze = std::min(grenze, -c / d - 0.5L);
    extended x;
    // halbe() expects limits in halves, so the bound is rounded down: c = 7 and d = -1.5 give
    // about 4.17, which becomes 4.
    if (!halbe(g, 0.5L, std::floor(grenze * 2) / 2, x)) return false;
    auf.elast_menge = x;
  }
  if (auf.mit_anpassung) {
    auf.modell = auf.stufe == Stufe::grundlagen ? Anpassungsmodell::cobweb
                                                : static_cast<Anpassungsmodell>(zufall(g, 4));
    static constexpr extended alphas[] = {0.25L, 0.5L};
    static constexpr extended alphas_proz[] = {0.05L, 0.1L};
    // This draw is made for Cobweb too, although the next line replaces its value; skipping it
    // would shift the draws after it.
    auf.alpha = auf.modell == Anpassungsmodell::walras_proz ? alphas_proz[zufall(g, 2)] : alphas[zufall(g, 2)];
    if (auf.modell == Anpassungsmodell::cobweb) auf.alpha = vorgabe::alpha;
    extended p0;
    // A start price between a and c leaves both sides a positive quantity. One equal to p* is
    // rejected, since the process would have no gap to close.
    if (!halbe(g, a + 0.5L, c - 0.5L, p0) || p0 == pg) return false;
    auf.startpreis = p0;
  }
  return true;
}

// Everything the figures of the solution show lies inside the automatic axes.
bool passt_ins_bild(const Aufgabe& auf) {
  const extended xg = gg_menge_aus(a, b, c, d), pg = gg_preis_aus(a, b, c, d);
  if (!im_bild(xg, pg) || !im_bild(0, c)) return false;
  // An equilibrium squeezed into a corner of the axes leaves the figures too small to read.
  if (xg * 4 < x_max || pg * 4 < p_max) return false;
  // The supply curve shifted up by the tax must start inside the axes too; this is asked for a tax
  // on demand as well.
  if (auf.mit_steuer && !im_bild(0, plus(a, auf.steuersatz))) return false;
  if (auf.mit_fixpreis && !im_bild(0, auf.fixpreis)) return false;
  if (auf.mit_elastizitaet && !im_bild(auf.elast_menge, 0)) return false;
  // The list is empty for tasks without an adjustment process. With one, perioden_rechnen() has to
  // run before this test, or the path would go unchecked.
  for (const Schritt& s : auf.perioden)
    for (const Punkt& p : {s.von, s.ueber, s.nach})
      if (!im_bild(p.x, p.p)) return false;
  return true;
}

// The next two periods from the start state, as the Dynamik page sets it after "Preis zurücksetzen".
void perioden_rechnen(Aufgabe& auf) {
  preis = auf.startpreis;
  menge = handelsmenge(auf.startpreis);
  // Marshall takes its price from the demand curve, so the start state lies there too; the others
  // begin with the smaller of the two quantities at the start price.
  if (auf.modell == Anpassungsmodell::marshall) menge = nachfrage_x(preis);
  auf.startmenge = menge;
  auf.perioden.clear();
  // The second turn takes up preis and menge as they stand after the first. Outside Cobweb the
  // state reached is `ueber`, which is copied to `nach` so that every stored step ends in its
  // final state.
  for (int i = 0; i < 2; ++i) {
    Schritt s;
    switch (auf.modell) {
      case Anpassungsmodell::cobweb: s = schritt_cobweb(preis, menge); break;
      case Anpassungsmodell::marshall:
        s = schritt_marshall(preis, menge);
        s.nach = s.ueber;
        break;
      case Anpassungsmodell::walras:
        s = schritt_walras(preis, menge);
        s.nach = s.ueber;
        break;
      case Anpassungsmodell::walras_proz:
        s = schritt_walras_proz(preis, menge);
        s.nach = s.ueber;
        break;
    }
    auf.perioden.push_back(s);
  }
}

// Writes the given facts and the solution of an accepted task. The tax and fixed price go into the
// globals before the switch, since steuer() and fixpreis_folgen() read them there and not from the
// task. `ab(n)` holds for levels of value n and above, which is how higher levels add questions to
// the same topic.
void angaben_und_loesung(Aufgabe& auf) {
  Bau bau(auf);
  const int st = static_cast<int>(auf.stufe);
  auto ab = [st](int stufe) { return st >= stufe; };
  if (auf.mit_steuer) {
    steuersatz = auf.steuersatz;
    angebotssteuer = auf.angebotssteuer;
    auf.angaben.push_back("Der Staat erhebt eine Mengensteuer von t = "s + anzeige(auf.steuersatz) +
                          " je Mengeneinheit bei den "s + (auf.angebotssteuer ? "Anbietern." : "Nachfragern."));
  }
  if (auf.mit_fixpreis) {
    fixpreis = auf.fixpreis;
    auf.angaben.push_back(std::string("Der Staat setzt einen ") + (auf.mindestpreis ? "Mindestpreis" : "Höchstpreis") +
                          " von F = "s + anzeige(auf.fixpreis) + ".");
  }
  if (auf.mit_elastizitaet)
    auf.angaben.push_back(std::string("Betrachten Sie die ") +
                          (auf.elast_nachfrage ? "Nachfragefunktion" : "Angebotsfunktion") +
                          " an der Menge x0 = " + anzeige(auf.elast_menge) + ".");
  if (auf.mit_anpassung) {
    std::string satz = "Anpassungsprozess nach dem Modell "s + modell_name(auf.modell) +
                       " vom Startpreis p0 = " + anzeige(auf.startpreis) + " mit der Startmenge x0 = "s +
                       anzeige(auf.startmenge);
    if (auf.modell != Anpassungsmodell::cobweb) satz += " und alpha = "s + anzeige(auf.alpha);
    auf.angaben.push_back(satz + ".");
  }

  switch (auf.thema) {
    case Thema::gleichgewicht:
      bau.gleichgewicht(true);
      if (ab(1)) bau.renten(true, false);
      if (ab(2)) bau.fixpreis_folgen(true, false, false);
      break;
    case Thema::renten:
      bau.gleichgewicht(false);
      bau.renten(true, ab(1));
      // The taxed quantity and prices are only steps on the way here (0), while loss, incidence
      // and the surpluses under the tax are asked (1).
      if (ab(2)) bau.steuer(0, 1, 1);
      break;
    case Thema::steuer:
      bau.gleichgewicht(false);
      bau.steuer(1, ab(1) ? 1 : -1, ab(2) ? 1 : -1);
      break;
    case Thema::elastizitaet:
      bau.elastizitaet_an("bei x0", auf.elast_menge, ab(1), true);
      if (ab(2)) {
        bau.gleichgewicht(true);
        // elastizitaet_an() chooses its curve by this field, so it is switched to demand for one
        // call and then put back, because it also describes the task. gleichgewicht() comes first,
        // as gg_menge is read here.
        const bool war = auf.elast_nachfrage;
        auf.elast_nachfrage = true;
        bau.elastizitaet_an("im Gleichgewicht", gg_menge, false, true);
        auf.elast_nachfrage = war;
      }
      break;
    case Thema::fixpreis:
      bau.gleichgewicht(false);
      bau.fixpreis_folgen(true, ab(1), ab(2));
      break;
    case Thema::anpassung:
      if (ab(2)) bau.gleichgewicht(true);
      bau.periode(1, true, ab(1));
      bau.periode(2, true, ab(1));
      break;
  }
}

}  // namespace

std::string thema_name(Thema thema) {
  switch (thema) {
    case Thema::gleichgewicht: return "Gleichgewicht";
    case Thema::renten: return "Konsumenten- und Produzentenrente";
    case Thema::steuer: return "Mengensteuer";
    case Thema::elastizitaet: return "Elastizität und Umsatz";
    case Thema::fixpreis: return "Höchst- oder Mindestpreis";
    case Thema::anpassung: return "Anpassungsprozess";
  }
  return {};
}

std::string stufe_name(Stufe stufe) {
  switch (stufe) {
    case Stufe::grundlagen: return "Grundlagen";
    case Stufe::fortgeschritten: return "Fortgeschritten";
    case Stufe::pruefung: return "Prüfung";
  }
  return {};
}

// Packs run, topic and level into one number, the level in the lowest place, so that thema_von()
// and stufe_von() get them back by division and remainder. `lauf` must be small enough for the
// result to fit 32 bits; after a wrap the two could read another topic or level.
std::uint32_t aufgabennummer(Thema thema, Stufe stufe, std::uint32_t lauf) {
  return (lauf * themen_anzahl + static_cast<std::uint32_t>(thema)) * stufen_anzahl + static_cast<std::uint32_t>(stufe);
}

Thema thema_von(std::uint32_t nummer) { return static_cast<Thema>(nummer / stufen_anzahl % themen_anzahl); }

Stufe stufe_von(std::uint32_t nummer) { return static_cast<Stufe>(nummer % stufen_anzahl); }

std::string anzeige(extended wert, int stellen) { return zahl_text(wert, stellen); }

std::string anzeige(extended wert) { return zahl_text(wert, nachkommastellen(wert)); }

// Draws until a market passes both tests. The generator is seeded once, outside the loop: seeded
// inside, it would repeat a rejected attempt for ever. `sicherung` is created before the first
// write to the globals and lives until the function returns.
Aufgabe aufgabe_erzeugen(std::uint32_t nummer) {
  const Zustandssicherung sicherung;
  std::mt19937 g(nummer);
  Aufgabe auf;
  for (;;) {
    // Each attempt starts from an empty task, so nothing drawn for a rejected market stays behind.
    auf = Aufgabe{};
    auf.nummer = nummer;
    auf.thema = thema_von(nummer);
    auf.stufe = stufe_von(nummer);
    const bool pruefung = auf.stufe == Stufe::pruefung;
    auf.mit_steuer = auf.thema == Thema::steuer || (auf.thema == Thema::renten && pruefung);
    auf.mit_fixpreis = auf.thema == Thema::fixpreis || (auf.thema == Thema::gleichgewicht && pruefung);
    auf.mit_elastizitaet = auf.thema == Thema::elastizitaet;
    auf.mit_anpassung = auf.thema == Thema::anpassung;
    markt_ziehen(g, auf);
    markt_setzen(auf);
    // Follows markt_setzen(), as the axes must suit the new market, and precedes
    // zusaetze_ziehen(), which limits the quantity by x_max.
    achsen_auto();
    auf.x_max = x_max;
    auf.p_max = p_max;
    if (!zusaetze_ziehen(g, auf)) continue;
    if (auf.mit_anpassung) perioden_rechnen(auf);
    if (!passt_ins_bild(auf)) continue;
    angaben_und_loesung(auf);
    return auf;
  }
}

// One unit of the last decimal shown: 0.01 for two decimals, 1 for none.
extended toleranz(const Loesungsschritt& schritt) { return std::pow(10.0L, -schritt.stellen); }

// Marks an answer by the distance from the step's value. For a step of 50 with two decimals and
// the unit "%", the answer "49,99 %" becomes "49.99" and is still right, while "49,98 %" is wrong.
Bewertung antwort_pruefen(const Loesungsschritt& schritt, std::string_view antwort) {
  std::string text(antwort);
  for (char& z : text)
    if (z == ',') z = '.';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // The unit is removed only from the end, and blanks before it go as well. An answer of nothing
  // but the unit therefore counts as empty, not as a faulty number.
  if (!schritt.einheit.empty() && text.size() >= schritt.einheit.size() &&
      text.compare(text.size() - schritt.einheit.size(), schritt.einheit.size(), schritt.einheit) == 0) {
    text.resize(text.size() - schritt.einheit.size());
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  if (text.find_first_not_of(' ') == std::string::npos) return Bewertung::leer;
  extended wert;
  if (!zahl_lesen(text, wert)) return Bewertung::keine_zahl;
  // A little room for the binary representation of the decimal the student typed.
  const extended spiel = toleranz(schritt) * (1 + 1e-9L);
  return std::fabs(wert - schritt.wert) <= spiel ? Bewertung::richtig : Bewertung::falsch;
}

}  // namespace kalvo
