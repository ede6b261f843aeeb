/*
 * Builds the five window descriptions as plain data: a static table per window, filled on the
 * first call of its accessor and shared as a const reference from then on. The Make functions lay
 * out the controls and the text helpers supply the notes, which all end in ContactSentence. A face
 * walks a template's controls in order or looks one up with Find. Control ids are unique within
 * one template only, so a lookup has to go to the template of the window in question.
 */
#include "wizard/page_template.h"

#include <string_view>

#include "script/deployment.h"

namespace {

using K = ControlKind;

std::string CautionsText() {
  return "For status tracking, information such as network, browser and mail related setting will be gathered "
         "and uploaded to Corvane. " +
         ContactSentence();
}

// This text starts hidden in the test-run template and appears when a run finishes, which is also
// when "Upload results" becomes enabled.
std::string PromptNotesText() { return "Press \"Upload results\" for testing result uploading. " + ContactSentence(); }

std::string UploadNotesText() {
  return "For status tracking, information such as network, browser and mail related setting will be gathered and "
         "uploaded to Corvane after clicking \"Upload\". " +
         ContactSentence();
}

// The constructor's arguments are positional, so the icon spells out the default anchor, style and
// named field just to reach its last argument, the name "icon". The window is not sizable, so the
// anchors have no resizing to follow here.
PageTemplate MakeAbout() {
  return PageTemplate{
      100,
      "About connection capability and speed test of Corvane",
      235,
      67,
      false,
      {
          {kNoControlId, K::kIcon, "", {11, 17, 20, 20}, kTopLeft, kPlain, kNoControlId, "icon"},
          {kNoControlId,
           K::kLabel,
           "Corvane connection capability and speed test v1.0",
           {40, 10, 119, 18},
           kTopLeft,
           kMultiLine},
          {kNoControlId, K::kLabel, "Copyright \u00A9 2026 Velmora.\nAll rights reserved.", {39, 34, 189, 18}},
          // The help page's address and its label are part of the box but never shown.
          {kNoControlId,
           K::kLabel,
           std::string("http://") + deployment::kWebHost + "/qv3nd/help.html",
           {39, 52, 159, 8},
           kTopLeft,
           kHidden},
          {kNoControlId, K::kLabel, "線上說明請參考網址：", {38, 51, 159, 8}, kTopLeft, kHidden},
          {kOkButton, K::kDefaultButton, "OK", {178, 7, 50, 16}},
      },
  };
}

// The order of the items is the tab order, not the order on screen: the output path at y 70 comes
// before the account at y 21. A label's last id ties it to the field it names, so the two must
// change together. Both browse buttons have the same caption, and Named tells them apart for a
// screen reader. Named and Describing return a reference to the temporary item, which is copied
// into the list before the temporary ends.
PageTemplate MakeSetup() {
  // Nothing on this page grows: resized, the page keeps every control at its template place,
  // the fields, their buttons and the notes together.
  return PageTemplate{
      102,
      "Connection capability and speed test for Corvane",
      321,
      207,
      true,
      {
          {kOutputPathField, K::kEdit, "", {81, 70, 155, 12}},
          {kAccountField, K::kEdit, "", {82, 21, 69, 12}},
          // "@" heard alone says nothing: the domain field has a name of its own.
          ControlTemplate(kDomainField, K::kEdit, "", {164, 21, 106, 12}).Named("Mail domain"),
          {kPasswordField, K::kEdit, "", {82, 35, 69, 12}, kTopLeft, kPassword},
          {kOkButton, K::kDefaultButton, "Run Test", {82, 117, 50, 16}},
          {kExitButton, K::kButton, "Exit !", {135, 117, 50, 16}},
          {kAboutButton, K::kButton, "About...", {224, 117, 46, 16}},
          {kNoControlId, K::kLabel, "Output Path", {37, 69, 43, 11}, kTopLeft, kPlain, kOutputPathField},
          {kNoControlId, K::kLabel, "Account", {42, 23, 27, 8}, kTopLeft, kPlain, kAccountField},
          {kNoControlId, K::kLabel, "@", {153, 22, 8, 8}},
          {kNoControlId, K::kLabel, "Password", {42, 36, 30, 8}, kTopLeft, kPlain, kPasswordField},
          {kNoControlId, K::kFrame, "[ Cautions ]", {25, 148, 260, 45}},
          {kNoControlId, K::kLabel, CautionsText(), {36, 160, 245, 30}, kTopLeft, kMultiLine, kNoControlId, "cautions"},
          {kNoControlId, K::kFrame, "Please enter your test email account and password", {25, 7, 263, 83}},
          ControlTemplate(kBrowseOutputButton, K::kButton, "browse...", {242, 69, 37, 14})
              .Named("browse... Output Path"),
          {kScriptPathField, K::kEdit, "", {82, 99, 155, 12}},
          {kNoControlId, K::kLabel, "Config Path", {41, 99, 37, 8}, kTopLeft, kPlain, kScriptPathField},
          ControlTemplate(kBrowseScriptButton, K::kButton, "browse...", {242, 98, 37, 14})
              .Named("browse... Config Path"),
          ControlTemplate(kHintLine, K::kEdit, "", {25, 135, 259, 12}, kTopLeft, kReadOnly | kCentred | kNoFocus)
              .Named("Hint"),
          {kFullAddressBox, K::kCheckBox, "treat complete email address as login account", {82, 49, 196, 10}},
          // The note under the box explains it; the box's name stays its own text.
          ControlTemplate(kNoControlId, K::kLabel, " (Please mark on If you are current Corvane customer)",
                          {89, 58, 171, 8})
              .Describing(kFullAddressBox),
      },
  };
}

// The verdict list shares the log's left edge, width and bottom edge: 20 + 120 and 102 + 38 both
// give 140. In a window 40 units taller the log grows to 160 and the list moves down to 142, so
// both end at 180. The notes frame spans x 131 to 294 and y 149 to 196, which covers "Back",
// "Exit" and "About...", so those must be hidden before the notes are shown. "Run Test" and
// "Upload results" end at x 128 and stay visible beside it.
PageTemplate MakePrompt() {
  return PageTemplate{
      103,
      "Corvane connect testing",
      321,
      207,
      true,
      {
          {kRunTestButton, K::kButton, "Run Test", {30, 159, 45, 27}, kBottom},
          {kUploadResultsButton, K::kButton, "Upload results", {77, 159, 51, 27}, kBottom},
          {kBackButton, K::kButton, "Back", {133, 167, 39, 16}, kBottom},
          {kExitButton, K::kButton, "Exit", {179, 167, 57, 16}, kBottom | kRight},
          {kAboutButton, K::kButton, "About...", {242, 166, 47, 16}, kBottom | kRight},
          {kStatusLine, K::kLabel, "Testing LOG :", {34, 7, 253, 8}, kGrowWidth, kPlain, kLogWindow},
          {kLogWindow, K::kLog, "", {30, 20, 261, 120}, kGrow},
          // Shown once the run has ended, over the log's lower part, which gives way to it.
          {kVerdictList, K::kList, "", {30, 102, 261, 38}, kBottom | kGrowWidth, kHidden, kNoControlId, "verdicts"},
          {kNotesFrame, K::kFrame, "[ Notes ]", {131, 149, 163, 47}, kBottom | kRight, kHidden | kCentred},
          {kNotesText, K::kLabel, PromptNotesText(), {138, 159, 153, 35}, kBottom | kRight, kHidden | kMultiLine},
      },
  };
}

// The result box has the id 1007, which is "Back" on the test-run page. The verdict list again
// ends level with the box above it, at 20 + 93 = 79 + 34 = 113. The notes text has the same
// anchors as its frame, so it keeps its inset of 10 units on the left and 3 on the right at any
// width.
PageTemplate MakeUpload() {
  return PageTemplate{
      104,
      "Confirm test results of Corvane connect testing",
      321,
      207,
      true,
      {
          ControlTemplate(kUploadStatusLine, K::kEdit, "", {30, 7, 261, 12}, kGrowWidth, kReadOnly | kNoBorder)
              .Named("Upload status"),
          {kResultBox, K::kLog, "", {30, 20, 261, 93}, kGrow},
          {kVerdictList, K::kList, "", {30, 79, 261, 34}, kBottom | kGrowWidth, kHidden, kNoControlId, "verdicts"},
          {kOkButton, K::kDefaultButton, "Upload", {73, 118, 50, 20}, kBottom},
          {kExitButton, K::kButton, "Exit", {133, 118, 50, 20}, kBottom},
          {kAboutButton, K::kButton, "About...", {241, 122, 50, 16}, kBottom | kRight},
          {kNoControlId, K::kFrame, "[ Notes ]", {28, 145, 265, 55}, kBottom | kGrowWidth},
          {kNoControlId,
           K::kLabel,
           UploadNotesText(),
           {38, 160, 252, 33},
           kBottom | kGrowWidth,
           kMultiLine,
           kNoControlId,
           "notes"},
      },
  };
}

// The picture is one unit wider and higher than the 285 by 159 window, so it reaches past the
// right and bottom edges.
PageTemplate MakeSplash() {
  return PageTemplate{
      105, "",    285,
      159, false, {{kNoControlId, K::kPicture, "", {0, 0, 286, 160}, kTopLeft, kPlain, kNoControlId, "picture"}},
  };
}

}  // namespace

// Returns the first match in template order. Asking for kNoControlId therefore finds the first
// unnumbered item, if there is one, and cannot pick out a particular label. The pointer leads into
// the controls vector and is valid as long as that vector is unchanged.
const ControlTemplate* PageTemplate::Find(int controlId) const {
  for (const ControlTemplate& control : controls) {
    if (control.id == controlId) return &control;
  }
  return nullptr;
}

// The language runs the initialiser of a local static once, even when several threads make the
// first call together. The reference can be kept, as the object lasts until the program's static
// objects are destroyed.
const PageTemplate& AboutTemplate() {
  static const PageTemplate about = MakeAbout();
  return about;
}

const PageTemplate& SetupTemplate() {
  static const PageTemplate setup = MakeSetup();
  return setup;
}

const PageTemplate& PromptTemplate() {
  static const PageTemplate prompt = MakePrompt();
  return prompt;
}

const PageTemplate& UploadTemplate() {
  static const PageTemplate upload = MakeUpload();
  return upload;
}

const PageTemplate& SplashTemplate() {
  static const PageTemplate splash = MakeSplash();
  return splash;
}

std::string ContactSentence() {
  // The telephone number stays on one line: its blanks are no-break spaces.
  std::string phone;
  // The two bytes C2 A0 are U+00A0 in UTF-8, so "12 34" grows from five bytes to six. Going byte
  // by byte is sound in UTF-8, where a blank's value never occurs inside a longer sequence.
  for (const char c : std::string_view(deployment::kSupportPhone)) phone += c == ' ' ? "\xC2\xA0" : std::string(1, c);
  return std::string("Stop test and contact us by ") + deployment::kSupportMailbox + "; " + phone + " for any concern.";
}
