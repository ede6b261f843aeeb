/*
 * Turns a page description into the word stream of a DLGTEMPLATEEX: a header with styles, control
 * count, rectangle, caption and font, then one item per control in the page's order. It all goes
 * through one writer that counts in 16-bit words, so padding follows from how much has been
 * written. The system reads these fields by position, so a field added, dropped or moved shifts
 * everything after it.
 */
#include "ui-win32/dialog_template.h"

#include <windows.h>

#include <string>

#include "ui-win32/wide_text.h"
#include "wizard/page_template.h"

namespace {

// The ordinals of the system's control classes in a dialog template.
constexpr uint16_t kButtonClass = 0x0080;
constexpr uint16_t kEditClass = 0x0081;
constexpr uint16_t kStaticClass = 0x0082;
constexpr uint16_t kListBoxClass = 0x0083;

class TemplateWriter {
 public:
  void Word(uint16_t word) { words_.push_back(word); }
  // Low word first, as a little-endian DWORD lies in memory: 0x00040001 goes out as 0x0001,
  // 0x0004.
  void Dword(uint32_t dword) {
    Word(static_cast<uint16_t>(dword & 0xffff));
    Word(static_cast<uint16_t>(dword >> 16));
  }
  // Ends in a zero word; an empty text is that zero alone, which the template reads as no text.
  void Text(const std::string& utf8) {
    for (const wchar_t c : Wide(utf8)) Word(static_cast<uint16_t>(c));
    Word(0);
  }
  // The 0xffff says that a number follows where a string could stand.
  void Ordinal(uint16_t ordinal) {
    Word(0xffff);
    Word(ordinal);
  }
  // An odd count of words ends two bytes past a DWORD boundary: 33 words get one zero and become
  // 34.
  void AlignToDword() {
    if (words_.size() % 2 != 0) Word(0);
  }
  void Rect(const DialogRect& place) {
    Word(static_cast<uint16_t>(place.x));
    Word(static_cast<uint16_t>(place.y));
    Word(static_cast<uint16_t>(place.width));
    Word(static_cast<uint16_t>(place.height));
  }
  std::vector<uint16_t> Take() { return std::move(words_); }

 private:
  std::vector<uint16_t> words_;
};

DWORD EditStyle(const ControlTemplate& control) {
  DWORD style = ES_AUTOHSCROLL;
  // A log is a tab stop whatever its flags say; kNoFocus is looked at only for a plain edit.
  // ES_AUTOHSCROLL keeps the log's long lines from wrapping.
  if (control.kind == ControlKind::kLog) {
    style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL | WS_HSCROLL |
             WS_TABSTOP;
  }
  if ((control.style & kNoBorder) == 0) style |= WS_BORDER;
  if ((control.style & kReadOnly) != 0) style |= ES_READONLY;
  if ((control.style & kPassword) != 0) style |= ES_PASSWORD;
  if ((control.style & kCentred) != 0) style |= ES_CENTER;
  if (control.kind == ControlKind::kEdit && (control.style & kNoFocus) == 0) style |= WS_TABSTOP;
  return style;
}

// The control's class ordinal and style, beyond WS_CHILD and WS_VISIBLE.
std::pair<uint16_t, DWORD> ClassAndStyle(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::kEdit:
    case ControlKind::kLog:
      return {kEditClass, EditStyle(control)};
    case ControlKind::kButton:
      return {kButtonClass, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::kDefaultButton:
      return {kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP};
    case ControlKind::kCheckBox:
      return {kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::kFrame:
      return {kButtonClass, BS_GROUPBOX | ((control.style & kCentred) != 0 ? BS_CENTER : 0)};
    case ControlKind::kIcon:
      return {kStaticClass, SS_ICON};
    case ControlKind::kPicture:
      return {kStaticClass, SS_BITMAP | SS_REALSIZECONTROL};
    case ControlKind::kList:
      // LBS_NOTIFY makes the list send LBN_SELCHANGE, on which DialogWindow calls OnLineChosen.
      return {kListBoxClass, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP};
    case ControlKind::kLabel:
      break;
  }
  // A one-line label breaks only where its text does, and takes the room its text needs
  // (text_fit_layout.h); a multi-line one wraps its words.
  return {kStaticClass, ((control.style & kMultiLine) != 0 ? SS_LEFT : SS_LEFTNOWORDWRAP) | SS_NOPREFIX};
}

DWORD DialogStyle(const PageTemplate& page) {
  // DS_SETFONT announces the font fields that BuildDialogTemplate writes after the caption.
  // Without it they would be taken for the start of the first control.
  const DWORD shellFont = DS_SETFONT | DS_FIXEDSYS;
  if (page.sizable) {
    return WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
           DS_CENTER | shellFont;
  }
  // The About box has a caption and system menu; the splash has neither.
  if (!page.caption.empty())
    return WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | shellFont;
  return WS_POPUP | WS_VISIBLE | WS_BORDER | DS_MODALFRAME | DS_CENTER | shellFont;
}

void WriteControl(TemplateWriter& out, const ControlTemplate& control) {
  // Each item must start on a DWORD boundary, and the text of the one before can end on either
  // half.
  out.AlignToDword();
  const auto [controlClass, style] = ClassAndStyle(control);
  out.Dword(0);  // help id
  out.Dword(0);  // extended style
  out.Dword(WS_CHILD | style | ((control.style & kHidden) != 0 ? 0 : WS_VISIBLE));
  out.Rect(control.place);
  out.Dword(static_cast<uint32_t>(control.id));
  out.Ordinal(controlClass);
  // An icon or picture names its resource in the title field, so its own text is not used.
  if (control.kind == ControlKind::kIcon) {
    out.Ordinal(kApplicationIcon);
  } else if (control.kind == ControlKind::kPicture) {
    out.Ordinal(kSplashBitmap);
  } else {
    out.Text(control.text);
  }
  out.Word(0);  // no creation data
}

}  // namespace

std::vector<uint16_t> BuildDialogTemplate(const PageTemplate& page) {
  TemplateWriter out;
  out.Word(1);       // DLGTEMPLATEEX
  out.Word(0xffff);  // its signature
  out.Dword(0);      // help id
  out.Dword(page.sizable ? WS_EX_APPWINDOW : 0);
  out.Dword(DialogStyle(page));
  // Must equal the number of items written below, since the system reads exactly that many.
  out.Word(static_cast<uint16_t>(page.controls.size()));
  out.Rect(DialogRect{0, 0, page.width, page.height});
  out.Word(0);  // no menu
  out.Word(0);  // the dialog class
  out.Text(page.caption);
  // "MS Shell Dlg", the system's dialog font.
  out.Word(kDialogFontPoints);
  out.Word(FW_NORMAL);
  // One word holds two bytes, italic low and character set high: DEFAULT_CHARSET is 1, giving
  // 0x0100.
  out.Word(DEFAULT_CHARSET << 8);  // not italic, the default character set
  out.Text("MS Shell Dlg");
  for (const ControlTemplate& control : page.controls) WriteControl(out, control);
  return out.Take();
}
