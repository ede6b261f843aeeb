// The dialog templates of the wizard's windows as data: each control's id, kind, text, place
// in dialog units and how it follows the window's size, in template (and tab) order. Every
// face builds its windows from them: the Qt windows place widgets, a Win32 face can make
// dialog templates of the same items.
#pragma once

#include <string>
#include <utility>
#include <vector>

/// The controls that the run's and the upload's states change, by their template ids.
enum ControlId : int {
  kNoControlId = -1,  // a label or frame that nothing changes
  kOkButton = 1,      // "Run Test" on the setup page, "Upload" on the upload page, "OK"
  kExitButton = 2,
  kUploadResultsButton = 3,
  kLogWindow = 1005,
  kBackButton = 1007,
  kResultBox = 1007,
  kRunTestButton = 1008,
  kUploadStatusLine = 1016,
  kVerdictList = 1030,  // the verdict on each command, after a run and on the upload page
  kNotesFrame = 1019,
  kNotesText = 1020,
  kAboutButton = 57670,
  kStatusLine = 65535,
};

/// The ids of the setup page's fields.
enum SetupControlId : int {
  kAccountField = 1000,
  kOutputPathField = 1001,
  kDomainField = 1002,
  kPasswordField = 1003,
  kScriptPathField = 1004,
  kBrowseOutputButton = 1011,
  kBrowseScriptButton = 1012,
  kHintLine = 1014,
  kFullAddressBox = 1021,
};

enum class ControlKind {
  kEdit,           // a one-line edit field
  kLog,            // a multi-line, read-only edit with scroll bars: the log and result boxes
  kButton,         // a push button
  kDefaultButton,  // the push button that Enter presses
  kCheckBox,       // a check box that toggles itself
  kLabel,          // a static text
  kFrame,          // a group frame drawn around other controls
  kIcon,           // the application icon
  kPicture,        // the splash picture
  kList,           // a list of lines, one of which the user may select
};

/// How a control follows its window's size: by default it keeps its distance to the left and
/// top edges; kRight and kBottom keep it to the right and bottom edges instead, kGrowWidth and
/// kGrowHeight keep both (the control grows).
enum Anchor : unsigned {
  kTopLeft = 0,
  kRight = 1,
  kBottom = 2,
  kGrowWidth = 4,
  kGrowHeight = 8,
  kGrow = kGrowWidth | kGrowHeight,
};

/// Styles beyond the kind's own.
enum ControlStyle : unsigned {
  kPlain = 0,
  kHidden = 1,      // created hidden
  kReadOnly = 2,    // an edit the user cannot change
  kPassword = 4,    // an edit whose characters are masked
  kCentred = 8,     // the text centred (the hint line, the notes frame's title)
  kNoBorder = 16,   // an edit drawn without a border
  kMultiLine = 32,  // a label whose text wraps onto further lines
  kNoFocus = 64,    // never takes the focus
};

/// A rectangle in dialog units: x, y, width, height.
struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ControlTemplate {
  ControlTemplate(int controlId, ControlKind controlKind, std::string controlText, DialogRect controlPlace,
                  unsigned controlAnchor = kTopLeft, unsigned controlStyle = kPlain, int namedField = kNoControlId,
                  std::string controlName = {})
      : id(controlId),
        kind(controlKind),
        text(std::move(controlText)),
        place(controlPlace),
        anchor(controlAnchor),
        style(controlStyle),
        names(namedField),
        name(std::move(controlName)) {}

  int id = kNoControlId;
  ControlKind kind = ControlKind::kLabel;
  std::string text;  // the caption or label text (UTF-8); empty for a field
  DialogRect place;
  unsigned anchor = kTopLeft;
  unsigned style = kPlain;
  /// For a label: the id of the field it names, whose accessible name it gives.
  int names = kNoControlId;
  /// For a control without an id: the name the face gives it, when not its text.
  std::string name;
  /// The name a screen reader gives the control, where neither its text nor a label says it.
  std::string accessibleName;
  /// For a label: the id of the control it describes (a note under a check box).
  int describes = kNoControlId;

  ControlTemplate& Named(std::string spoken) {
    accessibleName = std::move(spoken);
    return *this;
  }
  ControlTemplate& Describing(int controlId) {
    describes = controlId;
    return *this;
  }
};

struct PageTemplate {
  int id = 0;           // the template's number: 100 About, 102 setup, 103 test run, 104 upload, 105 splash
  std::string caption;  // the window's title
  int width = 0;        // the window's size in dialog units
  int height = 0;
  bool sizable = false;  // a page window with a sizing border, minimise and maximise boxes
  std::vector<ControlTemplate> controls;

  /// The control with `id`; null when the template has none.
  const ControlTemplate* Find(int controlId) const;
};

/// The About box (100), the setup page (102), the test-run page (103), the upload page (104)
/// and the splash (105).
const PageTemplate& AboutTemplate();
const PageTemplate& SetupTemplate();
const PageTemplate& PromptTemplate();
const PageTemplate& UploadTemplate();
const PageTemplate& SplashTemplate();

/// "Stop test and contact us by " the support mailbox "; " the telephone number
/// " for any concern.": the last sentence of the pages' notes. The number's blanks are
/// no-break spaces, so that a wrapping label keeps it on one line.
std::string ContactSentence();
