/*
 * Guards one shared pointer with a mutex, so a child got from Load stays valid after another
 * thread empties the slot.
 */
#include "jobs/child_slot.h"

void ChildSlot::Store(std::shared_ptr<platform::ChildProcess> child) {
  std::lock_guard<std::mutex> lock(mutex_);
  child_ = std::move(child);
}

std::shared_ptr<platform::ChildProcess> ChildSlot::Load() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return child_;
}

std::shared_ptr<platform::ChildProcess> ChildSlot::Take() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(child_);
}
