// UploadController: what the upload page's buttons do, for every face's window of the page
// (template 104): the captured log and the run's verdicts shown, Upload starts an attempt to
// mail the result file, Exit stops it (the page stays) or leaves. The attempt's end comes
// back to it through the window's bridge, on the window's thread.
#pragma once

#include <memory>

#include "report/upload_job.h"
#include "report/upload_observer.h"
#include "wizard/controls_relay.h"

class CZentrik_Upload;
class PageFace;
class PageLog;

class UploadController final : private ControlsRelay, public UploadObserver {
 public:
  /// How long Exit's stop waits, the window painting, before it shows the attempt as stopped.
  static constexpr unsigned kStopMillis = 1000;

  /// The visit's logic over its window's controls, face and result box.
  UploadController(CZentrik_Upload& page, PageControls& controls, PageFace& face, PageLog& result);

  /// The window is made: the result box shows the captured log, the verdict list the run's
  /// verdicts (when there are any), and the page is ready to upload. An attempt reports its
  /// end to `reports`, which hands it to this controller on the window's thread.
  void Start(std::shared_ptr<UploadObserver> reports);

  /// A button of the page: Upload, "About..." and Exit, which also stands for Esc and the
  /// close box. While an attempt runs Exit stops it and the page stays; otherwise it ends the
  /// page with 2.
  void Press(int id);

  // The attempt's end, on the window's thread.
  void UploadEnded(const UploadOutcome& outcome) override;

 private:
  void Upload();
  void Exit();

  // The worker's report comes within the stop's second: Upload waits for its end.
  void EnableControl(int id, bool enabled) override;

  CZentrik_Upload& page_;
  PageFace& face_;
  PageLog& result_;
  std::shared_ptr<UploadObserver> reports_;
  std::shared_ptr<UploadJob> attempt_;  // the last attempt started on this visit
  bool stopping_ = false;               // Exit's stop waits its second
};
