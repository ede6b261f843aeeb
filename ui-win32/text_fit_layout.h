// The fit-to-text rule of wizard/text_fit.h in the Win32 face: a dialog's one-line labels,
// check boxes and push buttons measured in their own fonts and the screen's pixels, widened
// within the room free beside them, and a button's caption given a smaller font where even
// that room is too small.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "wizard/page_template.h"

/// Whether `control` takes the rule: a one-line label, a check box or a push button.
bool FitsItsText(const ControlTemplate& control);

/// A control of a dialog as its layout places it.
struct LaidControl {
  HWND control;
  const ControlTemplate* made;
  RECT place;  // in the dialog's client area

  /// Shown by its own style, also while its dialog is not shown yet.
  bool shown() const;
};

/// Fits the controls of one dialog to their texts. The smaller caption fonts it gives buttons
/// are its own, and go with it: it must outlive the dialog's controls.
class TextFitLayout {
 public:
  explicit TextFitLayout(HWND dialog) : dialog_(dialog) {}
  ~TextFitLayout();
  TextFitLayout(const TextFitLayout&) = delete;
  TextFitLayout& operator=(const TextFitLayout&) = delete;

  /// Fits each shown control of `controls` that takes the rule, in template order, by
  /// widening its place; the room around it is left by the other shown controls as placed
  /// then, the frames that hold it and the dialog's client area.
  void Fit(std::vector<LaidControl>& controls);

 private:
  struct CaptionFont {
    double points;
    HFONT font;
  };

  void FitLabel(std::vector<LaidControl>& controls, size_t index, HDC context) const;
  void FitButton(std::vector<LaidControl>& controls, size_t index, HDC context);
  /// Gives `button` the dialog's font at `points`, made here unless it is the dialog's own.
  void SetCaptionFont(HWND button, double points);

  HWND dialog_;
  std::map<HWND, CaptionFont> captionFonts_;
};
