#pragma once
// A measurement must not wait for a message box: every dialog is counted and answered at once.
#include "platform/dialoge.h"

namespace kalvo {

class StilleDialoge final : public Dialoge {
 public:
  int gezeigt = 0;  // dialogs asked for
  Antwort warnung(const QString&, unsigned) override { return zaehlen(Antwort::ok); }
  Antwort bestaetigung(const QString&) override { return zaehlen(Antwort::nein); }
  void stopmeldung(const QString&) override { zaehlen(Antwort::ok); }
  std::optional<QString> speichern(const Speicheroptionen&) override { return zaehlen(std::optional<QString>()); }
  bool oeffnen(const QString&) override { return zaehlen(false); }
  std::optional<QString> datei_waehlen(const Oeffnungsoptionen&) override { return zaehlen(std::optional<QString>()); }
  Antwort ja_nein_abbrechen(const QString&) override { return zaehlen(Antwort::nein); }
  bool drucken(QPrinter&) override { return zaehlen(false); }

 private:
  template <class T>
  T zaehlen(T t) {
    ++gezeigt;
    return t;
  }
};

}  // namespace kalvo
