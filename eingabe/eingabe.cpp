#include "eingabe/eingabe.h"

#include "model/oekonom.h"
#include "platform/hinweise.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace kalvo {

TKalvo::TKalvo(QWidget* eltern) : QWidget(eltern) {
  Kalvo = this;
  setObjectName(QStringLiteral("Kalvo"));
  setWindowTitle(QStringLiteral("Kalvo"));
  resize(286, 550);
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPixelSize(16);
  setFont(schrift);

  Werte = new Registerkarten(this);
  Werte->setObjectName(QStringLiteral("Werte"));
  // "MS Sans Serif" is a Windows bitmap font. A named family that we install stands in for it, not the
  // desktop's default sans-serif, so that the fixed layout of the pages fits on every machine.
  QFont tabschrift(QStringLiteral("Arial"));
  tabschrift.setStyleHint(QFont::SansSerif);
  tabschrift.setPixelSize(13);
  Werte->setFont(tabschrift);
  hinweis_setzen(Werte, QStringLiteral("Klicken Sie auf eine Registerkarte"));
  barrierefrei_setzen(Werte);
  auto* rahmen = new QVBoxLayout(this);
  rahmen->setContentsMargins(0, 0, 0, 0);
  rahmen->addWidget(Werte);

  auto seite = [this](const char* name, const QString& titel, const QString& hint) {
    auto* s = new Seite;
    s->setObjectName(QString::fromLatin1(name));
    hinweis_setzen(s, hint);
    barrierefrei_setzen(s, titel);
    Werte->addTab(s, titel);
    return s;
  };
  ParSheet = seite("ParSheet", QStringLiteral("Parameter"),
                   QStringLiteral("Angebots- und Nachfragefunktion spezifizieren"));
  TabSheet2 = seite("TabSheet2", QStringLiteral("Dynamik"), QStringLiteral("Einen Anpassungsprozeß simulieren"));
  TabSheet3 = seite("TabSheet3", QStringLiteral("Steuern"),
                    QStringLiteral("Renten und Mengensteuern analysieren"));
  Elastizitaet = seite("Elastizitaet", QStringLiteral("Elastizitäten"), QStringLiteral("Elastizitäten ermitteln"));
  fixpr = seite("fixpr", QStringLiteral("Fixpreis"), QStringLiteral("Einen Mindest- oder Höchstpreis setzen"));
  Werte->setCurrentWidget(ParSheet);

  parameter_seite_bauen();
  dynamik_seite_bauen();
  steuern_seite_bauen();
  elastizitaet_seite_bauen();
  fixpreis_seite_bauen();

  fokus_verfolgen(this);
  FormCreate();
}

TKalvo::~TKalvo() {
  if (Kalvo == this) Kalvo = nullptr;
}

void TKalvo::FormCreate() {
  a_edit->text_setzen(zahl_anzeige(a));
  b_edit->text_setzen(zahl_anzeige(b));
  c_edit->text_setzen(zahl_anzeige(c));
  d_edit->text_setzen(zahl_anzeige(d));
  pskala->index_setzen(0);
  xskala->index_setzen(0);
  aktualisieren();
  steuersatz_box->index_setzen(0);
  startpreis_edit->index_setzen(0);
  alpha_edit->index_setzen(0);
  fixpreis_box->index_setzen(0);
  alpha = 0.5L;
  startpreis = gg_preis_aus(a, b, c, d) * 0.5L;
  preis = startpreis;
  menge = handelsmenge(startpreis);
  schriftfarbe_setzen(alpha_edit, QColor(192, 192, 192));
}

void label_setzen(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

QString zahl_anzeige(extended wert) {
  return zahl_anzeige(wert, nachkommastellen(wert));
}

void schriftfarbe_setzen(QWidget* w, const QColor& farbe) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Text, farbe);
  palette.setColor(QPalette::ButtonText, farbe);
  palette.setColor(QPalette::WindowText, farbe);
  w->setPalette(palette);
  // An editable combo box paints its text in its line edit, which keeps a palette of its own.
  if (auto* kombi = qobject_cast<QComboBox*>(w); kombi != nullptr && kombi->lineEdit() != nullptr)
    kombi->lineEdit()->setPalette(palette);
  w->update();
}

void barrierefrei_setzen(QWidget* w, const QString& name) {
  if (!name.isEmpty()) w->setAccessibleName(name);
  w->setAccessibleDescription(statustext_fuer(w));
}

}  // namespace kalvo
