// The upload page (template 104) of the Qt face: each visit shows a fresh UploadWindow.
#pragma once

#include "wizard/page_objects.h"

class QtUploadPage final : public CZentrik_Upload {
 public:
  using CZentrik_Upload::CZentrik_Upload;

 protected:
  int RunWindow() override;
};
