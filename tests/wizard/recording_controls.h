// A page's window without a window: it records what the wizard's logic does to its
// controls, in order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/page_controls.h"

// Each setter keeps the control's latest state in a map, for checks of the outcome, and most also
// append to one shared event list, for checks of the order. Clearing the events leaves the maps as
// they are.
class RecordingControls : public PageControls {
 public:
  void SetText(int id, std::string_view text) override {
    texts[id] = text;
    events.push_back("text " + std::to_string(id) + " " + std::string(text));
  }
  void EnableControl(int id, bool enabled) override {
    enabled_[id] = enabled;
    events.push_back((enabled ? "enable " : "disable ") + std::to_string(id));
  }
  void ShowControl(int id, bool shown) override {
    shown_[id] = shown;
    events.push_back((shown ? "show " : "hide ") + std::to_string(id));
  }
  // Lines are recorded without an event, so an exact comparison of events does not notice a filled
  // list.
  void SetLines(int id, const std::vector<std::string>& shownLines) override { lines[id] = shownLines; }
  // A message belongs to no control, so it leaves only an event, with the icon as its enum number.
  void ShowMessage(std::string_view text, MessageIcon icon) override {
    events.push_back("message " + std::to_string(static_cast<int>(icon)) + " " + std::string(text));
  }

  /// -1 when the logic never changed it, else 0 or 1.
  int enabled(int id) const { return Look(enabled_, id); }
  int shown(int id) const { return Look(shown_, id); }

  std::map<int, std::string> texts;
  std::map<int, std::vector<std::string>> lines;
  std::vector<std::string> events;

 private:
  // Uses find because operator[] would insert false for an unknown id, and "never changed" would
  // then read as 0.
  static int Look(const std::map<int, bool>& states, int id) {
    const auto found = states.find(id);
    return found == states.end() ? -1 : found->second;
  }
  std::map<int, bool> enabled_;
  std::map<int, bool> shown_;
};
