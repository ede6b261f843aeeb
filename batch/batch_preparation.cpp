#include "batch/batch_preparation.h"

#include "platform/terminal.h"
#include "runner/run_preparation.h"
#include "script/zentrik_app.h"

std::optional<std::string> PrepareBatchRun(CZentrik_App& app, const BatchOptions& options,
                                           const std::string& password) {
  StartSetup(app);
  app.WriteDefaultScript();
  SetupFields fields{options.out.value_or(""),
                     options.script.value_or(""),
                     options.user.value_or(""),
                     options.domain.value_or(""),
                     password,
                     options.fullEmail};
  const ScriptSource source = ChooseScriptSource(app, fields.scriptPath);
  // As on the setup page, a fetch that brings nothing leaves the script at the script path
  // to run; here the user is told so.
  if (source.fetch && !FetchScript(app, source.chosen)) {
    platform::WriteStandard(platform::StandardStream::kError,
                            "qv3nd: no script arrived from " + source.chosen + "; running " + source.file + "\n");
  }
  if (const std::optional<SetupMessage> message = PrepareRun(app, source.file, fields)) return message->text;
  return std::nullopt;
}
