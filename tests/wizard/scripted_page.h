// A wizard page that stands in for a real one in the page loop: each visit "shows a window"
// that ends at once with the next scripted result (1, 2, or -1 for no window) and "Back"
// flag, and writes the page's name into a shared trace.
#pragma once

#include <deque>
#include <string>

#include "wizard/wizard_page.h"

class ScriptedPage : public WizardPage {
 public:
  ScriptedPage(char name, std::string& trace) : name_(name), trace_(trace) {}

  void Script(std::deque<int> results, std::deque<bool> backs = {}) {
    results_ = std::move(results);
    backs_ = std::move(backs);
  }
  bool BackRequested() const override { return back_; }
  int windowsMade = 0;

 protected:
  int RunWindow() override {
    trace_ += name_;
    const int result = Next(results_, 2);
    back_ = Next(backs_, false);
    if (result != -1) ++windowsMade;
    return result;
  }

 private:
  template <typename T>
  static T Next(std::deque<T>& values, T otherwise) {
    if (values.empty()) return otherwise;
    const T value = values.front();
    values.pop_front();
    return value;
  }

  char name_;
  std::string& trace_;
  std::deque<int> results_;
  std::deque<bool> backs_;
  bool back_ = false;
};
