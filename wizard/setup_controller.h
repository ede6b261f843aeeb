// SetupController: what the setup page's buttons do, for every face's window of the page
// (template 102): the fields filled from the script on entry, "Run Test" runs the setup flow
// on them (a fetch meanwhile keeping the window busy), the browse buttons choose the result
// file and the script, Exit leaves. The fetch's end comes back to it through the window's
// bridge, on the window's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runner/script_fetch.h"
#include "wizard/setup_flow.h"
#include "wizard/setup_page.h"

class CZentrik_Setup;
class PageControls;
class PageFace;
class SetupFace;

class SetupController final : private SetupPage, public FetchObserver {
 public:
  /// One visit's logic over its window's controls and faces.
  SetupController(CZentrik_Setup& page, PageControls& controls, PageFace& face, SetupFace& setup);

  /// The window is made: the default paths, the account from the script at the default
  /// script path, the hint line. A fetch reports its end to `reports`, which hands it to
  /// this controller on the window's thread.
  void Start(std::shared_ptr<FetchObserver> reports);

  /// A button of the page: "Run Test" (also Enter), the browse buttons, "About..." and Exit
  /// (also Esc and the close box), which ends the page with 2.
  void Press(int id);

  /// Every end of the page, by whatever way: a fetch that runs is stopped at once.
  void PageEnds();

  // The fetch's end, on the window's thread.
  void FetchEnded(bool arrived, bool stopped) override;

 private:
  void RunTest();
  void Go(SetupFlow::Step step);
  void SetBusy(bool busy);
  void BrowseOutput();
  void BrowseScript();

  // The setup flow's page.
  SetupFields Fields() const override;
  void ShowScriptPath(const std::string& path) override;
  void ShowFetchFailure(const std::string& address, const std::string& localScript, const std::string& reason) override;
  void ShowFilled(const SetupFields& fields) override;
  void ShowMessage(const SetupMessage& message) override;
  bool AskConsent(const std::string& origin, const std::vector<std::string>& lines) override;

  CZentrik_Setup& page_;
  PageControls& controls_;
  PageFace& face_;
  SetupFace& setup_;
  SetupFlow flow_;
  std::shared_ptr<FetchObserver> reports_;
  bool busy_ = false;
};
