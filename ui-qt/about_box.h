// CZentrik_About: the About box (template 100), opened by every page's "About..." button;
// and CZentrik_Splash: the picture shown at start-up (template 105).
#pragma once

#include <QDialog>

class QWidget;

class CZentrik_About : public QDialog {
 public:
  explicit CZentrik_About(QWidget* owner = nullptr);
};

/// Shows a new About box over `owner` until it is closed.
void ShowAboutBox(QWidget* owner);

class CZentrik_Splash : public QDialog {
 public:
  /// How long the splash shows when nobody closes it.
  static constexpr int kShowMillis = 2500;

  CZentrik_Splash();

 protected:
  /// The window's time starts when it first shows.
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool timerStarted_ = false;
};
