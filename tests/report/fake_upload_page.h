// An upload page without a window: it records what the upload does to it, from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/upload_page.h"

class FakeUploadPage : public UploadPage {
 public:
  struct Message {
    std::string text;
    Icon icon;
  };

  void SetStatusLine(std::string_view text) override {
    std::lock_guard lock(mutex_);
    status_ = text;
    events_.push_back("status " + status_);
  }
  void EnableUpload(bool enabled) override {
    std::lock_guard lock(mutex_);
    uploadEnabled_ = enabled;
    events_.push_back(enabled ? "upload enabled" : "upload disabled");
  }
  void SetExitCaption(std::string_view caption) override {
    std::lock_guard lock(mutex_);
    exitCaption_ = caption;
    events_.push_back("exit " + exitCaption_);
  }
  void ShowMessage(std::string_view text, Icon icon) override {
    std::lock_guard lock(mutex_);
    message_ = Message{std::string(text), icon};
    events_.push_back("message");
    shown_.notify_all();
  }

  /// The message box the upload showed, waiting up to 30 seconds for it.
  std::optional<Message> WaitForMessage() {
    std::unique_lock lock(mutex_);
    shown_.wait_for(lock, std::chrono::seconds(30), [this] { return message_.has_value(); });
    return message_;
  }
  /// Forgets the events and the message, for the next attempt.
  void Reset() {
    std::lock_guard lock(mutex_);
    events_.clear();
    message_.reset();
  }

  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::string status() const {
    std::lock_guard lock(mutex_);
    return status_;
  }
  std::string exitCaption() const {
    std::lock_guard lock(mutex_);
    return exitCaption_;
  }
  bool uploadEnabled() const {
    std::lock_guard lock(mutex_);
    return uploadEnabled_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable shown_;
  std::vector<std::string> events_;
  std::optional<Message> message_;
  std::string status_;
  std::string exitCaption_ = "Exit";
  bool uploadEnabled_ = true;
};
