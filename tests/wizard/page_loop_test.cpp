// The page loop: every transition of the page table, a page whose window cannot be made,
// and each visit with a fresh window.
#include "wizard/page_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/wizard/scripted_page.h"

namespace {

struct Flow {
  std::deque<int> setup, prompt;
  std::deque<bool> backs;
  std::deque<int> upload;
  const char* trace;  // the pages shown, in order: f setup, g test run, h upload
  bool failure;       // the loop reported a window that could not be made
};

TEST(PageLoop, FollowsThePageTable) {
  const Flow flows[] = {
      {{2}, {}, {}, {}, "f", false},                                     // setup quits
      {{1}, {2}, {false}, {}, "fg", false},                              // test run quits
      {{1}, {1}, {false}, {1}, "fgh", false},                            // upload ends with 1
      {{1}, {1}, {false}, {2}, "fgh", false},                            // upload ends with 2
      {{1, 2}, {1}, {true}, {}, "fgf", false},                           // back, then setup quits
      {{1, 1}, {1, 1}, {true, false}, {2}, "fgfgh", false},              // back, then on to the upload
      {{1, 1, 1}, {1, 1, 2}, {true, true, false}, {}, "fgfgfg", false},  // back twice, then quit
      {{-1}, {}, {}, {}, "f", true},
      {{1}, {-1}, {}, {}, "fg", true},
      {{1}, {1}, {false}, {-1}, "fgh", true},
      {{1, -1}, {1}, {true}, {}, "fgf", true},
  };
  for (const Flow& flow : flows) {
    std::string trace;
    ScriptedPage setup('f', trace), prompt('g', trace), upload('h', trace);
    setup.Script(flow.setup);
    prompt.Script(flow.prompt, flow.backs);
    upload.Script(flow.upload);
    bool failure = false;
    RunPageLoop(setup, prompt, upload, [&] { failure = true; });
    EXPECT_EQ(trace, flow.trace);
    EXPECT_EQ(failure, flow.failure) << flow.trace;
  }
}

TEST(PageLoop, EveryVisitMakesAFreshWindow) {
  std::string trace;
  ScriptedPage setup('f', trace), prompt('g', trace), upload('h', trace);
  setup.Script({1, 1});
  prompt.Script({1, 1}, {true, false});
  upload.Script({2});
  RunPageLoop(setup, prompt, upload, [] {});
  EXPECT_EQ(setup.windowsMade, 2);
  EXPECT_EQ(prompt.windowsMade, 2);
  EXPECT_EQ(upload.windowsMade, 1);
}

}  // namespace
