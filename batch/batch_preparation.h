// The setup page's "Run Test" preparation for a batch run, its fields taken from the options.
#pragma once

#include <optional>
#include <string>

#include "batch/batch_options.h"

class CZentrik_App;

/// The text that refuses an option's value too long for the probe child's field (the
/// account, the complete address with -full-email, the domain, the result file), before
/// anything runs; none when every value fits.
std::optional<std::string> CheckOptionLengths(const BatchOptions& options);

/// Prepares `app` for the run as the setup page does with the options as its fields and
/// `password` as its password field; OutputPath then names the result file. The text of the
/// failure, when the preparation refuses the run; none also when a stop signal ended the
/// fetch of a script, and the run is not prepared.
std::optional<std::string> PrepareBatchRun(CZentrik_App& app, const BatchOptions& options, const std::string& password);
