#pragma once
// ScriptDialoge: the scripted stand-in for every dialog in GUI tests.
//
//   ScriptDialoge dlg;                       // installs itself; its destructor restores the real dialogs
//   dlg.warnung_antworten = {Antwort::abbrechen};
//   ... drive the widgets ...
//   QCOMPARE(dlg.anzahl(ScriptDialoge::Art::warnung), 1);
//   QCOMPARE(dlg.texte(), QStringList{"Wertebreich ..."});
//   QCOMPARE(dlg.aufrufe[0].knoepfe, unsigned(knopf_ok));
//
// Every call is recorded in `aufrufe` (kind, text, buttons, save options). Answers come from the per-kind
// queues, front first; an empty queue gives the default: warnung -> ok, bestaetigung -> nein,
// speichern and datei_waehlen -> none (cancelled), oeffnen -> false, ja_nein_abbrechen -> abbrechen, drucken ->
// cancelled; a drucken answer is the PDF file the printer then writes to. `beim_zeigen`, when set, runs while the "dialog is
// open" (before the answer is returned), e.g. to move the focus as a real modal dialog would.
#include "platform/dialoge.h"

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

struct ScriptDialoge : kalvo::Dialoge {
  enum class Art { warnung, bestaetigung, stopmeldung, speichern, oeffnen, datei_waehlen, ja_nein_abbrechen, drucken };

  struct Aufruf {
    Art art;
    QString text;                      // message text; for oeffnen the file or address
    unsigned knoepfe = 0;              // warnung only
    kalvo::Speicheroptionen optionen;  // speichern only
  };

  std::vector<Aufruf> aufrufe;
  std::deque<kalvo::Antwort> warnung_antworten;
  std::deque<kalvo::Antwort> bestaetigung_antworten;
  std::deque<std::optional<QString>> speichern_antworten;
  std::deque<bool> oeffnen_antworten;
  std::deque<std::optional<QString>> datei_waehlen_antworten;
  std::deque<kalvo::Antwort> ja_nein_abbrechen_antworten;
  kalvo::Oeffnungsoptionen letzte_oeffnungsoptionen;  // datei_waehlen: what it was asked with
  std::deque<std::optional<QString>> drucken_antworten;
  std::function<void(const Aufruf&)> beim_zeigen;
  std::function<bool(const QString&)> oeffnen_mit;  // when set, answers oeffnen instead of the queue

  ScriptDialoge() { kalvo::dialoge_einsetzen(this); }
  ~ScriptDialoge() override { kalvo::dialoge_einsetzen(nullptr); }
  ScriptDialoge(const ScriptDialoge&) = delete;
  ScriptDialoge& operator=(const ScriptDialoge&) = delete;

  kalvo::Antwort warnung(const QString& text, unsigned knoepfe) override {
    merken({Art::warnung, text, knoepfe, {}});
    return naechste(warnung_antworten, kalvo::Antwort::ok);
  }
  kalvo::Antwort bestaetigung(const QString& text) override {
    merken({Art::bestaetigung, text, 0, {}});
    return naechste(bestaetigung_antworten, kalvo::Antwort::nein);
  }
  void stopmeldung(const QString& text) override { merken({Art::stopmeldung, text, 0, {}}); }
  std::optional<QString> speichern(const kalvo::Speicheroptionen& optionen) override {
    merken({Art::speichern, optionen.titel, 0, optionen});
    if (speichern_antworten.empty()) return std::nullopt;
    const bool gewaehlt = speichern_antworten.front().has_value();
    const QString pfad = speichern_antworten.front().value_or(QString());
    speichern_antworten.pop_front();
    if (!gewaehlt) return std::nullopt;
    return pfad;
  }
  std::optional<QString> datei_waehlen(const kalvo::Oeffnungsoptionen& optionen) override {
    merken({Art::datei_waehlen, optionen.titel, 0, {}});
    letzte_oeffnungsoptionen = optionen;
    if (datei_waehlen_antworten.empty()) return std::nullopt;
    const std::optional<QString> antwort = datei_waehlen_antworten.front();
    datei_waehlen_antworten.pop_front();
    return antwort;
  }
  kalvo::Antwort ja_nein_abbrechen(const QString& text) override {
    merken({Art::ja_nein_abbrechen, text, 0, {}});
    return naechste(ja_nein_abbrechen_antworten, kalvo::Antwort::abbrechen);
  }
  bool oeffnen(const QString& datei_oder_adresse) override {
    merken({Art::oeffnen, datei_oder_adresse, 0, {}});
    if (oeffnen_mit) return oeffnen_mit(datei_oder_adresse);
    return naechste(oeffnen_antworten, false);
  }
  bool drucken(QPrinter& drucker) override {
    merken({Art::drucken, QString(), 0, {}});
    if (drucken_antworten.empty() || !drucken_antworten.front().has_value()) {
      if (!drucken_antworten.empty()) drucken_antworten.pop_front();
      return false;
    }
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(drucken_antworten.front().value_or(QString()));
    drucken_antworten.pop_front();
    return true;
  }

  // The texts of all shown messages (warnings, confirmations, stop messages), in order.
  QStringList texte() const {
    QStringList t;
    for (const auto& a : aufrufe)
      if (a.art == Art::warnung || a.art == Art::bestaetigung || a.art == Art::stopmeldung ||
          a.art == Art::ja_nein_abbrechen)
        t << a.text;
    return t;
  }
  QStringList texte(Art art) const {
    QStringList t;
    for (const auto& a : aufrufe)
      if (a.art == art) t << a.text;
    return t;
  }
  int anzahl(Art art) const {
    int n = 0;
    for (const auto& a : aufrufe) n += a.art == art;
    return n;
  }
  int anzahl() const { return int(aufrufe.size()); }
  void leeren() { aufrufe.clear(); }

 private:
  void merken(Aufruf a) {
    aufrufe.push_back(a);
    if (beim_zeigen) beim_zeigen(a);
  }
  template <class T>
  static T naechste(std::deque<T>& schlange, const T& standard) {
    if (schlange.empty()) return standard;
    T t = std::move(schlange.front());
    schlange.pop_front();
    return t;
  }
};
