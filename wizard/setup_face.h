// What the setup page's logic asks of its window beyond its controls (page_controls.h) and
// what every page asks (page_face.h): its fields as typed, the focus, the system's file
// dialogs, the consent question, the hint line of a failed fetch and the busy state while a
// fetch runs; on the window's own thread. Each face implements it for its setup window.
#pragma once

#include <optional>
#include <string>

class SetupFace {
 public:
  virtual ~SetupFace() = default;

  /// The text of the field `id` (UTF-8).
  virtual std::string FieldText(int id) const = 0;
  /// Whether the check box `id` is checked.
  virtual bool Checked(int id) const = 0;
  virtual void SetChecked(int id, bool checked) = 0;
  /// Puts the focus in the field `id`.
  virtual void FocusField(int id) = 0;

  /// The system's file dialog over the window, starting at `initialName`, with the one
  /// filter `mask`: the chosen full path, in a folder that exists (a file that exists when
  /// `fileMustExist`), or nothing when the user cancels.
  virtual std::optional<std::string> ChooseFile(const std::string& initialName, const char* mask,
                                                bool fileMustExist) = 0;
  /// Asks `question` with Yes and No, No the default and Esc's answer: true for Yes.
  virtual bool AskYesNo(const std::string& question) = 0;

  /// The hint line says that the fetch from `address` brought nothing and `localScript` is
  /// used instead, in the words of FetchFailureWords(`reason`), fitted to the line.
  virtual void ShowFetchFailure(const std::string& address, const std::string& localScript,
                                const std::string& reason) = 0;
  /// While a fetch runs the window shows the busy cursor and takes no input but Exit, Esc
  /// and the close box.
  virtual void SetBusy(bool busy) = 0;
};
