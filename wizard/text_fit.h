// How a control whose text needs more room than its template gave takes it, the same rule in
// every face, measured in that face's font and pixels: a one-line label or check box grows to
// the right; a push button grows to the right first, then to the left, and where even the free
// room is too small its caption takes a smaller font. Nothing grows over a neighbour in its
// rows, past the frame around it or out of the window, and nothing ever gets narrower.
#pragma once

#include <functional>
#include <vector>

/// A rectangle in a window's pixels; right() and bottom() lie just outside it.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool operator==(const PixelRect&) const = default;
};

/// Another shown control of the window, and whether it is a frame drawn around others.
struct Neighbour {
  PixelRect place;
  bool frame = false;
};

/// The span a control's left and right edges may move to.
struct FreeSpan {
  int left = 0;
  int right = 0;
};

/// The span free around `control` in a window `windowWidth` pixels wide: up to one pixel
/// before each neighbour that shares rows with it, to `frameInset` inside a frame that holds
/// it, or to the window's edges.
FreeSpan FreeSpanAround(const PixelRect& control, const std::vector<Neighbour>& others, int windowWidth,
                        int frameInset);

/// A label or check box for a text of `needed` pixels: widened to the right within `room`.
PixelRect FitLabel(const PixelRect& control, int needed, const FreeSpan& room);

/// A push button for a caption of `needed` pixels: widened to the right, then to the left,
/// keeping `gap` pixels to the edges of `room`.
PixelRect FitButton(const PixelRect& control, int needed, const FreeSpan& room, int gap);

/// The point size of a caption in a button `width` pixels wide: `points`, or half a point less
/// at a time while `neededAt` (the width the button needs at a size) says it does not fit,
/// down to the smallest readable size.
double CaptionPoints(double points, int width, const std::function<int(double)>& neededAt);
