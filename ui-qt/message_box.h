// The pages' message boxes: an OK button only, the wizard's caption, the icon the failure
// names; and the one question the setup page asks.
#pragma once

#include <string>

#include "runner/run_preparation.h"

class QWidget;

/// Shows `text` modally over `owner` with an OK button only and `caption` as its caption.
void ShowMessage(QWidget* owner, const std::string& caption, const std::string& text, MessageIcon icon);

/// Asks `text` with "Yes" and "No" over `owner`; "No" is the default and Esc's answer. True
/// for "Yes".
bool AskYesNo(QWidget* owner, const std::string& caption, const std::string& text);
