/*
 * Writes the result file and turns a zero return from WriteResultFile into the message; any other
 * return counts as written.
 */
#include "wizard/result_save.h"

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "texts/string_table.h"

std::optional<std::string> SaveResultFile(ResultBody& body, const std::map<std::string, std::string>& variables) {
  const std::string path = OutputPath();
  if (WriteResultFile(path, body, variables) != 0) return std::nullopt;
  return std::string(StringText(kTextResultNotSaved)) + " '" + path + "'";
}
