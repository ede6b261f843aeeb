// What the run controller changes on the test-run page, behind an interface of its own so
// that a run works without a window: the page's window implements it, tests record it.
#pragma once

#include <string_view>

#include "jobs/page_link.h"

/// The controls of the test-run page by their ids.
enum PromptControl : int {
  kUploadResultsButton = 3,
  kExitButton = 2,
  kLogWindow = 1005,
  kBackButton = 1007,
  kRunTestButton = 1008,
  kNotesFrame = 1019,
  kNotesText = 1020,
  kAboutButton = 57670,
  kStatusLine = 65535,
};

/// How a run ended: every command ran (the last one started to the end of its output), or
/// a stop or a failure cut it short.
enum class RunEnd { kFinished, kInterrupted };

/// The test-run page as the run sees it. Called from the run's own thread; an
/// implementation hands the changes to its window's thread without waiting for it.
class RunPage {
 public:
  virtual ~RunPage() = default;

  /// Appends `text` at the end of the log window, scrolled into view, without undo.
  virtual void AppendToLog(std::string_view text) = 0;
  virtual void SetStatusLine(std::string_view text) = 0;
  virtual void EnableControl(int id, bool enabled) = 0;
  /// Shows the control, or hides it when `shown` is false.
  virtual void ShowControl(int id, bool shown) = 0;
  virtual void SetCaption(int id, std::string_view text) = 0;
  /// The run's last call, exactly once per run: the controls already show the Finished or
  /// Interrupted state (`end`). The run's state (`RunJob::runActive`) is cleared after it.
  virtual void RunEnded(RunEnd end) = 0;
};

/// A page that forwards to a window's page until the window goes (PageLink::Detach), and
/// drops every update after that. The window and the run share it, so it stays valid for
/// whichever lets go last.
class RunPageLink final : public RunPage, public PageLink<RunPage> {
 public:
  explicit RunPageLink(RunPage& window) : PageLink(window) {}

  void AppendToLog(std::string_view text) override {
    Forward([&](RunPage& w) { w.AppendToLog(text); });
  }
  void SetStatusLine(std::string_view text) override {
    Forward([&](RunPage& w) { w.SetStatusLine(text); });
  }
  void EnableControl(int id, bool enabled) override {
    Forward([&](RunPage& w) { w.EnableControl(id, enabled); });
  }
  void ShowControl(int id, bool shown) override {
    Forward([&](RunPage& w) { w.ShowControl(id, shown); });
  }
  void SetCaption(int id, std::string_view text) override {
    Forward([&](RunPage& w) { w.SetCaption(id, text); });
  }
  void RunEnded(RunEnd end) override {
    Forward([&](RunPage& w) { w.RunEnded(end); });
  }
};
