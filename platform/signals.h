// The signals that ask a console program to stop, and writes to a reader that has gone.
#pragma once

namespace platform {

/// From now on an interrupt (Ctrl-C), a termination request or a hang-up (the terminal has
/// gone) no longer ends the process:
/// it is only noted, for StopRequestedBySignal, and a blocking read on the terminal returns
/// early. A write to a pipe whose reader has gone fails with an error instead of ending the
/// process. Child processes start with the default handling of every signal.
void CatchStopSignals();

/// Whether an interrupt, a termination request or a hang-up has arrived since CatchStopSignals.
bool StopRequestedBySignal();

}  // namespace platform
