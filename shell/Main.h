#pragma once
// The main window: an MDI frame holding the input window and the diagram window, with the menu, the row of
// three tool buttons and the status bar that shows the hint under the mouse.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <optional>

#include "model/lektion.h"

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace kalvo {

class TMainForm;
inline TMainForm* MainForm = nullptr;  // the application's main window

// An MDI child whose close command only minimises it (or, for a window opened on demand, hides it), so that
// every window lives as long as the frame.
class Kindfenster : public QMdiSubWindow {
  Q_OBJECT
 public:
  Kindfenster(QWidget* inhalt, QMdiArea* bereich, bool schliessen_verbirgt = false);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool schliessen_verbirgt_;
};

class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* eltern = nullptr);  // runs FormCreate; sets MainForm = this
  ~TMainForm() override;                          // runs FormDestroy

  QWidget* SpeedPanel;
  QToolButton *SaveBtn, *Zeichne, *kopiere;
  QStatusBar* StatusBar;
  QMenuBar* MainMenu1;
  QMdiArea* MDIClient;
  QMenu *File1, *Edit1, *Window1, *Optionen1, *Uebung1, *Help1;
  QAction *LektionOeffnen1, *LektionSpeichern1, *LektionSpeichernUnter1;
  QAction *N1, *Grafikspreichernals1, *Diagrammdrucken1, *FileExitItem;
  QAction *GrafikindieZwischenablagekopieren1, *Grafikneuzeichnen2;
  QAction *WindowCascadeItem, *WindowTileItem, *Grafikneuzeichnen1;
  QAction* Anpassungsprozess1;  // opens the adjustment lab
  QAction* Gitternetz1;
  // View options for a class: presentation zoom and its steps, the presentation picture, labels.
  QAction *Praesentation1, *Vergroessern1, *Verkleinern1, *Normalgroesse1, *Praesentationsbildkopieren1;
  QAction* Beschriftung1;
  QAction* AlteLinien1;
  QAction *NeueAufgabe1, *AufgabeOeffnen1;
  QAction *HelpAboutItem, *HilfeHTMLFormat1;

  // Puts a form into a new MDI child window of this frame (used at start for Diagramm and Kalvo).
  Kindfenster* kind_aufnehmen(QWidget* inhalt);
  Kindfenster* kindfenster_von(const QWidget* inhalt) const;  // the MDI child holding it, or nullptr

  // The frame's client area as the layout rule measures it: the MDI area with its two-pixel sunken edge,
  // plus SpeedPanel above and StatusBar below it. The children's coordinates count from the inside of that
  // edge, so "client size - 4" is exactly the room the children have.
  int client_breite() const;
  int client_hoehe() const;

  void FormCreate();
  void FormShow();
  void FormDestroy();
  void FormClose();
  void UpdateMenuItems();
  void Hinweis_zeigen(const QString& text);  // the application's hint event
  void FileSaveItemClick();
  void Grafikspreichernals1Click();
  void FileExitItemClick();
  void GrafikindieZwischenablagekopieren1Click();
  void kopiereClick();
  void ZeichneClick();
  void WindowCascadeItemClick();
  void WindowTileItemClick();
  void Grafikneuzeichnen1Click();
  void Anpassungsprozess1Click();  // the lab window, made on first use, shown and activated
  void Gitternetz1Click();
  void Praesentation1Click();
  void Vergroessern1Click();
  void Verkleinern1Click();
  void Normalgroesse1Click();
  void Praesentationsbildkopieren1Click();
  void Beschriftung1Click();
  void AlteLinien1Click();
  void HelpAboutItemClick();
  void HilfeHTMLFormat1Click();
  void LektionOeffnen1Click();
  void LektionSpeichern1Click();
  void LektionSpeichernUnter1Click();

  // Opens a lesson file (the callers ask about unsaved changes first): the file is checked whole and only
  // then set; a refused file gives one message and changes nothing. True when it was opened.
  bool lektion_oeffnen(const QString& pfad);
  bool lektion_speichern_nach(const QString& pfad);  // false when it could not be written (reported)
  // After a lesson was opened or saved: whether the values differ from it now.
  bool lektion_geaendert() const;
  // Asks whether to save changed values; false when the user cancels or the saving failed.
  bool aenderungen_sichern();
  QString lektion_datei() const { return lektion_.datei; }

  void Diagrammdrucken1Click();
  void NeueAufgabe1Click();
  void AufgabeOeffnen1Click();
  Kindfenster* uebung_zeigen();  // the exercise window, made on first use, shown and active

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void menue_bauen();
  void werkzeuge_bauen();
  void nebeneinander(int kalvo_breite);
  void ueberlappend();
  // Keeps the window, frame included, inside the screen's available area: smaller where it must be,
  // moved where it stands outside.
  void bildschirm_einpassen();
  // Both windows at `zoom`, the input window widened to match beside the diagram.
  void praesentation_anwenden(double zoom);
  void fensterliste_erneuern();
  void hinweis_unter_maus();
  // A lesson file dragged over any part of the window is taken by the window, also over an edit box
  // that would take its name as text; true when `e` was such a drag and is handled.
  bool lektion_gezogen(QEvent* e);

  QList<QAction*> fensterliste_;
  QPointer<QWidget> unter_maus_;  // the widget the mouse pointer is over, as far as enter/leave tell
  bool gezeigt_ = false;
  QSize entwurfsgroesse_;  // the size FormCreate gives, before the screen bounds it
  QMetaObject::Connection aktivierung_;
  struct {
    QString datei, titel;
    QString ordner;                      // where the file dialogs start: the last lesson's folder
    std::optional<Lektion> gespeichert;  // as opened or last saved
  } lektion_;
};

void update_aufrufen();

}  // namespace kalvo
