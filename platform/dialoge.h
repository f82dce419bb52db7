#pragma once
// Every modal interaction of the program goes through one interface, so that tests can answer
// dialogs with a scripted fake instead of a real message box.
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QMessageBox;
class QPrinter;
class QWidget;

namespace kalvo {

enum class Antwort { keine, ok, abbrechen, ja, nein };
enum Knoepfe : unsigned { knopf_ok = 1, knopf_abbrechen = 2 };

struct Speicheroptionen {  // what a save dialog is asked with
  QString titel, filter /* "WMF (Windows-Metadatei)|*.wmf" */, standard_endung /* "wmf" */, dateiname;
  bool ueberschreiben_fragen = true, schreibschutz_verbergen = true, pfad_muss_existieren = true,
       erstellen_fragen = true;
};

struct Oeffnungsoptionen {  // what an open dialog is asked with
  QString titel, filter /* "Kalvo-Lektion|*.kalvo" */, ordner /* where it starts */;
};

class Dialoge {
 public:
  virtual ~Dialoge() = default;
  virtual Antwort warnung(const QString& text, unsigned knoepfe) = 0;  // caption "Warnung"
  virtual Antwort bestaetigung(const QString& text) = 0;               // caption "Bestätigen", "&Ja"/"&Nein"
  virtual void stopmeldung(const QString& text) = 0;                   // caption = application title, stop icon, "OK"
  virtual std::optional<QString> speichern(const Speicheroptionen& optionen) = 0;  // confirmed full path, or none
  virtual bool oeffnen(const QString& datei_oder_adresse) = 0;  // desktop default action; true = started
  virtual std::optional<QString> datei_waehlen(const Oeffnungsoptionen& optionen) = 0;  // an existing file, or none
  // caption "Bestätigen", "&Ja"/"&Nein"/"Abbrechen"; closing the box without a button is "Abbrechen"
  virtual Antwort ja_nein_abbrechen(const QString& text) = 0;
  virtual bool drucken(QPrinter& drucker) = 0;  // print dialog; true = print on `drucker`
};

Dialoge& dialoge();                  // the installed implementation (the real one by default)
void dialoge_einsetzen(Dialoge* d);  // tests install a fake; nullptr restores the real one
QString anwendungstitel();           // the application title ("Kalvo (beta, Testversion)" once set)
void anwendungstitel_setzen(const QString& titel);

// The message boxes the real implementation shows, built without showing them, so that their
// configuration (caption, icon, buttons, default and escape button) can be checked.
std::unique_ptr<QMessageBox> warnung_bauen(const QString& text, unsigned knoepfe, QWidget* eltern = nullptr);
std::unique_ptr<QMessageBox> bestaetigung_bauen(const QString& text, QWidget* eltern = nullptr);
std::unique_ptr<QMessageBox> ja_nein_abbrechen_bauen(const QString& text, QWidget* eltern = nullptr);
std::unique_ptr<QMessageBox> stopmeldung_bauen(const QString& text, QWidget* eltern = nullptr);
// The answer of a box built above after it was closed: its clicked button, else its escape button.
Antwort antwort_von(const QMessageBox& box);

// "WMF (Windows-Metadatei)|*.wmf|Alle Dateien|*.*" -> Qt's "WMF (Windows-Metadatei) (*.wmf);;Alle Dateien (*.*)"
QString filter_nach_qt(const QString& filter);

// What the real save dialog does with the name the user accepted: appends the default extension when the
// name has none, refuses a missing folder (warning) and asks the create question for a new file through
// `fragen`. Returns the confirmed full path, or none.
std::optional<QString> speicherziel_bestaetigen(const QString& gewaehlt, const Speicheroptionen& optionen,
                                                Dialoge& fragen);

// True for "https://...", "mailto:..." and the like; false for file names (also "C:\..." style ones).
bool ist_adresse(const QString& text);

// What the desktop is asked to open for `oeffnen`: an existing file as a local file, an address with a
// scheme (or beginning with "www.") as such; anything else (a missing file) is none and fails.
std::optional<QUrl> oeffnungsziel(const QString& datei_oder_adresse);

}  // namespace kalvo
