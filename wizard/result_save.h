// The result file's save after a finished run, for every face ("Upload results" on the
// test-run page, the batch mode's end).
#pragma once

#include <map>
#include <optional>
#include <string>

class ResultBody;

/// Writes the result file at OutputPath with the body made of the log (ResultBody::AddLog
/// took the log's bytes as they arrived). None when the file was written; else the message
/// that says so: kTextResultNotSaved and the path, "%s '%s'".
std::optional<std::string> SaveResultFile(ResultBody& body, const std::map<std::string, std::string>& variables);
