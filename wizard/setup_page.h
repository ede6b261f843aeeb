// The setup page as the setup flow sees it: the wizard's window, or the batch mode, whose
// fields come from its options and whose messages go to the terminal.
#pragma once

#include <string>
#include <vector>

#include "runner/run_preparation.h"

class SetupPage {
 public:
  virtual ~SetupPage() = default;

  /// The fields as the user gave them.
  virtual SetupFields Fields() const = 0;
  /// After a fetch: the script path field shows `path`, the script path that is loaded.
  virtual void ShowScriptPath(const std::string& path) = 0;
  /// The fetch from `address` brought nothing; `localScript` is used instead. `reason`,
  /// when not empty, says why ("larger than 1 MiB", "not complete within 60 s").
  virtual void ShowFetchFailure(const std::string& address, const std::string& localScript,
                                const std::string& reason) = 0;
  /// The fields once the script has filled in what was empty: an empty field shows what the
  /// script gave, a field the user typed in keeps what was typed.
  virtual void ShowFilled(const SetupFields& fields) = 0;
  /// A step refused the run: its message, with its icon and the field to put the focus in.
  virtual void ShowMessage(const SetupMessage& message) = 0;
  /// The script fetched from `origin` holds what needs consent, `lines`
  /// (ConsentQuestionLines): true keeps it, and the agreement is kept for the script as it
  /// stands (AgreeToScript); false leaves it out and the rest runs.
  virtual bool AskConsent(const std::string& origin, const std::vector<std::string>& lines) = 0;
};
