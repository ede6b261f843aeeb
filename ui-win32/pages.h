// The wizard's page objects with the Win32 face: each visit shows a fresh window.
#pragma once

#include "wizard/page_objects.h"

class Win32SetupPage final : public CZentrik_Setup {
 public:
  using CZentrik_Setup::CZentrik_Setup;

 protected:
  int RunWindow() override;
};

class Win32PromptPage final : public CZentrik_Prompt {
 public:
  using CZentrik_Prompt::CZentrik_Prompt;

 protected:
  int RunWindow() override;
};

class Win32UploadPage final : public CZentrik_Upload {
 public:
  using CZentrik_Upload::CZentrik_Upload;

 protected:
  int RunWindow() override;
};
