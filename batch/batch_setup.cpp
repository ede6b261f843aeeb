#include "batch/batch_setup.h"

#include <atomic>
#include <memory>

#include "platform/clock.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "runner/run_preparation.h"
#include "runner/script_fetch.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "wizard/setup_flow.h"
#include "wizard/setup_page.h"

namespace {

constexpr uint32_t kPollMillis = 10;
// How long a stopped fetch may take to leave no thread or child behind.
constexpr uint32_t kStopWaitMillis = 500;

void Say(const std::string& line) { platform::WriteStandard(platform::StandardStream::kError, line + "\n"); }

// The setup page's fields as the options and `password` fill them.
SetupFields FieldsOf(const BatchOptions& options, const std::string& password) {
  return SetupFields{options.out.value_or(""),
                     options.script.value_or(""),
                     options.user.value_or(""),
                     options.domain.value_or(""),
                     password,
                     options.fullEmail};
}

class BatchSetupPage final : public SetupPage {
 public:
  BatchSetupPage(const BatchOptions& options, const std::string& password) : options_(options), password_(password) {}

  SetupFields Fields() const override { return FieldsOf(options_, password_); }
  void ShowScriptPath(const std::string&) override {}
  // As on the setup page, a fetch that brings nothing leaves the script at the script path
  // to run; here the user is told so.
  void ShowFetchFailure(const std::string& address, const std::string& localScript,
                        const std::string& reason) override {
    Say("qv3nd: no script arrived from " + address + (reason.empty() ? "" : " (" + reason + ")") + "; running " +
        localScript);
  }
  void ShowFilled(const SetupFields&) override {}
  void ShowMessage(const SetupMessage& message) override { Say(message.text); }
  // Without -allow-foreign, a fetched script's commands that need consent are left out and
  // its report settings get their built-in values back; one line names what was dropped.
  bool AskConsent(const std::string&, const std::vector<std::string>& lines) override {
    if (options_.allowForeign) return true;
    std::string listed;
    for (const std::string& line : lines) listed += (listed.empty() ? "" : "; ") + line;
    Say("qv3nd: without -allow-foreign, left out of the fetched script or replaced by the built-in values: " + listed);
    return false;
  }

 private:
  const BatchOptions& options_;
  const std::string& password_;
};

// The fetch's end, for the batch mode's wait.
class FetchEnd final : public FetchObserver {
 public:
  void FetchEnded(bool arrived, bool) override {
    arrived_.store(arrived);
    ended_.store(true);
  }
  bool ended() const { return ended_.load(); }
  bool arrived() const { return arrived_.load(); }

 private:
  std::atomic<bool> ended_{false};
  std::atomic<bool> arrived_{false};
};

}  // namespace

std::optional<std::string> CheckOptionLengths(const BatchOptions& options) {
  if (const std::optional<SetupMessage> message = CheckFieldLengths(FieldsOf(options, ""))) return message->text;
  // The run would use only a field's first characters (FieldText), and a cut path names
  // another file.
  const auto longerThanAField = [](const std::optional<std::string>& value) {
    return value && FieldText(*value).size() != value->size();
  };
  if (longerThanAField(options.out)) return StringText(kTextOutputPathTooLong);
  if (longerThanAField(options.script)) return StringText(kTextScriptPathTooLong);
  return std::nullopt;
}

BatchSetup PrepareBatchRun(CZentrik_App& app, const BatchOptions& options, const std::string& password) {
  StartSetup(app);
  app.WriteDefaultScript();
  BatchSetupPage page(options, password);
  SetupFlow flow(app, page, false);
  const auto fetchEnd = std::make_shared<FetchEnd>();
  SetupFlow::Step step = flow.RunTest(fetchEnd);
  if (step == SetupFlow::Step::kFetching) {
    // A server that answers nothing would otherwise hold the fetch, and the user, for as
    // long as the child waits: a stop signal ends it at once.
    while (!fetchEnd->ended() && !platform::StopRequestedBySignal()) platform::SleepMillis(kPollMillis);
    StopScriptFetchAndWait(*flow.fetch(), kStopWaitMillis);
    if (platform::StopRequestedBySignal()) return BatchSetup::kInterrupted;
    step = flow.FetchEnded(fetchEnd->arrived());
  }
  return step == SetupFlow::Step::kReady ? BatchSetup::kReady : BatchSetup::kRefused;
}
