// The setup page of a batch run: its fields come from the options, its messages go to
// standard error, and the consent to a fetched script's foreign commands is -allow-foreign.
// It runs the wizard's setup flow.
#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"

class CZentrik_App;

enum class BatchSetup {
  kReady,        // the run is prepared; OutputPath names the result file
  kRefused,      // a step refused the run and said why
  kInterrupted,  // a stop signal ended the fetch of the script
};

/// The text that refuses an option's value too long for the probe child's field (the
/// account, the complete address with -full-email, the domain, the result file) or for the
/// setup page's field that it stands for (-out and -script, which a run would cut), before
/// anything runs; none when every value fits.
std::optional<std::string> CheckOptionLengths(const BatchOptions& options);

/// Prepares `app` for the run as "Run Test" on the setup page does, with the options as
/// its fields and `password` as its password field.
BatchSetup PrepareBatchRun(CZentrik_App& app, const BatchOptions& options, const std::string& password);
