// A stand-in for the probe child of an upload: prints an SMTP transcript and, as the value of
// its "-user" option asks, a result line in one write or in two, one after NUL bytes, no
// result line, or a result line and then stays running until it is ended (at most 20
// seconds). Its other options are the upload's own and are ignored.
//   upload_stand_in ... -user "result CODE" | "split CODE" | "nul CODE" | none | hang | "result-hang CODE" ...
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "wire/result_codes.h"

namespace {

// Long enough for the reader to take the first piece of a split write by itself.
constexpr unsigned kPieceGapMillis = 300;

void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Pause(unsigned millis) { std::this_thread::sleep_for(std::chrono::milliseconds(millis)); }

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "none";
  std::string code;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) != "-user") continue;
    const std::string asked = argv[i + 1];
    const size_t blank = asked.find(' ');
    mode = asked.substr(0, blank);
    if (blank != std::string::npos) code = asked.substr(blank + 1);
  }
  const std::string transcript = "> QUIT\r\r\n221 2.0.0 Bye\r\r\n";
  const std::string resultLine = "\r\r\n" + std::string(kResultLabel) + code + "\r\r\n";
  const std::string speedLines = "Upload Speed.: 1.00 KB/sec (1024 bytes in 1.000 sec.)\r\r\n";
  if (mode == "result") {
    Write(transcript + resultLine + speedLines);
  } else if (mode == "nul") {
    Write(std::string("\0\0> DATA\0", 9) + transcript + resultLine + speedLines);
  } else if (mode == "split") {
    // Cut inside the label.
    const size_t cut = transcript.size() + 7;
    const std::string output = transcript + resultLine + speedLines;
    Write(output.substr(0, cut));
    Pause(kPieceGapMillis);
    Write(output.substr(cut));
  } else if (mode == "none") {
    Write(transcript);
    return 1;
  } else if (mode == "hang" || mode == "result-hang") {
    Write(mode == "hang" ? transcript : transcript + resultLine);
    Pause(20000);
  }
  return 0;
}
