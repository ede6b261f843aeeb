// ChildSlot: the child process a worker is running, published so that another thread (the
// run thread, the upload page's Stop) can end it.
#pragma once

#include <memory>
#include <mutex>

#include "platform/process.h"

class ChildSlot {
 public:
  void Store(std::shared_ptr<platform::ChildProcess> child);
  std::shared_ptr<platform::ChildProcess> Load() const;
  /// Empties the slot and returns what it held.
  std::shared_ptr<platform::ChildProcess> Take();

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<platform::ChildProcess> child_;
};
