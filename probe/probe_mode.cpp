/*
 * Takes a command line through one probe run to its printed result. RunProbeCommandLine reads the
 * words into a case and its options, gives the options to a fresh SocketProbe and lets RunCase
 * start the matching test. The result code and the counters that the test leaves in the probe then
 * become the result block. That block goes out through the probe's own output, standard error by
 * default, while the usage text goes to standard output.
 */
#include "probe/probe_mode.h"

#include <cstdio>
#include <cstring>

#include "probe/socket_probe.h"
#include "texts/string_table.h"
#include "wire/case_table.h"
#include "wire/console_text.h"
#include "wire/probe_command_line.h"
#include "wire/result_codes.h"

namespace {

// The public web and mail hosts named in the usage examples.
constexpr const char* kExampleHost = "www.example.com";
constexpr const char* kExampleMailHost = "mail.example.com";

// The program's file name without its folder, as a user types it to start the program.
std::string ProgramName(const std::string& path) {
  // Both separators count, so "C:\tools/qv3nd.exe" gives "qv3nd.exe".
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A kind without a branch here contacts no server and gets `wordCount` back as its result: a
// four-word command line reports 4, with both speed lines at zero.
int RunCase(SocketProbe& probe, ProbeKind kind, int wordCount) {
  switch (kind) {
    case kSmtp:
      return probe.TestSmtp();
    case kPop3:
      return probe.TestPop3();
    case kImap:
      return probe.TestImap();
    case kHttp:
      return probe.TestHttp();
    case kTrts:
      return probe.TestUpload();
    case kTrtr:
      return probe.TestDownload();
    case kGetf:
      return probe.FetchFile();
    default:
      // DNS, PING and TRCR run the system's tools from the script, nothing here.
      return wordCount;
  }
}

}  // namespace

std::string FormatSpeedLine(const char* label, uint32_t bytes, uint64_t micros) {
  // Widened before the multiplication, which would overflow 32 bits from 4295 bytes on. 1500000
  // bytes in 2000000 µs give 750000 bytes per second, shown below as 732.42 KB/sec, a KB being
  // 1024 bytes.
  const uint64_t rate = micros == 0 ? 0 : static_cast<uint64_t>(bytes) * 1000000u / micros;
  char line[256];
  std::snprintf(line, sizeof line, "%s: %.2f KB/sec (%u bytes in %.3f sec.)\r\n", label,
                static_cast<double>(rate) * 0.0009765625, bytes, static_cast<double>(micros) * 0.000001);
  return line;
}

std::string FormatResultBlock(int result, uint32_t bytesSent, uint64_t sendMicros, uint32_t bytesReceived,
                              uint64_t receiveMicros) {
  return "\r\n" + std::string(kResultLabel) + std::to_string(result) + "\r\n" +
         FormatSpeedLine(StringText(kTextUploadSpeed), bytesSent, sendMicros) +
         FormatSpeedLine(StringText(kTextReceiveSpeed), bytesReceived, receiveMicros);
}

void PrintProbeUsage(const std::string& programPath) {
  const std::string name = ProgramName(programPath);
  const std::string lines[] = {
      "Usage:",
      "  " + name + " -case [options]",
      "",
      "  options:",
      "     DNS  $host  (= nslookup $host )",
      "     PING $host  (= ping $host )",
      "     TRCR $host  (= tracert $host )",
      "     SMTP -host $host [-port $port] -email $email",
      "     POP3 -host $host [-port $port] -user $username -pass $password",
      "     IMAP -host $host [-port $port]",
      "     HTTP -host $host [-port $port] [-url $test_url]",
      "     TRTS -host $host [-port $port] [-url $test_url] [-size $test_size]",
      "     TRTR -host $host [-port $port] [-url $test_url] [-size $test_size]",
      "",
      "Examples:",
      "  " + name + " -case HTTP -host " + kExampleHost + " -url /index.html",
      "  " + name + " -case SMTP -host " + kExampleMailHost + " -user joe -pass secret -domain example.com",
      "",
  };
  for (const std::string& line : lines) WriteConsoleText(stdout, line + "\n");
}

bool RunProbeCommandLine(const std::vector<std::string>& words) {
  if (words.size() < 4) {
    PrintProbeUsage(words.empty() ? "qv3nd" : words[0]);
    return false;
  }
  const std::optional<ProbeCommand> command = ReadProbeCommandLine(words);
  if (!command) return false;

  SocketProbe probe(true);
  // Must precede RunCase: the tests are called without a record of their own and so fall back on
  // these options.
  probe.options = command->options;
  const int result = RunCase(probe, kCaseTable[command->caseIndex].kind, static_cast<int>(words.size()));
  // The counters are still valid here, since closing the connection at the end of a test does not
  // reset them.
  probe.Write(FormatResultBlock(result, probe.bytesSent, probe.sendMicros, probe.bytesReceived, probe.receiveMicros));
  return true;
}
