// What an upload changes on the upload page, behind an interface of its own so that an
// upload works without a window: the page's window implements it, tests record it.
#pragma once

#include <string_view>

#include "jobs/page_link.h"

/// The upload page as the upload sees it. Called from the page's thread (StartUpload,
/// ShowUploadStopped) and from the upload's worker thread (ReportUploadResult); give the
/// upload an UploadPageLink, so that the calls come one at a time and stop when the window
/// goes. An implementation hands each change to its window's thread without waiting for it.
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
  /// title as caption and `icon`. Returns at once; the box is the window thread's.
  virtual void ShowMessage(std::string_view text, Icon icon) = 0;
};

/// A page that forwards to a window's page until the window goes (PageLink::Detach), and
/// drops every call after that; the counterpart of RunPageLink for the upload.
class UploadPageLink final : public UploadPage, public PageLink<UploadPage> {
 public:
  explicit UploadPageLink(UploadPage& window) : PageLink(window) {}

  void SetStatusLine(std::string_view text) override {
    Forward([&](UploadPage& w) { w.SetStatusLine(text); });
  }
  void EnableUpload(bool enabled) override {
    Forward([&](UploadPage& w) { w.EnableUpload(enabled); });
  }
  void SetExitCaption(std::string_view caption) override {
    Forward([&](UploadPage& w) { w.SetExitCaption(caption); });
  }
  void ShowMessage(std::string_view text, Icon icon) override {
    Forward([&](UploadPage& w) { w.ShowMessage(text, icon); });
  }
};
