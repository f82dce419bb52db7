#pragma once
// The about box: program name, version and maker, shown modally from the help menu.
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace kalvo {

class TAboutBox;
inline TAboutBox* AboutBox = nullptr;  // null until about_box() first makes it
// The about box, made when first asked for ("Inf&o", a test): nobody sees it before, and its bold
// labels would load fonts the start-up does not need.
TAboutBox* about_box();

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* eltern = nullptr);
  ~TAboutBox() override;
  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Hersteller;  // maker and year
  QLabel* Webadresse;  // the maker's web address, word-wrapped
  QPushButton* OKButton;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Runs a dialog modally and returns its result. Tests replace it, so that no nested event loop is
// needed to look at a modal box.
inline std::function<int(QDialog&)> modal_ausfuehren = [](QDialog& d) { return d.exec(); };

}  // namespace kalvo
