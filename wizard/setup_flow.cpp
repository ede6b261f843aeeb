/*
 * Carries "Run Test" from the fields to a prepared run, in one call for a local script or in two
 * when a fetch lies between. RunTest stores the fields and the chosen source, and FetchEnded picks
 * them up again. Both lead to Prepare, which alone returns kReady.
 */
#include "wizard/setup_flow.h"

#include "runner/command_consent.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "wizard/setup_page.h"

SetupFlow::SetupFlow(CZentrik_App& app, SetupPage& page, bool staysAfterFailedFetch)
    : app_(app), page_(page), staysAfterFailedFetch_(staysAfterFailedFetch) {}

SetupFlow::Step SetupFlow::RunTest(std::shared_ptr<FetchObserver> fetchObserver) {
  // A second press during a fetch changes nothing: the stored fields and source still belong to
  // the first.
  if (fetching_) return Step::kFetching;
  fields_ = page_.Fields();
  source_ = ChooseScriptSource(app_, fields_.scriptPath);
  if (!source_.fetch) return Prepare();
  fetch_ = StartScriptFetch(app_, source_.chosen, std::move(fetchObserver));
  // Without a thread the fetch brings nothing, which is told as any failed fetch is.
  if (fetch_ == nullptr) return FetchEnded(false);
  fetching_ = true;
  return Step::kFetching;
}

SetupFlow::Step SetupFlow::FetchEnded(bool arrived) {
  fetching_ = false;
  // The stored fields still hold the path as it was typed; PrepareRun and the page both get the
  // app's path instead.
  fields_.scriptPath = app_.scriptPath;
  page_.ShowScriptPath(fields_.scriptPath);
  if (!arrived) {
    page_.ShowFetchFailure(source_.chosen, app_.scriptPath, app_.fetchFailure);
    if (staysAfterFailedFetch_) return Step::kStays;
  }
  return Prepare();
}

void SetupFlow::StopFetch() {
  if (fetching_ && fetch_ != nullptr) StopScriptFetch(*fetch_);
}

SetupFlow::Step SetupFlow::Prepare() {
  const std::optional<SetupMessage> stop = PrepareRun(app_, source_.file, fields_);
  // Shown before the stop message, so the user sees the filled fields even when the run cannot
  // start.
  page_.ShowFilled(fields_);
  if (stop) {
    page_.ShowMessage(*stop);
    return Step::kStays;
  }
  const std::vector<std::string> lines = ConsentQuestionLines(app_);
  // Without lines there is nothing to ask, and the commands stay as prepared.
  if (!lines.empty()) {
    if (page_.AskConsent(app_.scriptOrigin, lines)) {
      AgreeToScript(app_);
    } else {
      LeaveOutForeign(app_);
    }
  }
  // Leaving out what needs consent may leave nothing to run.
  if (app_.commands.empty()) {
    page_.ShowMessage(SetupMessage{StringText(kTextNoCommands), MessageIcon::kError, SetupField::kNone});
    return Step::kStays;
  }
  return Step::kReady;
}

// Each line is indented by four blanks, which sets it apart from the question's own text.
std::string ConsentQuestion(const std::string& origin, const std::vector<std::string>& lines) {
  std::string question = "The test script fetched from " + origin +
                         " wants to run commands of its own or to send the report elsewhere:\n\n";
  for (const std::string& line : lines) question += "    " + line + "\n";
  question +=
      "\nRun these commands and keep these settings? With \"No\" they are left out, and the rest of the "
      "script runs.";
  return question;
}
