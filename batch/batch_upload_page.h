// The upload page of a batch run: no window, only the attempt's outcome, for the batch mode
// to wait on and print.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "report/upload_page.h"

class BatchUploadPage final : public UploadPage {
 public:
  struct Outcome {
    bool succeeded = false;
    std::string message;  // what the page's message box would show
  };

  void SetStatusLine(std::string_view text) override;
  void EnableUpload(bool) override {}
  void SetExitCaption(std::string_view) override {}
  void ShowMessage(std::string_view text, Icon icon) override;

  /// The outcome once the attempt has reported it.
  std::optional<Outcome> outcome() const;

 private:
  mutable std::mutex mutex_;
  bool succeeded_ = false;
  std::optional<Outcome> outcome_;
};
