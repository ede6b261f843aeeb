#include "batch/batch_upload_page.h"

#include "texts/string_table.h"

// A successful attempt shows string 131 as its status before its message.
void BatchUploadPage::SetStatusLine(std::string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  succeeded_ = text == StringText(kTextUploadEnded);
}

// Every attempt ends with a message: the success or failure message, or string 127 when
// its worker could not start.
void BatchUploadPage::ShowMessage(std::string_view text, Icon) {
  std::lock_guard<std::mutex> lock(mutex_);
  outcome_ = Outcome{succeeded_, std::string(text)};
}

std::optional<BatchUploadPage::Outcome> BatchUploadPage::outcome() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outcome_;
}
