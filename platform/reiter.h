#pragma once
// The page control: a tab row that wraps its tabs into as many rows as its width needs (the row of the
// selected tab next to the page, the tab under the mouse highlighted), above a stack of pages. Qt's tab
// bar keeps one row and scrolls it, which cuts captions off and hides tabs; the interface follows
// QTabWidget and QTabBar so that code written for them fits.
#include <QFont>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <vector>

class QStackedWidget;

namespace kalvo {

class Reiterleiste : public QWidget {
  Q_OBJECT
 public:
  explicit Reiterleiste(QWidget* eltern = nullptr);

  int addTab(const QString& text);
  int count() const;
  QString tabText(int i) const;
  int currentIndex() const;
  void setCurrentIndex(int i);  // emits currentChanged when the index changes
  QRect tabRect(int i) const;   // in this widget's coordinates; empty for no tab
  int tabAt(const QPoint& p) const;
  int hervorgehoben() const;  // the tab under the mouse, -1 for none
  int reihen() const;         // rows at the current width
  int hoehe_fuer(int breite) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  struct Platz {
    int reihe;  // 0 = the row holding tab 0
    int links, breite;
  };
  std::vector<Platz> verteilen(int breite) const;
  QSize tabgroesse(int i) const;
  int tabbreite(int i) const;
  int reihenhoehe() const;
  void neu_anordnen();
  void hervorheben(int i);
  void fokus_melden();

  QStringList texte_;
  std::vector<Platz> plaetze_;
  // Measuring a caption through the style costs more than the rest of a layout pass, which asks for
  // every tab many times: the sizes are kept for the font and style they were measured with.
  mutable std::vector<QSize> groessen_;
  mutable QFont groessen_schrift_;
  mutable const QStyle* groessen_stil_ = nullptr;
  int reihen_ = 0;
  int aktuell_ = -1;
  int maus_ = -1;
};

class Registerkarten : public QWidget {
  Q_OBJECT
 public:
  explicit Registerkarten(QWidget* eltern = nullptr);

  int addTab(QWidget* seite, const QString& text);
  int count() const;
  int currentIndex() const;
  void setCurrentIndex(int i);
  QWidget* currentWidget() const;
  void setCurrentWidget(QWidget* seite);
  QWidget* widget(int i) const;
  int indexOf(const QWidget* seite) const;
  QString tabText(int i) const;
  Reiterleiste* tabBar() const;
  QRect seitenbereich() const;  // where the pages are shown, in this widget's coordinates

  // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous page, round the end.
  void seite_weiter(int schritt);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int breite) const override;

 signals:
  void currentChanged(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void anordnen();

  Reiterleiste* leiste_;
  QStackedWidget* stapel_;
};

}  // namespace kalvo
