#include "shell/start.h"

#include "diagram/graf.h"
#include "eingabe/eingabe.h"
#include "labor/labor.h"
#include "platform/ereignis.h"
#include "model/defs.h"
#include "platform/dialoge.h"
#include "platform/ereignis.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/symbole.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <clocale>

#ifdef KALVO_ERSTES_BILD_BEENDET
#include <QTimer>
#endif

namespace kalvo {

namespace {

#ifdef KALVO_ERSTES_BILD_BEENDET
// Start-up measurement: ends the program as soon as the diagram has been painted once.
class NachErstemBild : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !fertig_) {
      fertig_ = true;
      // exit(), not quit(): quit() would close the main window and ask the update question.
      QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool fertig_ = false;
};
#endif

}  // namespace

void fenster_erzeugen() {
  new TMainForm;
  MainForm->kind_aufnehmen(new TDiagramm);
  MainForm->kind_aufnehmen(new TKalvo);
  // The lab window is made when it is first asked for; the input window tells it what changed.
  verbinden(Kalvo, &TKalvo::verlauf_zeigen, MainForm, [] { MainForm->Anpassungsprozess1Click(); });
  verbinden(Kalvo, &TKalvo::anpassung_geaendert, MainForm, [] {
    if (Anpassung != nullptr) Anpassung->nachziehen();
  });
  verbinden(Kalvo, &TKalvo::statusmeldung, MainForm, [](const QString& text) { MainForm->Hinweis_zeigen(text); });
}

void fenster_zerstoeren() {
  delete AboutBox;
  delete MainForm;
}

void keine_einstellungen() {
  // A file cannot hold a folder, so nothing below /dev/null can be created or found, not even by root.
  for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(f, QSettings::UserScope, QStringLiteral("/dev/null"));
}

void befehlszeile_oeffnen(const QStringList& argumente) {
  // QApplication has taken its own options out already.
  for (qsizetype i = 1; i < argumente.size(); ++i) {
    if (argumente[i].startsWith(QLatin1Char('-'))) continue;
    if (MainForm != nullptr) MainForm->lektion_oeffnen(argumente[i]);
    return;
  }
}

int programm_starten(int argc, char** argv) {
  defs_initialisieren();
  QApplication app(argc, argv);
  // QApplication takes over the user's locale; the decimal separator of the C library must stay '.'.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("kalvo"));
  keine_einstellungen();
  QApplication::setWindowIcon(programmsymbol());

  // Qt's own dialogs and context menus in German; without the translation they stay English.
  QTranslator qt_deutsch;
  if (qt_deutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_deutsch);

  anwendungstitel_setzen(QStringLiteral("Kalvo (beta, Testversion)"));
  fenster_erzeugen();
#ifdef KALVO_ERSTES_BILD_BEENDET
  NachErstemBild beobachter;
  Diagramm->installEventFilter(&beobachter);
#endif
  MainForm->show();
  // The lesson comes once the start-up is complete and the window is up.
  QMetaObject::invokeMethod(
      MainForm, [] { geschuetzt([] { befehlszeile_oeffnen(QCoreApplication::arguments()); }); }, Qt::QueuedConnection);
  const int ergebnis = QApplication::exec();
  // The windows end with the process: taking their trees apart here would only cost time. The
  // application object still ends below, as it hands the clipboard over and closes the display.
  defs_finalisieren();
  return ergebnis;
}

}  // namespace kalvo
