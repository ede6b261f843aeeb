// What the windows of the wizard's pages share: their window style, their focus, their texts
// as controls show them, and their modal run.
#pragma once

#include <QString>
#include <string_view>

class QDialog;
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

/// Runs a page's window modally: 1 when it was accepted (go on), 2 when rejected (quit).
int RunPageWindow(QDialog& window);
