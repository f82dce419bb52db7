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
  // The controls of the other four pages are reached through accessors, which build their page first:
  // whoever reaches a control finds it as it would be had every page been built at start.
  // Dynamik
  Radiogruppe* Modell() const { return bereit(TabSheet2, Modell_); }
  Kombobox* alpha_edit() const { return bereit(TabSheet2, alpha_edit_); }
  Kombobox* startpreis_edit() const { return bereit(TabSheet2, startpreis_edit_); }
  QPushButton* neustart() const { return bereit(TabSheet2, neustart_); }
  QPushButton* schritt() const { return bereit(TabSheet2, schritt_); }
  QLabel* LPeriode() const { return bereit(TabSheet2, LPeriode_); }
  QLabel* LMenge() const { return bereit(TabSheet2, LMenge_); }
  QLabel* LPreis() const { return bereit(TabSheet2, LPreis_); }
  // beside the page's own controls: the lab window, the autoplay and the stability verdict
  QPushButton* verlauf() const { return bereit(TabSheet2, verlauf_); }
  QPushButton* abspielen() const { return bereit(TabSheet2, abspielen_); }
  Auswahlfeld* intervall() const { return bereit(TabSheet2, intervall_); }
  QLabel* LUrteil() const { return bereit(TabSheet2, LUrteil_); }
  // Steuern
  Kombobox* steuersatz_box() const { return bereit(TabSheet3, steuersatz_box_); }
  QPushButton* prente_button() const { return bereit(TabSheet3, prente_button_); }
  QPushButton* krente_button() const { return bereit(TabSheet3, krente_button_); }
  QPushButton* nsteuer_button() const { return bereit(TabSheet3, nsteuer_button_); }
  QPushButton* asteuer_button() const { return bereit(TabSheet3, asteuer_button_); }
  QLabel* kr_label() const { return bereit(TabSheet3, kr_label_); }
  QLabel* pr_label() const { return bereit(TabSheet3, pr_label_); }
  QGroupBox* GroupBox1() const { return bereit(TabSheet3, GroupBox1_); }
  QLabel* krns_label() const { return bereit(TabSheet3, krns_label_); }
  QLabel* prns_label() const { return bereit(TabSheet3, prns_label_); }
  QLabel* inzidenz_label() const { return bereit(TabSheet3, inzidenz_label_); }
  QLabel* allverlust_label() const { return bereit(TabSheet3, allverlust_label_); }
  QLabel* steuerumsatz_label() const { return bereit(TabSheet3, steuerumsatz_label_); }
  // Elastizitäten
  Radiogruppe* funktion_radio() const { return bereit(Elastizitaet, funktion_radio_); }
  Eingabefeld* Wert_edit() const { return bereit(Elastizitaet, Wert_edit_); }
  QLabel* Elast_label() const { return bereit(Elastizitaet, Elast_label_); }
  QLabel* umsatz_label() const { return bereit(Elastizitaet, umsatz_label_); }
  kalvo::Schieber* Schieber() const { return bereit(Elastizitaet, Schieber_); }
  // Fixpreis
  QLabel* fixpreis_label() const { return bereit(fixpr, fixpreis_label_); }
  Kombobox* fixpreis_box() const { return bereit(fixpr, fixpreis_box_); }
  QPushButton* fixpreis_setzen_button() const { return bereit(fixpr, fixpreis_setzen_button_); }
  QLabel* aue_label() const { return bereit(fixpr, aue_label_); }
  QGroupBox* GroupBox2() const { return bereit(fixpr, GroupBox2_); }
  QPushButton* all_verlust_button() const { return bereit(fixpr, all_verlust_button_); }
  QPushButton* umv_button() const { return bereit(fixpr, umv_button_); }
  QPushButton* Button1() const { return bereit(fixpr, Button1_); }
  QPushButton* Button2() const { return bereit(fixpr, Button2_); }

  // Builds page i (of Werte) now unless it is built; the same for every page.
  void seite_bereit(int i) const;
  void seiten_bereit() const;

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
  // By reference: the member is read after the build has set it.
  template <typename T>
  static T* bereit(Seite* seite, T* const& control) {
    seite->bereitstellen();
    return control;
  }
  Vergroesserung vergroesserung_{this};
  // Dynamik
  Radiogruppe* Modell_ = nullptr;
  Kombobox* alpha_edit_ = nullptr;
  Kombobox* startpreis_edit_ = nullptr;
  QPushButton* neustart_ = nullptr;
  QPushButton* schritt_ = nullptr;
  QLabel* LPeriode_ = nullptr;
  QLabel* LMenge_ = nullptr;
  QLabel* LPreis_ = nullptr;
  QPushButton* verlauf_ = nullptr;
  QPushButton* abspielen_ = nullptr;
  Auswahlfeld* intervall_ = nullptr;
  QLabel* LUrteil_ = nullptr;
  // Steuern
  Kombobox* steuersatz_box_ = nullptr;
  QPushButton* prente_button_ = nullptr;
  QPushButton* krente_button_ = nullptr;
  QPushButton* nsteuer_button_ = nullptr;
  QPushButton* asteuer_button_ = nullptr;
  QLabel* kr_label_ = nullptr;
  QLabel* pr_label_ = nullptr;
  QGroupBox* GroupBox1_ = nullptr;
  QLabel* krns_label_ = nullptr;
  QLabel* prns_label_ = nullptr;
  QLabel* inzidenz_label_ = nullptr;
  QLabel* allverlust_label_ = nullptr;
  QLabel* steuerumsatz_label_ = nullptr;
  // Elastizitäten
  Radiogruppe* funktion_radio_ = nullptr;
  Eingabefeld* Wert_edit_ = nullptr;
  QLabel* Elast_label_ = nullptr;
  QLabel* umsatz_label_ = nullptr;
  kalvo::Schieber* Schieber_ = nullptr;
  // Fixpreis
  QLabel* fixpreis_label_ = nullptr;
  Kombobox* fixpreis_box_ = nullptr;
  QPushButton* fixpreis_setzen_button_ = nullptr;
  QLabel* aue_label_ = nullptr;
  QGroupBox* GroupBox2_ = nullptr;
  QPushButton* all_verlust_button_ = nullptr;
  QPushButton* umv_button_ = nullptr;
  QPushButton* Button1_ = nullptr;
  QPushButton* Button2_ = nullptr;
  void takt_schlag();
  // The elasticity page's labels and slider for the quantity in its box, and the cursor line with them
  // unless the page is not in view.
  void elastizitaet_zeigen(bool cursorlinie);
  void spaeter_bauen(Seite* seite, void (TKalvo::*bauen)(), const QList<QRect>& platz);
  void tabfolge_einordnen(Seite* seite);
  void parameter_seite_bauen();
  void dynamik_seite_bauen();
  void steuern_seite_bauen();
  void elastizitaet_seite_bauen();
  void fixpreis_seite_bauen();

  std::unique_ptr<Takt> takt_;
  bool spielt_ = false;
  QStringList gesammelt_;  // the distinct model warnings of the running autoplay
  QString urteil_;         // the verdict LUrteil shows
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
