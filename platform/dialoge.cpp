/*
 * Shows the program's modal dialogs with Qt widgets and turns what the user chose into an Antwort,
 * a path or a bool. dialoge() hands out the implementation; the real one builds a box with a
 * *_bauen function, runs it modally and reads the answer from a property that was put on the
 * button when it was added. The rules for file names, filters and open targets sit in free
 * functions that need no dialog on screen. The installed implementation and the title are
 * process-wide state without locking.
 */
#include "platform/dialoge.h"

#include "platform/oeffner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace kalvo {

namespace {

// Key shared by knopf_anlegen, which writes the answer, and antwort_von, which reads it; with
// differing keys every answer would read as 0, that is Antwort::keine.
const char* const antwort_eigenschaft = "kalvo_antwort";

QString& titel_speicher() {
  static QString titel;
  return titel;
}

// An open modal dialog takes precedence, since a box parented to the window beneath it could end
// up behind that dialog. The result is null when no window of the program is active; boxes then
// have no parent.
QWidget* elternfenster() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

QPushButton* knopf_anlegen(QMessageBox& box, const QString& text, QMessageBox::ButtonRole rolle, Antwort antwort) {
  QPushButton* k = box.addButton(text, rolle);
  k->setProperty(antwort_eigenschaft, int(antwort));
  return k;
}

std::unique_ptr<QMessageBox> box_anlegen(QMessageBox::Icon symbol, const QString& titel, const QString& text,
                                         QWidget* eltern) {
  // NoButton, because a standard button would not carry the answer property; buttons come from
  // knopf_anlegen alone.
  auto box = std::make_unique<QMessageBox>(symbol, titel, text, QMessageBox::NoButton, eltern);
  // The texts are the program's plain messages; a '<' in them must not switch on rich text.
  box->setTextFormat(Qt::PlainText);
  return box;
}

// The return value of exec() is ignored: for buttons added by text it does not identify the
// answer.
Antwort zeigen(QMessageBox& box) {
  box.exec();
  return antwort_von(box);
}

}  // namespace

bool ist_adresse(const QString& text) {
  // A scheme has two letters at least, so that a drive letter ("C:") stays a file name.
  static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return schema.match(text.trimmed()).hasMatch();
}

// A plain name that is no existing file is not guessed into a web address, so that a missing help file
// reports failure instead of sending the browser to a host of that name.
std::optional<QUrl> oeffnungsziel(const QString& ziel) {
  const QString t = ziel.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Files are tested before addresses, so an existing file whose name looks like a scheme still
  // opens as a file. A relative name counts from the current directory.
  QFileInfo datei(t);
  if (datei.exists()) return QUrl::fromLocalFile(datei.absoluteFilePath());
  if (ist_adresse(t)) {
    QUrl url(t);
    if (url.isValid()) return url;
  } else if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    return QUrl::fromUserInput(t);
  }
  return std::nullopt;
}

namespace {

class EchteDialoge final : public Dialoge {
 public:
  Antwort warnung(const QString& text, unsigned knoepfe) override {
    auto box = warnung_bauen(text, knoepfe, elternfenster());
    return zeigen(*box);
  }
  Antwort bestaetigung(const QString& text) override {
    auto box = bestaetigung_bauen(text, elternfenster());
    return zeigen(*box);
  }
  void stopmeldung(const QString& text) override {
    auto box = stopmeldung_bauen(text, elternfenster());
    zeigen(*box);
  }
  std::optional<QString> speichern(const Speicheroptionen& o) override {
    QFileDialog dlg(elternfenster(), o.titel);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // Our own dialog, so that overwrite and create questions are ours, in German, and the same everywhere.
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (!o.filter.isEmpty()) dlg.setNameFilter(filter_nach_qt(o.filter));
    dlg.setDefaultSuffix(o.standard_endung);
    if (!o.dateiname.isEmpty()) {
      QFileInfo start(o.dateiname);
      // Only an absolute name moves the start folder; a bare name is just preselected in the
      // folder the dialog already shows.
      if (start.isAbsolute()) dlg.setDirectory(start.absolutePath());
      dlg.selectFile(start.fileName());
    }
    // A refused name keeps the dialog open for another choice, as a save dialog does.
    while (dlg.exec() == QDialog::Accepted) {
      const QStringList gewaehlt = dlg.selectedFiles();
      if (gewaehlt.isEmpty()) continue;
      // Passing *this sends the warnings and questions through this same implementation. None
      // repeats the loop; only cancelling the dialog leaves it without a path.
      if (auto pfad = speicherziel_bestaetigen(gewaehlt.first(), o, *this)) return pfad;
    }
    return std::nullopt;
  }
  std::optional<QString> datei_waehlen(const Oeffnungsoptionen& o) override {
    QFileDialog dlg(elternfenster(), o.titel, o.ordner);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOptions(QFileDialog::DontUseNativeDialog);
    if (!o.filter.isEmpty()) dlg.setNameFilter(filter_nach_qt(o.filter));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first();
  }
  Antwort ja_nein_abbrechen(const QString& text) override {
    auto box = ja_nein_abbrechen_bauen(text, elternfenster());
    return zeigen(*box);
  }
  bool oeffnen(const QString& datei_oder_adresse) override {
    const auto url = oeffnungsziel(datei_oder_adresse);
    // Without a target the desktop is not asked at all and the result is false.
    return url && desktop_oeffnen(*url);
  }
  bool drucken(QPrinter& drucker) override {
    QPrintDialog dlg(&drucker, elternfenster());
    return dlg.exec() == QDialog::Accepted;
  }
};

EchteDialoge& echte_dialoge() {
  static EchteDialoge d;
  return d;
}

Dialoge* eingesetzt = nullptr;

}  // namespace

// Looked up at each call, so a reference kept from earlier does not follow a later
// dialoge_einsetzen.
Dialoge& dialoge() { return eingesetzt != nullptr ? *eingesetzt : echte_dialoge(); }

// Only the pointer is stored: the caller keeps ownership and must keep the object alive until
// another one or nullptr is installed.
void dialoge_einsetzen(Dialoge* d) { eingesetzt = d; }

QString anwendungstitel() {
  // An empty stored title counts as not set and gives way to the application name, as long as an
  // application object exists.
  if (!titel_speicher().isEmpty() || QCoreApplication::instance() == nullptr) return titel_speicher();
  return QCoreApplication::applicationName();
}

// Not Qt's application display name: the X11 and Windows layers append that to every window title, so a
// warning would be captioned "Warnung — Kalvo (beta, Testversion)" instead of "Warnung".
void anwendungstitel_setzen(const QString& titel) { titel_speicher() = titel; }

std::unique_ptr<QMessageBox> warnung_bauen(const QString& text, unsigned knoepfe, QWidget* eltern) {
  auto box = box_anlegen(QMessageBox::Warning, QStringLiteral("Warnung"), text, eltern);
  QPushButton* ok = nullptr;
  QPushButton* abbrechen = nullptr;
  // OK is also added when neither bit is set, so the box has at least one button: 0 or 1 gives OK,
  // 2 gives Abbrechen, 3 gives both.
  if ((knoepfe & knopf_ok) != 0 || (knoepfe & knopf_abbrechen) == 0)
    ok = knopf_anlegen(*box, QStringLiteral("OK"), QMessageBox::AcceptRole, Antwort::ok);
  if ((knoepfe & knopf_abbrechen) != 0)
    abbrechen = knopf_anlegen(*box, QStringLiteral("Abbrechen"), QMessageBox::RejectRole, Antwort::abbrechen);
  box->setDefaultButton(ok != nullptr ? ok : abbrechen);
  // Enter prefers OK, while Escape or closing prefers Abbrechen; with a single button both lead to
  // it. Neither pointer can be null here.
  box->setEscapeButton(abbrechen != nullptr ? abbrechen : ok);
  return box;
}

std::unique_ptr<QMessageBox> bestaetigung_bauen(const QString& text, QWidget* eltern) {
  auto box = box_anlegen(QMessageBox::Question, QStringLiteral("Bestätigen"), text, eltern);
  QPushButton* ja = knopf_anlegen(*box, QStringLiteral("&Ja"), QMessageBox::YesRole, Antwort::ja);
  QPushButton* nein = knopf_anlegen(*box, QStringLiteral("&Nein"), QMessageBox::NoRole, Antwort::nein);
  box->setDefaultButton(ja);
  // Closing the question counts as Nein, so speicherziel_bestaetigen then refuses the path.
  box->setEscapeButton(nein);
  return box;
}

std::unique_ptr<QMessageBox> ja_nein_abbrechen_bauen(const QString& text, QWidget* eltern) {
  auto box = box_anlegen(QMessageBox::Question, QStringLiteral("Bestätigen"), text, eltern);
  QPushButton* ja = knopf_anlegen(*box, QStringLiteral("&Ja"), QMessageBox::YesRole, Antwort::ja);
  knopf_anlegen(*box, QStringLiteral("&Nein"), QMessageBox::NoRole, Antwort::nein);
  QPushButton* abbrechen = knopf_anlegen(*box, QStringLiteral("Abbrechen"), QMessageBox::RejectRole,
                                         Antwort::abbrechen);
  box->setDefaultButton(ja);
  // Unlike in bestaetigung_bauen, closing must stay distinct from Nein, so the escape button is
  // Abbrechen.
  box->setEscapeButton(abbrechen);
  return box;
}

std::unique_ptr<QMessageBox> stopmeldung_bauen(const QString& text, QWidget* eltern) {
  auto box = box_anlegen(QMessageBox::Critical, anwendungstitel(), text, eltern);
  QPushButton* ok = knopf_anlegen(*box, QStringLiteral("OK"), QMessageBox::AcceptRole, Antwort::ok);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  return box;
}

Antwort antwort_von(const QMessageBox& box) {
  // Closing the window without a button counts as the escape button.
  QAbstractButton* k = box.clickedButton();
  if (k == nullptr) k = box.escapeButton();
  if (k == nullptr) return Antwort::keine;
  // A button without the property yields 0, which is Antwort::keine as the first enumerator; that
  // order matters here.
  return Antwort(k->property(antwort_eigenschaft).toInt());
}

QString filter_nach_qt(const QString& filter) {
  const QStringList teile = filter.split(QLatin1Char('|'));
  QStringList eintraege;
  // Parts are taken in pairs of label and pattern: "Bild|*.a;*.b" becomes "Bild (*.a *.b)", as Qt
  // separates patterns by spaces.
  for (int i = 0; i + 1 < teile.size(); i += 2) {
    QString muster = teile[i + 1];
    muster.replace(QLatin1Char(';'), QLatin1Char(' '));
    eintraege << teile[i].trimmed() + QStringLiteral(" (") + muster.simplified() + QLatin1Char(')');
  }
  // An unpaired last part is passed on unchanged, so a filter without '|' that is already in Qt's
  // form survives.
  if (teile.size() % 2 == 1 && !teile.last().isEmpty()) eintraege << teile.last();
  return eintraege.join(QStringLiteral(";;"));
}

std::optional<QString> speicherziel_bestaetigen(const QString& gewaehlt, const Speicheroptionen& o, Dialoge& fragen) {
  if (gewaehlt.trimmed().isEmpty()) return std::nullopt;
  QString pfad = QFileInfo(gewaehlt).absoluteFilePath();
  QFileInfo info(pfad);
  // With "wmf" as default, "bild" and "bild." both become "bild.wmf", while "bild.v2" stays, since
  // "v2" counts as its extension.
  if (info.suffix().isEmpty() && !o.standard_endung.isEmpty()) {
    if (!pfad.endsWith(QLatin1Char('.'))) pfad += QLatin1Char('.');
    pfad += o.standard_endung;
    // The checks below must look at the extended path, not at the name as typed.
    info = QFileInfo(pfad);
  }
  const QString anzeige = QDir::toNativeSeparators(pfad);
  if (o.pfad_muss_existieren && !info.absoluteDir().exists()) {
    fragen.warnung(QStringLiteral("Der Ordner %1 existiert nicht.").arg(QDir::toNativeSeparators(info.absolutePath())),
                   knopf_ok);
    return std::nullopt;
  }
  // Must come before the exists() test, which is true for folders too and would lead to the
  // overwrite question.
  if (info.isDir()) {
    fragen.warnung(QStringLiteral("%1 ist ein Ordner.").arg(anzeige), knopf_ok);
    return std::nullopt;
  }
  // Anything but Ja refuses, Antwort::keine included. With the matching flag off, the path is
  // accepted without a question.
  if (info.exists()) {
    if (o.ueberschreiben_fragen &&
        fragen.bestaetigung(QStringLiteral("%1 existiert bereits.\nSoll die Datei ersetzt werden?").arg(anzeige)) !=
            Antwort::ja)
      return std::nullopt;
  } else if (o.erstellen_fragen &&
             fragen.bestaetigung(
                 QStringLiteral("Die Datei %1 existiert nicht.\nSoll sie erstellt werden?").arg(anzeige)) !=
                 Antwort::ja) {
    return std::nullopt;
  }
  // Returned with Qt's forward slashes; the native form in anzeige is for messages only.
  return pfad;
}

}  // namespace kalvo
