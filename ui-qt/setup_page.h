// The setup page (template 102) of the Qt face: each visit shows a fresh SetupWindow.
#pragma once

#include "wizard/page_objects.h"

class QtSetupPage final : public CZentrik_Setup {
 public:
  using CZentrik_Setup::CZentrik_Setup;

 protected:
  int RunWindow() override;
};
