#pragma once
// The market input window: five pages on which the user enters the market and starts every computation.
// Its handlers read and check the input, call the model and the drawing routines and write the labels;
// every value lives in the model state, the window keeps none of its own.
#include "model/defs.h"
#include "model/eingaberegeln.h"
#include "model/lektion.h"
#include "platform/kern/gleitkomma.h"
#include "platform/reiter.h"
#include "platform/steuerung.h"
#include "platform/takt.h"
#include "platform/vergroesserung.h"
#include "platform/zahlanzeige.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace kalvo {

class TKalvo;
inline TKalvo* Kalvo = nullptr;  // the global form object

void aktualisieren();
void gleichgewicht_anzeigen();
void skalierung_lesen();
void periode_ausfuehren();
void wert_pruefen(extended& ziel, const QString& eingabetext, const QString& bereichsmeldung, extended untergrenze,
                  extended obergrenze, int& fehler);
// The same with the range and message of a box.
void wert_pruefen(extended& ziel, const QString& eingabetext, const Wertebereich& bereich, int& fehler);
char16_t enter_weiter(char16_t taste);

class TKalvo : public QWidget {  // MDI child content; objectName "Kalvo", windowTitle "Kalvo"
  Q_OBJECT
 public:
  explicit TKalvo(QWidget* eltern = nullptr);  // builds the pages, then FormCreate(); sets Kalvo = this
  ~TKalvo() override;

  QScrollArea* Rollbereich;  // holds Werte; scrolls it when the window is smaller than a page
  Registerkarten* Werte;
  Seite *ParSheet, *TabSheet2, *TabSheet3, *Elastizitaet, *fixpr;
  // Parameter
  Eingabefeld *a_edit, *b_edit, *c_edit, *d_edit;
  Kombobox *pskala, *xskala;
  QLabel *Gleichgewichtsmenge, *Gleichgewichtspreis;
  QPushButton* Zeichnen;
  // Dynamik
  Radiogruppe* Modell;
  Kombobox *alpha_edit, *startpreis_edit;
  QPushButton *neustart, *schritt;
  QLabel *LPeriode, *LMenge, *LPreis;
  // beside the page's own controls: the lab window, the autoplay and the stability verdict
  QPushButton *verlauf, *abspielen;
  Auswahlfeld* intervall;
  QLabel* LUrteil;
  // Steuern
  Kombobox* steuersatz_box;
  QPushButton *prente_button, *krente_button, *nsteuer_button, *asteuer_button;
  QLabel *kr_label, *pr_label;
  QGroupBox* GroupBox1;
  QLabel *krns_label, *prns_label, *inzidenz_label, *allverlust_label, *steuerumsatz_label;
  // Elastizitäten
  Radiogruppe* funktion_radio;
  Eingabefeld* Wert_edit;
  QLabel *Elast_label, *umsatz_label;
  kalvo::Schieber* Schieber;  // inside TKalvo the name is the member: create it as `new kalvo::Schieber`
  // Fixpreis
  QLabel* fixpreis_label;
  Kombobox* fixpreis_box;
  QPushButton* fixpreis_setzen_button;
  QLabel* aue_label;
  QGroupBox* GroupBox2;
  QPushButton *all_verlust_button, *umv_button, *Button1, *Button2;

  // Presentation zoom of the whole window: fonts, positions and sizes of the controls times `faktor`
  // (1 = as designed).
  void vergroesserung_setzen(double faktor);
  double vergroesserung() const;

  // handlers
  void FormCreate();
  void ZeichnenClick();
  void a_editExit();
  void b_editExit();
  void c_editExit();
  void d_editExit();
  void pskalaExit();
  void xskalaExit();
  void ModellClick();
  void alpha_editChange();
  void startpreis_editExit();
  void neustartClick();
  void schrittClick();
  void verlaufClick();
  void abspielenClick();
  void krente_buttonClick();
  void prente_buttonClick();
  void steuersatz_boxChange();
  void nsteuer_buttonClick();
  void asteuer_buttonClick();
  void ElastizitaetEnter();
  void ElastizitaetExit();
  void SchieberChange();
  void Wert_editChange();
  void DiagrammMouseDown(Qt::MouseButton knopf, int X, int Y);
  void fixpreis_setzen_buttonClick();
  void all_verlust_buttonClick();
  void umv_buttonClick();

  // What the pages hold now as a lesson (without title): a box's typed text where it passes the box's
  // rule, else the value the program would fall back to.
  Lektion lektion_erfassen() const;
  // Sets the whole state from a checked lesson in one place, runs the update cycle once and shows the
  // lesson's page; results of the previous market go back to their first texts.
  void lektion_anwenden(const Lektion& l);

  // The verdict of the chosen model, market and alpha into LUrteil (and to the lab window).
  void urteil_zeigen();
  // Autoplay: one period per beat of the clock, until the user or the path stops it.
  bool spielt() const { return spielt_; }
  void autoplay_anhalten(const QString& grund);
  void takt_einsetzen(std::unique_ptr<Takt> takt);  // tests beat a clock of their own
  // While the autoplay runs, a model warning goes to the status line and is kept for one warning at the end.
  void meldung_sammeln();

 signals:
  void verlauf_zeigen();       // "Verlauf…": the shell opens the lab window
  void anpassung_geaendert();  // a period, a reset, or a change of model, alpha or market
  void statusmeldung(const QString& text);

 protected:
  bool eventFilter(QObject* objekt, QEvent* e) override;

 private:
  Vergroesserung vergroesserung_{this};
  void takt_schlag();
  // The elasticity page's labels and slider for the quantity in its box, and the cursor line with them
  // unless the page is not in view.
  void elastizitaet_zeigen(bool cursorlinie);
  void parameter_seite_bauen();
  void dynamik_seite_bauen();
  void steuern_seite_bauen();
  void elastizitaet_seite_bauen();
  void fixpreis_seite_bauen();

  std::unique_ptr<Takt> takt_;
  bool spielt_ = false;
  QStringList gesammelt_;  // the distinct model warnings of the running autoplay
};

// Label texts may grow later; the label grows with them so that no text is ever cut off.
void label_setzen(QLabel* label, const QString& text);

// Builds the model's warning from its flags and shows it, with both buttons; the answer changes nothing.
void meldung_zeigen();

// The number display with as many decimals as the model shows for this value (nachkommastellen).
QString zahl_anzeige(extended wert);

// The font colour of a control (for an editable combo box also of its line edit), repainted at once.
void schriftfarbe_setzen(QWidget* w, const QColor& farbe);

// Accessible name (the text of the label in front of the control; empty keeps the control's own text)
// and, as description, the status part of the control's hint, else of its page's hint. Call after the
// control's hint is set and it sits on its page.
void barrierefrei_setzen(QWidget* w, const QString& name = {});

}  // namespace kalvo
