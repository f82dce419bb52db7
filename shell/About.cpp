/*
 * Builds the about box at fixed pixel positions and keeps one instance in the global AboutBox.
 * about_box() fills that pointer on demand and the destructor clears it, so a box deleted with its
 * parent is made anew at the next request. Placement on the screen waits for showEvent.
 */
#include "shell/About.h"

#include "shell/Main.h"
#include "shell/hersteller.h"
#include "shell/symbole.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kalvo {

namespace {
QLabel* fettes_label(const QString& text, const QString& name, QWidget* eltern, int x, int y) {
  auto* l = new QLabel(text, eltern);
  l->setObjectName(name);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->move(x, y);
  // Measured after the bold font is set, because bold text needs more width.
  l->adjustSize();
  return l;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* eltern) : QDialog(eltern) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Info"));
  // A dialog border: fixed size, no minimise or maximise box, no help button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(293, 162);
  setModal(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // Lowered inner and lowered outer bevel: a two-pixel sunken panel.
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(8, 8, 281, 113);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(24, 16, 32, 32);
  ProgramIcon->setPixmap(programmsymbol().pixmap(32, 32));
  ProgramIcon->setAccessibleName(QStringLiteral("Programmsymbol"));

  ProductName = fettes_label(QStringLiteral("Kalvo"), QStringLiteral("ProductName"), Panel1, 80, 16);
  Version = fettes_label(QStringLiteral("Version: beta"), QStringLiteral("Version"), Panel1, 80, 32);
  Hersteller = fettes_label(hersteller::name_und_jahr, QStringLiteral("Hersteller"), Panel1, 24, 64);
  Webadresse = fettes_label(hersteller::webadresse, QStringLiteral("Webadresse"), Panel1, 24, 80);
  // The width becomes 281 - 24 - 8 = 249 pixels; with it fixed, the second adjustSize fits the
  // height to the wrapped lines.
  Webadresse->setWordWrap(true);
  Webadresse->setFixedWidth(Panel1->width() - 24 - 8);
  Webadresse->adjustSize();

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(80, 130, 129, 23);
  OKButton->setDefault(true);
  // accept() hides the dialog without deleting it, so about_box() can hand out the same object
  // again.
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox* about_box() {
  if (AboutBox == nullptr) AboutBox = new TAboutBox(MainForm);
  return AboutBox;
}

TAboutBox::~TAboutBox() {
  // A box constructed directly, beside the shared one, must leave the pointer alone.
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
    // Repeated at every show. move() places the frame's corner, so the rectangle centred here
    // includes the title bar.
    QRect rahmen = frameGeometry();
    rahmen.moveCenter(s->availableGeometry().center());
    move(rahmen.topLeft());
  }
  OKButton->setFocus();
}

}  // namespace kalvo
