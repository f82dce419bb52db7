#pragma once
// Lets several QtTest classes share one executable per layer: each test file
// registers its classes with KALVO_TEST, and the layer's main runs them all.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace testlauf {

struct Eintrag {
  const char* name;
  std::function<std::unique_ptr<QObject>()> fabrik;
};

inline std::vector<Eintrag>& eintraege() {
  static std::vector<Eintrag> liste;
  return liste;
}

struct Anmeldung {
  Anmeldung(const char* name, std::function<std::unique_ptr<QObject>()> fabrik) {
    eintraege().push_back({name, std::move(fabrik)});
  }
};

int alle_ausfuehren(int argc, char** argv);
// With the single argument --klassen: prints the registered classes, one a line, and returns true
// (asked before the application object exists, so listing needs no screen).
bool klassen_auflisten(int argc, char** argv);

}  // namespace testlauf

#define KALVO_TEST(Klasse) \
  static testlauf::Anmeldung anmeldung_##Klasse(#Klasse, [] { return std::make_unique<Klasse>(); });
