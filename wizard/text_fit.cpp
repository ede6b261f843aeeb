/*
 * FreeSpanAround finds how far a control may spread, FitLabel or FitButton widens it within that
 * span, and CaptionPoints lowers the font size while the text is still too wide. No window is
 * touched here: callers pass in the measurements and use the results.
 */
#include "wizard/text_fit.h"

#include <algorithm>

namespace {

// The smallest size a caption gets when even the free room beside its button is too small.
constexpr double kSmallestCaptionPoints = 7;

bool Holds(const PixelRect& outer, const PixelRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}

bool SharesRows(const PixelRect& a, const PixelRect& b) { return a.y < b.bottom() && b.y < a.bottom(); }

}  // namespace

FreeSpan FreeSpanAround(const PixelRect& control, const std::vector<Neighbour>& others, int windowWidth,
                        int frameInset) {
  FreeSpan room{0, windowWidth};
  for (const Neighbour& other : others) {
    const PixelRect& o = other.place;
    if (other.frame && Holds(o, control)) {
      room.left = std::max(room.left, o.x + frameInset);
      room.right = std::min(room.right, o.right() - frameInset);
    } else if (SharesRows(o, control)) {
      // A neighbour that overlaps the control horizontally meets neither test and limits neither
      // side.
      if (o.x >= control.right()) room.right = std::min(room.right, o.x - 1);
      if (o.right() <= control.x) room.left = std::max(room.left, o.right() + 1);
    }
  }
  return room;
}

PixelRect FitLabel(const PixelRect& control, int needed, const FreeSpan& room) {
  PixelRect fitted = control;
  fitted.width = std::max(control.width, std::min(needed, room.right - control.x));
  return fitted;
}

PixelRect FitButton(const PixelRect& control, int needed, const FreeSpan& room, int gap) {
  if (needed <= control.width) return control;
  // With x 100, width 50, needed 100, room 80 to 180 and gap 5, right becomes 175 and left 85: 90
  // pixels, still short of 100.
  const int right = std::max(control.right(), std::min(control.x + needed, room.right - gap));
  const int left = std::min(control.x, std::max(right - needed, room.left + gap));
  return PixelRect{left, control.y, right - left, control.height};
}

// The last size reached is returned even if the caption still does not fit.
double CaptionPoints(double points, int width, const std::function<int(double)>& neededAt) {
  while (points > kSmallestCaptionPoints && neededAt(points) > width) points -= 0.5;
  return points;
}
