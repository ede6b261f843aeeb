// Drives the modal windows a test opens: each step waits for the next modal window it
// matches (a message box, a page, a file dialog) and acts on it, as a user would, so that no
// window is left waiting. Message boxes are recorded as they are answered.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

/// What a message box showed.
struct SeenMessage {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class ModalDriver {
 public:
  ModalDriver();
  /// Fails the test when steps were left undone; closes whatever modal window is left open.
  ~ModalDriver();

  /// Acts on the next modal window of type T.
  template <typename T>
  ModalDriver& Then(std::function<void(T&)> action) {
    steps_.push_back({[](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; },
                      [action](QWidget* w) { action(*dynamic_cast<T*>(w)); }});
    return *this;
  }
  /// Answers the next message box with `button`, recording what it showed.
  ModalDriver& Answer(QMessageBox::StandardButton button = QMessageBox::Ok);

  /// The message boxes answered so far.
  const std::vector<SeenMessage>& messages() const { return messages_; }
  /// Whether every step has run.
  bool done() const { return next_ == steps_.size(); }

 private:
  struct Step {
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> act;
  };
  void Poll();

  std::vector<Step> steps_;
  size_t next_ = 0;
  QPointer<QWidget> lastActedOn_;
  std::vector<SeenMessage> messages_;
  QTimer timer_;
};

/// Processes events until `condition` holds or `millis` have passed; whether it holds.
bool WaitUntil(const std::function<bool()>& condition, int millis = 5000);
