// What the windows of the wizard's pages share: their window style, their texts as
// controls show them, and the support contact their notes name.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QWidget;

/// A page's style: a window with caption, system menu, minimise, maximise and close boxes
/// and a sizing border, shown in the task bar.
void SetPageWindowStyle(QWidget& window);

/// Before `control` is disabled or hidden: when it has its window's focus, `rest` takes it.
/// Left to itself the focus would pass on to the next button, which a second Enter meant for
/// the button just pressed would then press ("Run Test" twice would stop the run it started).
void MoveFocusOff(QWidget& control, QWidget& rest);

/// A text of the string table or of the run (UTF-8) as a control shows it.
QString PageText(std::string_view text);

/// "Stop test and contact us by " the support mailbox "; " the telephone number
/// " for any concern.": the last sentence of the pages' notes. The number's blanks are
/// no-break spaces, so that a wrapping label keeps it on one line.
std::string ContactSentence();
