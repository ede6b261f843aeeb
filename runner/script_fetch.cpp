/*
 * Runs a script fetch on a worker thread and ends it early by terminating its child. The thread
 * shares the ScriptFetch record with the caller, publishes the child there and reports to the
 * observer last.
 */
#include "runner/script_fetch.h"

#include "runner/run_preparation.h"

std::shared_ptr<ScriptFetch> StartScriptFetch(CZentrik_App& app, const std::string& address,
                                              std::shared_ptr<FetchObserver> observer) {
  auto fetch = std::make_shared<ScriptFetch>();
  const bool started = fetch->work->Start([fetch, &app, address, observer = std::move(observer)] {
    const bool arrived = FetchScript(app, address, [&](const std::shared_ptr<platform::ChildProcess>& child) {
      fetch->child.Store(child);
      fetch->work->Adopt(child);
      // A stop that came before the child was published ends it here: its start then fails.
      if (fetch->stopRequested.load()) child->Terminate(0);
    });
    observer->FetchEnded(arrived, fetch->stopRequested.load());
  });
  return started ? fetch : nullptr;
}

void StopScriptFetch(ScriptFetch& fetch) {
  // The flag is set before the child is looked up, while the thread stores the child before it
  // reads the flag, so at least one side sees the other.
  fetch.stopRequested.store(true);
  if (const auto child = fetch.child.Load()) child->Terminate(0);
}

bool StopScriptFetchAndWait(ScriptFetch& fetch, uint32_t millis) {
  StopScriptFetch(fetch);
  fetch.work->TerminateChildren();
  return fetch.work->WaitUntilGone(millis);
}
