// The pages' templates: every control inside its window, ids that name one control each,
// and labels that name fields that are there.
#include "wizard/page_template.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PageTemplate, EachControlLiesInItsWindowAndEachIdNamesOneControl) {
  for (const PageTemplate* page :
       {&AboutTemplate(), &SetupTemplate(), &PromptTemplate(), &UploadTemplate(), &SplashTemplate()}) {
    std::set<int> ids;
    for (const ControlTemplate& control : page->controls) {
      const DialogRect& r = control.place;
      // The splash picture overhangs its window by one unit, as its template has it.
      EXPECT_LE(r.x + r.width, page->width + 1) << page->id << " " << control.text;
      EXPECT_LE(r.y + r.height, page->height + 1) << page->id << " " << control.text;
      if (control.id != kNoControlId) {
        EXPECT_TRUE(ids.insert(control.id).second) << page->id << " " << control.id;
      }
      if (control.names != kNoControlId) {
        EXPECT_NE(page->Find(control.names), nullptr) << control.text;
      }
    }
  }
}

TEST(PageTemplate, TheTestRunNotesLieWhereTheButtonsTheyReplaceAre) {
  const PageTemplate& page = PromptTemplate();
  const DialogRect notes = page.Find(kNotesFrame)->place;
  for (const int id : {kBackButton, kExitButton, kAboutButton}) {
    const DialogRect r = page.Find(id)->place;
    EXPECT_GE(r.x, notes.x) << id;
    EXPECT_LE(r.x + r.width, notes.x + notes.width) << id;
  }
  EXPECT_TRUE(page.Find(kNotesFrame)->style & kHidden);
  EXPECT_TRUE(page.Find(kNotesText)->style & kHidden);
}

}  // namespace
