// The test-run page (template 103) of the Qt face: each visit shows a fresh PromptWindow.
#pragma once

#include "wizard/page_objects.h"

class QtPromptPage final : public CZentrik_Prompt {
 public:
  using CZentrik_Prompt::CZentrik_Prompt;

 protected:
  int RunWindow() override;
};
