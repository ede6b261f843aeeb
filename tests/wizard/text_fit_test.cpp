// The rule by which a control too narrow for its text takes room, as every face applies it:
// the free span between the neighbours in a control's rows, inside its frame and the window,
// a label growing to the right, a button to the right and then to the left, never over a
// neighbour and never narrower; a caption's font smaller only where the room runs out.
#include "wizard/text_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FreeSpanAround, StopsBeforeTheNeighboursInItsRowsAndInsideItsFrame) {
  const PixelRect control{100, 50, 60, 20};
  const struct {
    const char* what;
    std::vector<Neighbour> others;
    FreeSpan room;
  } cases[] = {
      {"alone", {}, {0, 400}},
      {"a neighbour on either side", {{{40, 55, 50, 20}}, {{200, 45, 50, 20}}}, {91, 199}},
      {"neighbours above and below do not count", {{{0, 30, 400, 20}}, {{0, 70, 400, 20}}}, {0, 400}},
      {"the nearer of two on the right", {{{300, 50, 20, 20}}, {{180, 60, 20, 20}}}, {0, 179}},
      {"a frame around it, inset", {{{20, 10, 300, 100}, true}}, {27, 313}},
      {"a frame beside it is a neighbour", {{{170, 0, 100, 100}, true}}, {0, 169}},
  };
  for (const auto& c : cases) {
    const FreeSpan room = FreeSpanAround(control, c.others, 400, 7);
    EXPECT_EQ(room.left, c.room.left) << c.what;
    EXPECT_EQ(room.right, c.room.right) << c.what;
  }
}

TEST(FitLabel, GrowsToTheRightAsFarAsTheRoomGoes) {
  const PixelRect label{100, 50, 60, 20};
  EXPECT_EQ(FitLabel(label, 40, {0, 400}), label);  // never narrower
  EXPECT_EQ(FitLabel(label, 90, {0, 400}), (PixelRect{100, 50, 90, 20}));
  EXPECT_EQ(FitLabel(label, 90, {0, 180}), (PixelRect{100, 50, 80, 20}));
  EXPECT_EQ(FitLabel(label, 90, {90, 150}), label);  // no room at all: as it was
}

TEST(FitButton, GrowsToTheRightThenToTheLeftKeepingTheGap) {
  const PixelRect button{100, 50, 60, 20};
  const struct {
    int needed;
    FreeSpan room;
    PixelRect fitted;
  } cases[] = {
      {50, {0, 400}, button},              // fits: as it was
      {90, {0, 400}, {100, 50, 90, 20}},   // all to the right
      {90, {0, 175}, {82, 50, 90, 20}},    // the right up to the gap, the rest to the left
      {120, {95, 175}, {98, 50, 74, 20}},  // both sides up to the gap, still short
      {90, {100, 160}, button},            // no room: as it was, never narrower
  };
  for (const auto& c : cases) EXPECT_EQ(FitButton(button, c.needed, c.room, 3), c.fitted) << c.needed;
}

TEST(CaptionPoints, IsSmallerOnlyWhereTheCaptionDoesNotFitAndStaysReadable) {
  const auto needed = [](double points) { return static_cast<int>(points * 10); };  // 10 pixels a point
  EXPECT_EQ(CaptionPoints(9, 100, needed), 9);
  EXPECT_EQ(CaptionPoints(9, 85, needed), 8.5);
  EXPECT_EQ(CaptionPoints(9, 10, needed), 7);
}

}  // namespace
