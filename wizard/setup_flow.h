// SetupFlow: what "Run Test" on the setup page does, for every face that has a setup page
// (the wizard's windows, the batch mode): choose the script, fetch it first when it is an
// "http://" address (on a worker that the face waits on, and can stop), say a failed
// fetch, prepare the run, show what the script filled in or the message that stops it, and
// ask for consent to a fetched script's foreign commands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runner/run_preparation.h"
#include "runner/script_fetch.h"

class CZentrik_App;
class SetupPage;

class SetupFlow {
 public:
  enum class Step {
    kFetching,  // a fetch runs: the face waits for its FetchEnded and passes it on
    kStays,     // the page stays open: a message was shown, or a fetch failed and said so
    kReady,     // the run is prepared: the page ends with 1
  };

  /// `staysAfterFailedFetch`: a fetch that brought nothing leaves the page open, its line
  /// saying so, and the next "Run Test" takes the local script (a window, whose user should
  /// read the line); otherwise the run goes on with the local script at once.
  SetupFlow(CZentrik_App& app, SetupPage& page, bool staysAfterFailedFetch);

  /// "Run Test". The fields are read and the script chosen; an address is fetched first,
  /// by a worker that reports to `fetchObserver` (kFetching). Otherwise the run is prepared
  /// at once.
  Step RunTest(std::shared_ptr<FetchObserver> fetchObserver);

  /// The fetch's end, passed on by the face from its FetchObserver: the script path field
  /// shows the script path; a script that arrived is prepared, and when none did the page
  /// says so first.
  Step FetchEnded(bool arrived);

  /// Whether a fetch runs.
  bool fetching() const { return fetching_; }
  /// Stops a fetch that runs; its end is still reported.
  void StopFetch();
  /// The last fetch started, for its owner to wait on at its end; null when none.
  const std::shared_ptr<ScriptFetch>& fetch() const { return fetch_; }

 private:
  Step Prepare();

  CZentrik_App& app_;
  SetupPage& page_;
  bool staysAfterFailedFetch_;
  SetupFields fields_;
  ScriptSource source_;
  std::shared_ptr<ScriptFetch> fetch_;
  bool fetching_ = false;
};

/// The wizard's consent question for `lines`, asked with Yes and No.
std::string ConsentQuestion(const std::string& origin, const std::vector<std::string>& lines);
