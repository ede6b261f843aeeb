#include "batch/batch_preparation.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "runner/run_preparation.h"
#include "script/zentrik_app.h"

namespace {

constexpr uint32_t kPollMillis = 10;
// How long an ended fetch child may take to be gone with its group.
constexpr uint32_t kStopWaitMillis = 500;

// FetchScript on a thread of its own, so that a stop signal can end its child: a server
// that answers nothing would otherwise hold the fetch, and the user, for as long as the
// child waits. True when a script arrived.
bool FetchUnlessStopped(CZentrik_App& app, const std::string& address) {
  std::mutex mutex;
  std::shared_ptr<platform::ChildProcess> child;
  std::atomic<bool> done{false};
  bool fetched = false;
  std::thread fetch([&] {
    fetched = FetchScript(app, address, [&](const std::shared_ptr<platform::ChildProcess>& started) {
      std::lock_guard<std::mutex> lock(mutex);
      child = started;
    });
    done.store(true);
  });
  while (!done.load()) {
    if (platform::StopRequestedBySignal()) {
      std::lock_guard<std::mutex> lock(mutex);
      if (child != nullptr) child->Terminate(0);
    }
    platform::SleepMillis(kPollMillis);
  }
  fetch.join();
  if (child != nullptr && platform::StopRequestedBySignal()) child->WaitUntilGone(kStopWaitMillis);
  return fetched;
}

// The setup page's fields as the options and `password` fill them.
SetupFields FieldsOf(const BatchOptions& options, const std::string& password) {
  return SetupFields{options.out.value_or(""),
                     options.script.value_or(""),
                     options.user.value_or(""),
                     options.domain.value_or(""),
                     password,
                     options.fullEmail};
}

}  // namespace

std::optional<std::string> CheckOptionLengths(const BatchOptions& options) {
  if (const std::optional<SetupMessage> message = CheckFieldLengths(FieldsOf(options, ""))) return message->text;
  return std::nullopt;
}

std::optional<std::string> PrepareBatchRun(CZentrik_App& app, const BatchOptions& options,
                                           const std::string& password) {
  StartSetup(app);
  app.WriteDefaultScript();
  SetupFields fields = FieldsOf(options, password);
  const ScriptSource source = ChooseScriptSource(app, fields.scriptPath);
  if (source.fetch) {
    const bool fetched = FetchUnlessStopped(app, source.chosen);
    if (platform::StopRequestedBySignal()) return std::nullopt;
    // As on the setup page, a fetch that brings nothing leaves the script at the script path
    // to run; here the user is told so.
    if (!fetched) {
      platform::WriteStandard(platform::StandardStream::kError,
                              "qv3nd: no script arrived from " + source.chosen + "; running " + source.file + "\n");
    }
  }
  if (const std::optional<SetupMessage> message = PrepareRun(app, source.file, fields)) return message->text;
  return std::nullopt;
}
