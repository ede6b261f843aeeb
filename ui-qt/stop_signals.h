// The wizard asked to end by a signal: the desktop session ending, a kill or Ctrl-C in the
// terminal that started it.
#pragma once

class QObject;

/// From now on an interrupt, termination request or hang-up no longer ends the process at
/// once: within a tenth of a second every open window of the wizard closes as "quit", past
/// the pages' own Exit (which only stops a run that still lives), so the page loop ends and
/// the pages stop what still runs before the program ends. The watch lives as long as `owner`.
void CloseWindowsOnStopSignals(QObject& owner);
