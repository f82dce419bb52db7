// The main window's lesson commands: opening and saving lesson files, a file dropped onto the window,
// and the question about unsaved changes.
#include "eingabe/eingabe.h"
#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "shell/Main.h"
#include "shell/lektionsdatei.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>

namespace kalvo {

namespace {

const QString lektionsfilter = QStringLiteral("Kalvo-Lektion|*.kalvo|Alle Dateien|*");

// The program keeps no settings: without a lesson in this run the dialogs start in the user's documents.
QString anfangsordner(const QString& zuletzt) {
  if (!zuletzt.isEmpty()) return zuletzt;
  const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(dokumente).isDir() ? dokumente : QDir::homePath();
}

// The first local lesson file of a drag, if it carries one.
QString gezogene_lektion(const QMimeData* daten) {
  if (daten == nullptr || !daten->hasUrls()) return {};
  for (const QUrl& url : daten->urls())
    if (url.isLocalFile() && url.toLocalFile().endsWith(QStringLiteral(".kalvo"), Qt::CaseInsensitive))
      return url.toLocalFile();
  return {};
}

// The lesson's title at the right of the status bar, where the hints under the mouse do not overwrite it;
// made when the first lesson is opened or saved.
void titel_zeigen(QStatusBar* leiste, const QString& titel) {
  auto* label = leiste->findChild<QLabel*>(QStringLiteral("Lektionstitel"));
  if (label == nullptr) {
    label = new QLabel(leiste);
    label->setObjectName(QStringLiteral("Lektionstitel"));
    label->setAccessibleName(QStringLiteral("Lektion"));
    // The title comes from a file anyone may have written: shown as the text it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    leiste->addPermanentWidget(label);
  }
  label->setText(QStringLiteral("Lektion: ") + titel);
}

}  // namespace

void TMainForm::LektionOeffnen1Click() {
  if (!aenderungen_sichern()) return;
  const auto pfad = dialoge().datei_waehlen(
      Oeffnungsoptionen{QStringLiteral("Lektion öffnen"), lektionsfilter, anfangsordner(lektion_.ordner)});
  if (pfad) lektion_oeffnen(*pfad);
}

void TMainForm::LektionSpeichern1Click() {
  if (lektion_.datei.isEmpty())
    LektionSpeichernUnter1Click();
  else
    lektion_speichern_nach(lektion_.datei);
}

void TMainForm::LektionSpeichernUnter1Click() {
  const QString name = lektion_.datei.isEmpty() ? QStringLiteral("Lektion.kalvo")
                                                : QFileInfo(lektion_.datei).fileName();
  Speicheroptionen optionen{QStringLiteral("Lektion speichern"), lektionsfilter, QStringLiteral("kalvo"),
                            QDir(anfangsordner(lektion_.ordner)).filePath(name)};
  // A new lesson file is what the user asked for; only replacing one needs a question.
  optionen.erstellen_fragen = false;
  if (const auto pfad = dialoge().speichern(optionen)) lektion_speichern_nach(*pfad);
}

bool TMainForm::lektion_oeffnen(const QString& pfad) {
  if (Kalvo == nullptr) return false;
  QString meldung;
  const std::optional<Lektion> l = lektion_lesen(pfad, meldung);
  if (!l) {
    dialoge().warnung(meldung, knopf_ok);
    return false;
  }
  Kalvo->lektion_anwenden(*l);
  lektion_.datei = QFileInfo(pfad).absoluteFilePath();
  lektion_.ordner = QFileInfo(pfad).absolutePath();
  lektion_.titel = QString::fromStdString(l->titel);
  // What the program shows now is the lesson; later changes are judged against that.
  lektion_.gespeichert = Kalvo->lektion_erfassen();
  const QString titel = lektion_.titel.simplified();
  titel_zeigen(StatusBar, titel.isEmpty() ? QFileInfo(pfad).fileName() : titel);
  return true;
}

bool TMainForm::lektion_speichern_nach(const QString& pfad) {
  if (Kalvo == nullptr) return false;
  Lektion l = Kalvo->lektion_erfassen();
  // A lesson saved for the first time is named after its file; the teacher may edit the title there.
  const QString titel = lektion_.titel.isEmpty() ? QFileInfo(pfad).completeBaseName() : lektion_.titel;
  l.titel = titel.toStdString();
  QString fehler;
  if (!lektion_schreiben(pfad, l, fehler)) {
    if (!fehler.endsWith(QLatin1Char('.'))) fehler += QLatin1Char('.');
    dialoge().stopmeldung(
        QStringLiteral("Die Lektion %1 kann nicht gespeichert werden: %2").arg(QDir::toNativeSeparators(pfad), fehler));
    return false;
  }
  lektion_.datei = QFileInfo(pfad).absoluteFilePath();
  lektion_.ordner = QFileInfo(pfad).absolutePath();
  lektion_.titel = titel;
  lektion_.gespeichert = l;
  titel_zeigen(StatusBar, titel.simplified());
  Hinweis_zeigen(QStringLiteral("Lektion gespeichert: ") + QDir::toNativeSeparators(lektion_.datei));
  return true;
}

bool TMainForm::lektion_geaendert() const {
  return Kalvo != nullptr && lektion_.gespeichert && !gleiche_werte(*lektion_.gespeichert, Kalvo->lektion_erfassen());
}

bool TMainForm::aenderungen_sichern() {
  if (!lektion_geaendert()) return true;
  switch (dialoge().ja_nein_abbrechen(QStringLiteral("Änderungen an der Lektion speichern?"))) {
    case Antwort::ja: return lektion_speichern_nach(lektion_.datei);
    case Antwort::nein: return true;
    default: return false;
  }
}

bool TMainForm::lektion_gezogen(QEvent* e) {
  if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop) return false;
  auto* ziehen = static_cast<QDropEvent*>(e);
  const QString pfad = gezogene_lektion(ziehen->mimeData());
  if (pfad.isEmpty()) return false;
  ziehen->acceptProposedAction();
  if (e->type() == QEvent::Drop) {
    // Questions and messages come after the drop has finished, not inside the drag's own event handling.
    QMetaObject::invokeMethod(
        this,
        [this, pfad] {
          geschuetzt([this, pfad] {
            if (aenderungen_sichern()) lektion_oeffnen(pfad);
          });
        },
        Qt::QueuedConnection);
  }
  return true;
}

}  // namespace kalvo
