#include "ui-win32/text_fit_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui-win32/dialog_template.h"
#include "ui-win32/wide_text.h"
#include "wizard/text_fit.h"

namespace {

// What a push button keeps beside its caption on each side at 96 dots per inch: the default
// button's outline, the 3-D frame, the caption's inset from it, and two pixels of room.
constexpr int kButtonMarginAt96 = 8;
// The width of a check box's box at 96 dots per inch.
constexpr int kCheckBoxAt96 = 13;

PixelRect ToPixelRect(const RECT& r) { return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }
RECT ToRect(const PixelRect& r) { return RECT{r.x, r.y, r.right(), r.bottom()}; }

HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

// A new font: the dialog's own at `points`.
HFONT DialogFontAt(HWND dialog, double points) {
  LOGFONTW at{};
  GetObjectW(FontOf(dialog), sizeof at, &at);
  at.lfHeight = static_cast<LONG>(std::lround(at.lfHeight * points / kDialogFontPoints));
  return CreateFontIndirectW(&at);
}

int AtScreenDensity(HDC context, int pixelsAt96) { return MulDiv(pixelsAt96, GetDeviceCaps(context, LOGPIXELSX), 96); }

// The width of `text`'s widest line in `font`.
int TextWidth(HDC context, HFONT font, const std::wstring& text) {
  const HGDIOBJ previous = SelectObject(context, font);
  int widest = 0;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(L'\n', start), text.size());
    SIZE size{};
    GetTextExtentPoint32W(context, text.data() + start, static_cast<int>(end - start), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
    start = end + 1;
  }
  SelectObject(context, previous);
  return widest;
}

// The width a check box needs: its box, the gap of half a digit's width that the box keeps
// to its text, the text and its focus rectangle.
int CheckBoxWidth(HDC context, HFONT font, const std::wstring& text) {
  const HGDIOBJ previous = SelectObject(context, font);
  int digit = 0;
  GetCharWidth32W(context, L'0', L'0', &digit);
  SelectObject(context, previous);
  return AtScreenDensity(context, kCheckBoxAt96) + digit / 2 + TextWidth(context, font, text) + 1;
}

// Pixels of `dialogUnits` horizontal dialog units of `dialog`.
int DialogUnitsWide(HWND dialog, int dialogUnits) {
  RECT r{0, 0, dialogUnits, 0};
  MapDialogRect(dialog, &r);
  return r.right;
}

// The room free around control `index` among the other shown controls.
FreeSpan RoomAround(HWND dialog, const std::vector<LaidControl>& controls, size_t index) {
  std::vector<Neighbour> others;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (i == index || !controls[i].shown()) continue;
    others.push_back(Neighbour{ToPixelRect(controls[i].place), controls[i].made->kind == ControlKind::kFrame});
  }
  RECT client{};
  GetClientRect(dialog, &client);
  return FreeSpanAround(ToPixelRect(controls[index].place), others, client.right, DialogUnitsWide(dialog, 4));
}

}  // namespace

bool LaidControl::shown() const { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

bool FitsItsText(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::kLabel:
      return (control.style & kMultiLine) == 0;
    case ControlKind::kCheckBox:
    case ControlKind::kButton:
    case ControlKind::kDefaultButton:
      return true;
    default:
      return false;
  }
}

TextFitLayout::~TextFitLayout() {
  for (const auto& [button, caption] : captionFonts_) DeleteObject(caption.font);
}

void TextFitLayout::Fit(std::vector<LaidControl>& controls) {
  const HDC context = GetDC(dialog_);
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!FitsItsText(*controls[i].made) || !controls[i].shown()) continue;
    if (controls[i].made->kind == ControlKind::kLabel || controls[i].made->kind == ControlKind::kCheckBox) {
      FitLabel(controls, i, context);
    } else {
      FitButton(controls, i, context);
    }
  }
  ReleaseDC(dialog_, context);
}

void TextFitLayout::FitLabel(std::vector<LaidControl>& controls, size_t index, HDC context) const {
  LaidControl& label = controls[index];
  const HFONT font = FontOf(label.control);
  const std::wstring text = WindowText(label.control);
  const int needed =
      label.made->kind == ControlKind::kCheckBox ? CheckBoxWidth(context, font, text) : TextWidth(context, font, text);
  if (needed <= label.place.right - label.place.left) return;
  label.place = ToRect(::FitLabel(ToPixelRect(label.place), needed, RoomAround(dialog_, controls, index)));
}

void TextFitLayout::FitButton(std::vector<LaidControl>& controls, size_t index, HDC context) {
  LaidControl& button = controls[index];
  const std::wstring caption = WindowText(button.control);
  const int margins = 2 * AtScreenDensity(context, kButtonMarginAt96);
  const int needed = TextWidth(context, FontOf(dialog_), caption) + margins;
  // Only a smaller size needs a font of its own to be measured in.
  const auto neededAt = [&](double points) {
    if (points == kDialogFontPoints) return needed;
    const HFONT font = DialogFontAt(dialog_, points);
    const int neededThere = TextWidth(context, font, caption) + margins;
    DeleteObject(font);
    return neededThere;
  };
  if (needed > button.place.right - button.place.left) {
    const int gap = DialogUnitsWide(dialog_, 2);
    button.place = ToRect(::FitButton(ToPixelRect(button.place), needed, RoomAround(dialog_, controls, index), gap));
  }
  SetCaptionFont(button.control, CaptionPoints(kDialogFontPoints, button.place.right - button.place.left, neededAt));
}

void TextFitLayout::SetCaptionFont(HWND button, double points) {
  const auto made = captionFonts_.find(button);
  const double now = made == captionFonts_.end() ? kDialogFontPoints : made->second.points;
  if (points == now) return;
  const HFONT font = points == kDialogFontPoints ? FontOf(dialog_) : DialogFontAt(dialog_, points);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (made != captionFonts_.end()) {
    DeleteObject(made->second.font);
    captionFonts_.erase(made);
  }
  if (points != kDialogFontPoints) captionFonts_[button] = CaptionFont{points, font};
}
