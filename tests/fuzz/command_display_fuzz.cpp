// Fuzz target: the log's display copy of a command line. The input's lines are the text
// before " -pass ", the password and the text after it; the input itself is a command too.
#include <string>
#include <vector>

#include "runner/command_display.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The display copy differs from the command only where it shows "*".
void CheckCopy(std::string_view command, std::string_view password) {
  const std::string display = DisplayCommand(std::string(command), password);
  Require(display.size() == command.size(), "the display copy is as long as the command");
  for (size_t i = 0; i < display.size(); ++i) {
    Require(display[i] == command[i] || display[i] == '*', "the display copy only masks");
  }
}

void CheckPasswordHidden(const std::vector<std::string>& parts) {
  if (parts.size() < 3) return;
  const std::string& password = parts[1];
  const std::string before = parts[0] + " -pass ";
  const std::string command = before + password + " " + parts[2];
  const std::string display = DisplayCommand(command, password);
  Require(display.find_first_not_of('*', before.size()) >= before.size() + password.size(),
          "no byte of the password is shown");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  const std::vector<std::string> parts = SplitInput(input, '\n');
  CheckCopy(input, parts[0]);
  CheckCopy(input, {});
  CheckPasswordHidden(parts);
  return 0;
}
