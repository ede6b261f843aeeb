#include "script/script_origin.h"

#include <sstream>

#include "platform/files.h"

namespace {

constexpr std::string_view kFetchedFrom = "fetched from ";
constexpr std::string_view kAgreed = "agreed ";
// Far more than the two lines take; a larger file is none of the program's.
constexpr size_t kMaxOriginBytes = 4096;

}  // namespace

std::string OriginFileOf(const std::string& scriptFile) { return scriptFile + ".origin"; }

std::optional<ScriptOrigin> ReadScriptOrigin(const std::string& scriptFile) {
  std::string bytes;
  const platform::SmallFileRead read = platform::ReadSmallFile(OriginFileOf(scriptFile), kMaxOriginBytes, bytes);
  // Something of that name that cannot be read still marks the script as fetched.
  if (read == platform::SmallFileRead::kCannotOpen && !platform::PathExists(OriginFileOf(scriptFile))) {
    return std::nullopt;
  }
  ScriptOrigin origin;
  std::istringstream lines(bytes);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(kFetchedFrom)) origin.address = line.substr(kFetchedFrom.size());
    if (line.starts_with(kAgreed)) origin.agreedDigest = line.substr(kAgreed.size());
  }
  return origin;
}

bool WriteScriptOrigin(const std::string& scriptFile, const ScriptOrigin& origin) {
  // One line each: an address cannot add an agreement of its own.
  std::string address = origin.address;
  for (char& c : address) c = c == '\r' || c == '\n' ? ' ' : c;
  std::string text = std::string(kFetchedFrom) + address + "\r\n";
  if (!origin.agreedDigest.empty()) text += std::string(kAgreed) + origin.agreedDigest + "\r\n";
  return platform::ReplaceFileContents(OriginFileOf(scriptFile), text) == 0;
}

void ForgetScriptOrigin(const std::string& scriptFile) { platform::RemoveFile(OriginFileOf(scriptFile)); }
