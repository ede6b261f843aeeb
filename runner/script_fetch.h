// The setup page's script fetch as a worker of its own: FetchScript on a thread, its child
// published, so that the page (Esc, the close box, Exit) or a stop signal can end it at
// once, as a run is stopped; a server that accepts and never answers would otherwise hold
// the page for as long as the child waits.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "jobs/child_slot.h"
#include "jobs/work_group.h"

class CZentrik_App;

/// What the fetch tells, once, from its own thread.
class FetchObserver {
 public:
  virtual ~FetchObserver() = default;
  /// The fetch has ended: `arrived` when a script arrived at the script path; false when
  /// nothing did or it was stopped. `stopped` when StopScriptFetch ended it.
  virtual void FetchEnded(bool arrived, bool stopped) = 0;
};

struct ScriptFetch {
  std::atomic<bool> stopRequested{false};
  /// The fetch's child, once it is there.
  ChildSlot child;
  /// The fetch's thread and child (StopScriptFetchAndWait).
  std::shared_ptr<WorkGroup> work = std::make_shared<WorkGroup>();
};

/// Starts FetchScript of `address` into `app`'s script path on a thread of its own, which
/// reports to `observer` when it has ended. Until then nobody else may touch `app`. Null
/// when no thread can be created; the fetch then counts as one that brought nothing.
std::shared_ptr<ScriptFetch> StartScriptFetch(CZentrik_App& app, const std::string& address,
                                              std::shared_ptr<FetchObserver> observer);

/// Ends the fetch's child at once (also one not yet started) and returns; the fetch then
/// reports FetchEnded with `stopped`.
void StopScriptFetch(ScriptFetch& fetch);

/// For the owner at its end: stops the fetch and waits at most `millis` until its thread
/// and child are gone. True when nothing is left.
bool StopScriptFetchAndWait(ScriptFetch& fetch, uint32_t millis);
