#include "script/command_lines.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/command_line.h"
#include "platform/console_tools.h"
#include "wire/probe_command_line.h"

std::string CommandPrefix(ProbeKind code) {
  const platform::ConsoleTools& tools = platform::SystemConsoleTools();
  const ProbeArgument user{ProbeOption::kUser, "$userid"}, pass{ProbeOption::kPass, "$pass"};
  switch (code) {
    case kDns:
      return tools.lookup;
    case kPing:
      return tools.ping;
    case kTrcr:
      return tools.trace;
    case kSmtp:
      return WriteProbeCommandLine("$conntest", code, {user, pass, {ProbeOption::kDomain, "$domain"}});
    case kPop3:
    case kImap:
      return WriteProbeCommandLine("$conntest", code, {user, pass});
    default:  // HTTP, TRTS, TRTR and GETF take the script line's options alone
      return WriteProbeCommandLine("$conntest", code, {});
  }
}

namespace {

// The values the user types: inserted as they stand, never searched for names again.
bool IsTypedValue(const std::string& name) {
  return name == "$userid" || name == "$domain" || name == "$pass" || name == "$email";
}

// The probe option whose value the account variable `name` is; null for other names.
const char* AccountOption(const std::string& name) {
  if (name == "$userid") return "-user";
  if (name == "$pass") return "-pass";
  if (name == "$email") return "-email";
  return nullptr;
}

// A command during its expansion: its text, and the stretches of it that typed values fill.
class Expansion {
 public:
  explicit Expansion(std::string text) : text_(std::move(text)) {}

  // The first occurrence of `name` that lies outside every typed value (and does not join
  // the text on both sides of one), or npos.
  size_t Find(const std::string& name) const {
    for (size_t at = text_.find(name); at != std::string::npos; at = text_.find(name, at + 1)) {
      const auto overlaps = [&](const platform::WordSpan& typed) {
        return at < typed.end && at + name.size() > typed.begin;
      };
      if (std::ranges::none_of(typed_, overlaps)) return at;
    }
    return std::string::npos;
  }

  // Puts `value` in place of the `length` characters at `at`. A name that stands as a word
  // of its own gets the value as exactly that word, quoted as the splitting needs; a name
  // inside a longer word or inside quotes gets it as it stands, the script's own quoting
  // deciding.
  void Replace(size_t at, size_t length, const std::string& value, bool typed) {
    const std::string inserted = Written(at, length, value);
    text_.replace(at, length, inserted);
    for (platform::WordSpan& span : typed_) {
      if (span.begin >= at + length) {
        span.begin = span.begin - length + inserted.size();
        span.end = span.end - length + inserted.size();
      }
    }
    if (typed) typed_.push_back({at, at + inserted.size()});
  }

  const std::string& text() const { return text_; }

  // Whether the `length` characters at `at` stand as the value word after `option`.
  bool IsValueOf(const char* option, size_t at, size_t length) const {
    const std::vector<platform::WordSpan> words = platform::FindCommandLineWords(text_);
    for (size_t i = 1; i < words.size(); ++i) {
      if (words[i].begin == at && words[i].end == at + length) {
        return text_.compare(words[i - 1].begin, words[i - 1].end - words[i - 1].begin, option) == 0;
      }
    }
    return false;
  }

 private:
  std::string Written(size_t at, size_t length, const std::string& value) const {
    const std::vector<platform::WordSpan> words = platform::FindCommandLineWords(text_);
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i].begin == at && words[i].end == at + length) {
        return platform::QuoteCommandLineWord(value,
                                              i == 0 ? platform::WordPlace::kProgram : platform::WordPlace::kArgument);
      }
    }
    return value;
  }

  std::string text_;
  std::vector<platform::WordSpan> typed_;
};

}  // namespace

std::string ExpandCommand(std::string command, const std::map<std::string, std::string>& variables,
                          bool* carriesAccount) {
  if (carriesAccount != nullptr) *carriesAccount = false;
  Expansion expansion(std::move(command));
  for (const auto& [name, value] : variables) {
    const size_t at = expansion.Find(name);
    if (at == std::string::npos) continue;
    if (const char* option = AccountOption(name); option != nullptr && carriesAccount != nullptr) {
      if (!expansion.IsValueOf(option, at, name.size())) *carriesAccount = true;
    }
    expansion.Replace(at, name.size(), value, IsTypedValue(name));
  }
  return expansion.text();
}
