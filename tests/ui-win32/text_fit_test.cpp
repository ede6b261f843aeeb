// The fit-to-text rule in the Win32 face under wine, on a window of the test's own template:
// a one-line label or check box widens to the right as far as its text needs, stopping before
// a neighbour in its rows and inside its frame; a push button widens to the right, then to the
// left, and where the room is still too small its caption takes a smaller font; a text that
// changes, a neighbour shown or hidden and a window that grows fit it again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui-win32/dialog_driver.h"
#include "ui-win32/dialog_window.h"
#include "wizard/page_template.h"

namespace {

enum FitId : int {
  kLongLabel = 101,
  kRightNeighbour = 102,
  kFramedLabel = 103,
  kCheckBox = 104,
  kWideButton = 105,
  kSqueezedButton = 106,
  kLeftOfSqueezed = 107,
  kRightOfSqueezed = 108,
};

const std::string kLongText = "A label whose text runs beyond its place";
const std::string kFramedText = "A label in a frame stops at its edge";
const std::string kSqueezedCaption = "Stop Running";

const PageTemplate& FitTemplate() {
  using K = ControlKind;
  static const PageTemplate page{
      900,
      "Text fit",
      240,
      100,
      true,
      {
          {kLongLabel, K::kLabel, kLongText, {10, 10, 40, 8}},
          {kRightNeighbour, K::kButton, "OK", {120, 8, 40, 14}, kRight},
          {kNoControlId, K::kFrame, "Frame", {5, 30, 100, 24}},
          {kFramedLabel, K::kLabel, kFramedText, {10, 40, 30, 8}},
          {kCheckBox, K::kCheckBox, "A check box's text", {10, 60, 40, 10}},
          {kWideButton, K::kButton, "A wide caption", {60, 76, 30, 14}},
          {kLeftOfSqueezed, K::kButton, "Next", {95, 76, 30, 14}},
          {kSqueezedButton, K::kButton, kSqueezedCaption, {129, 76, 47, 14}},
          {kRightOfSqueezed, K::kButton, "Last", {180, 76, 30, 14}},
      },
  };
  return page;
}

// A window of FitTemplate() whose controls the test's thread changes, as the wizard's states
// do, through Change().
class FitWindow final : public DialogWindow {
 public:
  static constexpr UINT kChange = kReportsMessage + 1;

  FitWindow() : DialogWindow(FitTemplate(), {}) {}

 private:
  void OnCommand(int id) override {
    if (id == IDCANCEL) End(id);
  }
  bool OnMessage(UINT message, WPARAM, LPARAM lParam) override {
    if (message != kChange) return false;
    (*reinterpret_cast<const std::function<void(PageControls&)>*>(lParam))(*this);
    return true;
  }
};

// Runs `change` on the window's own thread.
void Change(HWND window, const std::function<void(PageControls&)>& change) {
  SendMessageW(window, FitWindow::kChange, 0, reinterpret_cast<LPARAM>(&change));
}

RECT PlaceOf(HWND window, int id) {
  RECT place{};
  GetWindowRect(GetDlgItem(window, id), &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// A rectangle of dialog units in the window's pixels, its place and size each converted as
// the dialog makes its controls.
RECT Pixels(HWND window, const DialogRect& units) {
  RECT converted{units.x, units.y, units.width, units.height};
  MapDialogRect(window, &converted);
  return RECT{converted.left, converted.top, converted.left + converted.right, converted.top + converted.bottom};
}

int PixelsWide(HWND window, int dialogUnits) { return Pixels(window, DialogRect{0, 0, dialogUnits, 0}).right; }

bool SamePlace(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string Cut(const std::string& text, const char* why) { return text + " (" + why + ")"; }

// Whether control `id` shows the dialog's own font.
bool DialogFont(HWND window, int id) {
  return SendMessageW(GetDlgItem(window, id), WM_GETFONT, 0, 0) == SendMessageW(window, WM_GETFONT, 0, 0);
}

// Runs the window while `drive` looks at it and changes it, then closes it.
void WithFitWindow(const std::function<void(HWND)>& drive) {
  FitWindow window;
  Driver driver([&] {
    const HWND shown = WaitForWindow(FitTemplate().caption);
    if (shown == nullptr) return ADD_FAILURE() << "no window";
    drive(shown);
    PressCloseBox(shown);
  });
  EXPECT_EQ(window.RunModal(nullptr), IDCANCEL);
}

TEST(Win32TextFit, EachTextTakesTheRoomBesideItAndNoMore) {
  WithFitWindow([](HWND window) {
    // Only the two labels whose room ends before their texts do are cut.
    EXPECT_EQ(TextsNotSeenWhole(window), (std::vector<std::string>{Cut(kLongText, "wider than its label"),
                                                                   Cut(kFramedText, "wider than its label")}));
    EXPECT_EQ(PlaceOf(window, kLongLabel).right, PlaceOf(window, kRightNeighbour).left - 1);
    const RECT frame = Pixels(window, FitTemplate().controls[2].place);
    EXPECT_EQ(PlaceOf(window, kFramedLabel).right, frame.right - PixelsWide(window, 4));
    EXPECT_GT(PlaceOf(window, kCheckBox).right, Pixels(window, FitTemplate().Find(kCheckBox)->place).right);
    // The wide button grows to the right up to a gap before its neighbour, then to the left.
    const RECT wide = PlaceOf(window, kWideButton);
    const RECT made = Pixels(window, FitTemplate().Find(kWideButton)->place);
    EXPECT_EQ(wide.right, PlaceOf(window, kLeftOfSqueezed).left - 1 - PixelsWide(window, 2));
    EXPECT_LT(wide.left, made.left);
    EXPECT_EQ(wide.top, made.top);
    // The squeezed one fills the room between its neighbours and still needs a smaller font.
    const RECT squeezed = PlaceOf(window, kSqueezedButton);
    EXPECT_EQ(squeezed.left, PlaceOf(window, kLeftOfSqueezed).right + 1 + PixelsWide(window, 2));
    EXPECT_EQ(squeezed.right, PlaceOf(window, kRightOfSqueezed).left - 1 - PixelsWide(window, 2));
    EXPECT_FALSE(DialogFont(window, kSqueezedButton));
    EXPECT_TRUE(DialogFont(window, kWideButton));
  });
}

TEST(Win32TextFit, ATextThatChangesIsFittedAgain) {
  WithFitWindow([](HWND window) {
    Change(window, [](PageControls& page) {
      page.SetText(kWideButton, "Go");
      page.SetText(kSqueezedButton, "Exit");
      page.SetText(kCheckBox, "A check box whose text has grown much longer");
    });
    // Short captions give the room back: their template places, the dialog's font.
    EXPECT_TRUE(SamePlace(PlaceOf(window, kWideButton), Pixels(window, FitTemplate().Find(kWideButton)->place)));
    EXPECT_TRUE(
        SamePlace(PlaceOf(window, kSqueezedButton), Pixels(window, FitTemplate().Find(kSqueezedButton)->place)));
    EXPECT_TRUE(DialogFont(window, kSqueezedButton));
    Change(window, [](PageControls& page) { page.SetText(kSqueezedButton, kSqueezedCaption); });
    EXPECT_FALSE(DialogFont(window, kSqueezedButton));
    EXPECT_EQ(TextsNotSeenWhole(window), (std::vector<std::string>{Cut(kLongText, "wider than its label"),
                                                                   Cut(kFramedText, "wider than its label")}));
  });
}

TEST(Win32TextFit, ANeighbourHiddenOrMovedAwayGivesItsRoom) {
  WithFitWindow([](HWND window) {
    const std::vector<std::string> framedOnly{Cut(kFramedText, "wider than its label")};
    Change(window, [](PageControls& page) { page.ShowControl(kRightNeighbour, false); });
    EXPECT_EQ(TextsNotSeenWhole(window), framedOnly);
    Change(window, [](PageControls& page) { page.ShowControl(kRightNeighbour, true); });
    EXPECT_EQ(PlaceOf(window, kLongLabel).right, PlaceOf(window, kRightNeighbour).left - 1);
    // The neighbour keeps its distance to the right edge of a window that grows.
    RECT frame{};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 300, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(TextsNotSeenWhole(window), framedOnly);
  });
}

}  // namespace
