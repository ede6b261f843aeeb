// Fuzz target: the browser line of a desktop whose answers come from the input: what the
// default query prints, the desktop entry it names and what that entry's program prints for
// its version (the input's parts, separated by zero bytes), and the reading of the entry.
#include <map>
#include <string>
#include <vector>

#include "sysinfo/browser_info.h"
#include "sysinfo/desktop_entry.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Every helper prints the same version text; the query and the entry come from the input.
class InputDesktop final : public DesktopSystem {
 public:
  InputDesktop(const std::vector<std::string>& parts) : parts_(parts) {}

  std::optional<std::string> HelperOutput(const std::vector<std::string>& words,
                                          platform::HelperDisplay display) override {
    if (words.size() == 3 && words[0] == "xdg-settings") {
      Require(display == platform::HelperDisplay::kShared, "the settings tool shares the display");
      return parts_[0];
    }
    Require(words.size() == 2 && words[1] == "--version", "a program is asked for its version alone");
    Require(display == platform::HelperDisplay::kWithheld, "a program asked for its version gets no display");
    Require(!words[0].empty(), "the program has a name");
    if (parts_.size() < 3) return std::nullopt;
    return parts_[2];
  }

  std::optional<std::string> DesktopEntry(std::string_view id) override {
    Require(id.ends_with(".desktop") && id.find('/') == std::string_view::npos, "only a desktop entry is read");
    if (parts_.size() < 2) return std::nullopt;
    return parts_[1];
  }

 private:
  const std::vector<std::string>& parts_;
};

void CheckLine(const std::string& line) {
  const std::string_view label = "IE Version: ";
  Require(line.starts_with(label) && line.ends_with("\r\n"), "one labelled line");
  const std::string_view text = std::string_view(line).substr(label.size(), line.size() - label.size() - 2);
  for (const char c : text) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "no control characters");
  Require(text.size() <= 3 * 200 + 16, "each piece is cut to its length");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  const std::vector<std::string> parts = SplitInput(input, '\0');
  InputDesktop desktop(parts);
  CheckLine(DescribeDefaultBrowser(desktop));
  for (const char* key : {"Name", "Exec"}) {
    const std::optional<std::string> value = DesktopEntryValue(input, key);
    Require(!value || value->size() <= input.size(), "a value is no longer than its entry");
  }
  if (const std::optional<std::string> program = ExecProgram(input)) {
    Require(!program->empty() && program->size() <= input.size(), "a program is a part of its Exec value");
  }
  return 0;
}
