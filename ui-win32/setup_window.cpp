/*
 * Runs one visit to the setup form. OnInitDialog fills the fields from the script; the run button
 * hands control to flow_, which has this window as its page for reading fields, showing texts and
 * asking consent. Go turns each step of the flow into waiting, staying or ending the page with 1.
 * A fetch sets busy_, which blocks a second start, and its end arrives in FetchEnded, which feeds
 * the next step to Go. Endings pass through EndPage, so that a running fetch is stopped first.
 */
#include "ui-win32/setup_window.h"

#include <commdlg.h>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "ui-win32/about_box.h"
#include "ui-win32/message_box.h"
#include "ui-win32/wide_text.h"
#include "wizard/fetch_failure_text.h"
#include "wizard/page_objects.h"
#include "wizard/wizard_app.h"

namespace {

// The system's Open dialog over `owner`, starting at `initialName` with the one filter
// `mask`: the chosen full path, or nothing when the user cancels. The working folder stays
// as it is, as the default paths are in it.
std::optional<std::string> ChooseFile(HWND owner, const std::string& initialName, const wchar_t* mask, DWORD flags) {
  // The buffer is both input and output: it holds the initial name, then the chosen path.
  wchar_t name[MAX_PATH] = {};
  // The count includes the terminator, so at most 258 characters are copied and a longer name is
  // cut.
  lstrcpynW(name, Wide(initialName).c_str(), MAX_PATH - 1);
  // One entry whose label and pattern are both the mask.
  std::wstring filter = std::wstring(mask) + L'\0' + mask + L'\0';
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The filter list must end in two nulls: the string holds one after the pattern, and c_str()
  // supplies the other.
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name;
  dialog.nMaxFile = MAX_PATH;
  dialog.Flags = flags | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
  // A failure of the dialog also returns zero and is treated like a cancel.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return Utf8(name);
}

// A message without a field gives kNoControlId, on which ShowMessage leaves the focus alone.
int FocusField(SetupField field) {
  switch (field) {
    case SetupField::kAccount:
      return kAccountField;
    case SetupField::kDomain:
      return kDomainField;
    case SetupField::kPassword:
      return kPasswordField;
    case SetupField::kOutputPath:
      return kOutputPathField;
    case SetupField::kNone:
      break;
  }
  return kNoControlId;
}

}  // namespace

SetupWindow::SetupWindow(WizardApp& wizard, CZentrik_Setup& page)
    : DialogWindow(SetupTemplate(), wizard.captionText), wizard_(wizard), page_(page), flow_(wizard.app, *this, true) {}

bool SetupWindow::OnInitDialog() {
  MakeBridge(nullptr, nullptr, this);
  SetupFields fields;
  // The fields are shown whatever the result; it only selects the hint.
  const bool ready = FillFromScript(wizard_.app, wizard_.app.scriptPath, fields);
  SetText(kOutputPathField, wizard_.app.resultPath);
  SetText(kScriptPathField, wizard_.app.scriptPath);
  SetText(kAccountField, fields.account);
  SetText(kDomainField, fields.domain);
  SetText(kPasswordField, fields.password);
  CheckDlgButton(window(), kFullAddressBox, fields.useFullAddress ? BST_CHECKED : BST_UNCHECKED);
  SetText(kHintLine, SetupHint(ready));
  SetFocus(Control(kOutputPathField));
  return true;
}

// Does nothing unless the window goes while still busy.
void SetupWindow::OnDestroy() { SetBusy(false); }

void SetupWindow::OnCommand(int id) {
  switch (id) {
    case kOkButton:
      return OnRunTest();
    case kExitButton:
      return EndPage(2);
    case kAboutButton:
      if (!busy_) ShowAboutBox(window());
      return;
    case kBrowseOutputButton:
      return OnBrowseOutput();
    case kBrowseScriptButton:
      return OnBrowseScript();
    default:
      return;
  }
}

bool SetupWindow::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message == WM_SETCURSOR && busy_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // A dialog procedure hands its result back through DWLP_MSGRESULT; TRUE ends the cursor
    // processing, which could otherwise put another shape in place of the wait cursor.
    SetWindowLongPtrW(window(), DWLP_MSGRESULT, TRUE);
    return true;
  }
  return false;
}

std::string SetupWindow::FieldText(int id) const {
  const HWND field = Control(id);
  // One extra character for the terminator; the resize then cuts the string to the count really
  // copied, so no null reaches Utf8.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

// The values are matched to the members of SetupFields by position. Five of them are strings, so a
// changed order there would still compile and swap them.
SetupFields SetupWindow::Fields() const {
  return SetupFields{FieldText(kOutputPathField), FieldText(kScriptPathField),
                     FieldText(kAccountField),    FieldText(kDomainField),
                     FieldText(kPasswordField),   IsDlgButtonChecked(window(), kFullAddressBox) == BST_CHECKED};
}

void SetupWindow::ShowScriptPath(const std::string& path) { SetText(kScriptPathField, path); }

void SetupWindow::ShowFetchFailure(const std::string&, const std::string& localScript, const std::string& reason) {
  const FetchFailureText words = FetchFailureWords(reason);
  SetText(kHintLine, words.before + localScript + words.after);
}

void SetupWindow::ShowFilled(const SetupFields& fields) {
  // An empty field shows what the script filled in; a typed one keeps all the user typed.
  const auto showFilled = [this](int id, const std::string& value) {
    // Only length 0 counts as empty: a single typed space keeps the script's value out.
    if (GetWindowTextLengthW(Control(id)) == 0) SetText(id, value);
  };
  showFilled(kAccountField, fields.account);
  showFilled(kDomainField, fields.domain);
  showFilled(kPasswordField, fields.password);
}

void SetupWindow::ShowMessage(const SetupMessage& message) {
  ::ShowMessage(window(), caption(), message.text, message.icon);
  const int field = FocusField(message.focus);
  // WM_NEXTDLGCTL, unlike a bare SetFocus, also keeps the dialog's default button in step with the
  // focus.
  if (field != kNoControlId) SendMessageW(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(field)), TRUE);
}

bool SetupWindow::AskConsent(const std::string& origin, const std::vector<std::string>& lines) {
  return AskYesNo(window(), caption(), ConsentQuestion(origin, lines));
}

void SetupWindow::OnRunTest() {
  if (busy_) return;
  Go(flow_.RunTest(bridge()));
}

void SetupWindow::Go(SetupFlow::Step step) {
  switch (step) {
    case SetupFlow::Step::kFetching:
      page_.KeepUntilEnd(flow_.fetch());
      SetBusy(true);
      return;
    case SetupFlow::Step::kStays:
      return;
    case SetupFlow::Step::kReady:
      EndPage(1);
      return;
  }
}

void SetupWindow::FetchEnded(bool arrived, bool stopped) {
  // The controls are enabled before the flow goes on, because a message it shows may move the
  // focus to a field, and a disabled field cannot take it.
  SetBusy(false);
  // A stopped fetch ended the page already.
  if (!stopped) Go(flow_.FetchEnded(arrived));
}

void SetupWindow::EndPage(int result) {
  // The stopped fetch may still report its end; FetchEnded then sees `stopped` and does not go on
  // with the flow.
  if (flow_.fetching()) {
    flow_.StopFetch();
    SetBusy(false);
  }
  End(result);
}

void SetupWindow::SetBusy(bool busy) {
  // EndPage, FetchEnded and OnDestroy may each clear the state, so a repeated call must change
  // nothing.
  if (busy == busy_) return;
  busy_ = busy;
  for (HWND child = GetWindow(window(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    // Leaving the busy state enables each child but Exit, including one that was disabled for
    // another reason before.
    if (GetDlgCtrlID(child) != kExitButton) EnableWindow(child, busy ? FALSE : TRUE);
  }
  // The control that had the focus is now disabled, so the keyboard needs Exit, the one still
  // enabled.
  if (busy) SetFocus(Control(kExitButton));
  // Setting the cursor to its own position brings a new WM_SETCURSOR, which OnMessage answers by
  // busy_; that is why busy_ changes first.
  POINT cursor{};
  GetCursorPos(&cursor);
  SetCursorPos(cursor.x, cursor.y);  // the cursor's shape follows at once
}

void SetupWindow::OnBrowseOutput() {
  // Only the folder must exist, as the output file may be new; the script chosen below must exist
  // itself.
  if (const auto chosen = ChooseFile(window(), wizard_.app.resultPath, L"*.out", OFN_PATHMUSTEXIST)) {
    SetText(kOutputPathField, *chosen);
    // The choice is recorded at once, without waiting for the run button.
    SetOutputPath(*chosen);
  }
}

void SetupWindow::OnBrowseScript() {
  if (const auto chosen =
          ChooseFile(window(), wizard_.app.scriptPath, L"*.conf", OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) {
    SetText(kScriptPathField, *chosen);
    SetChosenScriptPath(*chosen);
  }
}
