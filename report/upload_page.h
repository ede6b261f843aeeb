// What an upload changes on the upload page, behind an interface of its own so that an
// upload works without a window: the page's window implements it, tests record it.
#pragma once

#include <string_view>

/// The upload page as the upload sees it. Called from the page's thread and from the
/// upload's worker thread; an implementation hands the changes to its window's thread.
class UploadPage {
 public:
  enum class Icon { kNone, kError };

  virtual ~UploadPage() = default;
  /// Shows `text` in the status line above the result box.
  virtual void SetStatusLine(std::string_view text) = 0;
  /// Enables or disables the Upload button.
  virtual void EnableUpload(bool enabled) = 0;
  /// Changes the Exit button's caption.
  virtual void SetExitCaption(std::string_view caption) = 0;
  /// Shows `text` in a message box owned by the page, with an OK button, the application's
  /// title as caption and `icon`.
  virtual void ShowMessage(std::string_view text, Icon icon) = 0;
};
