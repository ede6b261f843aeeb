// Fuzz target: the child command line of a remote script address. Whatever the address
// holds, the line is the fetch with its host, port and path and nothing else.
#include <cctype>
#include <string>
#include <vector>

#include "platform/process.h"
#include "runner/remote_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = InputText(data, size);
  const std::string address(text.substr(0, text.find('\0')));  // the address field's C text
  const std::string line = FetchCommandLine("qv3nd", address);
  if (line.empty()) return 0;
  Require(line.size() <= 511, "the command line fits its buffer");
  std::string lower = address;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Require(lower.find("http://") != std::string::npos, "only an http:// address is fetched");
  const std::vector<std::string> words = platform::SplitCommandLine(line);
  Require(words.size() == 9, "the address adds no words to the fetch");
  Require(words[0] == "qv3nd" && words[1] == "-case" && words[2] == "GETF" && words[3] == "-host" &&
              words[5] == "-port" && words[7] == "-url" && words[8].starts_with("/"),
          "the words are those of the fetch");
  Require(line.ends_with(words[8]) && address.ends_with(words[8].substr(1)), "the path is the address's");
  return 0;
}
