#include "runner/remote_script.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "jobs/console_pipe.h"
#include "platform/error_codes.h"
#include "platform/files.h"
#include "script/zentrik_app.h"
#include "wire/probe_command_line.h"
#include "wire/result_line_scanner.h"

namespace {

constexpr size_t kCommandLineSize = 512;

// Ends the fetch's child once `limitMillis` have passed, unless it is destroyed before.
class FetchDeadline {
 public:
  FetchDeadline(std::shared_ptr<platform::ChildProcess> child, uint32_t limitMillis)
      : watch_([this, child = std::move(child), limitMillis] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::milliseconds(limitMillis), [this] { return done_; })) {
            passed_ = true;
            child->Terminate(0);
          }
        }) {}
  ~FetchDeadline() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    watch_.join();
  }
  FetchDeadline(const FetchDeadline&) = delete;
  FetchDeadline& operator=(const FetchDeadline&) = delete;

  /// Whether the time ran out and the child was ended for it.
  bool Passed() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return passed_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool passed_ = false;
  std::thread watch_;  // last, so that it starts once the rest is there
};

// A host or port that is empty, or a part that holds a blank, tab or quote, would shift,
// split or join the child's words, so that the address could set options of its own (a
// "-path" writing the download elsewhere).
bool ChangesWords(const std::string& part) { return part.find_first_of(" \t\"") != std::string::npos; }

}  // namespace

std::string FetchCommandLine(const std::string& exeName, const std::string& address) {
  constexpr std::string_view kScheme = "http://";
  // The setup page takes "HTTP://" in any letter case for an address, so the fetch does too.
  const auto sameLetter = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  const auto found = std::search(address.begin(), address.end(), kScheme.begin(), kScheme.end(), sameLetter);
  if (found == address.end()) return {};
  const size_t scheme = static_cast<size_t>(found - address.begin());
  const size_t hostStart = scheme + kScheme.size();
  std::string port = "80";
  size_t slash = std::string::npos;
  size_t hostEnd = std::string::npos;
  if (const size_t colon = address.find(':', hostStart); colon != std::string::npos) {
    hostEnd = colon;
    slash = address.find('/', colon + 1);
    if (slash == std::string::npos) return {};
    port = address.substr(colon + 1, slash - colon - 1);
  } else {
    slash = address.find('/', hostStart);
    if (slash == std::string::npos) return {};
    hostEnd = slash;
  }
  const std::string host = address.substr(hostStart, hostEnd - hostStart);
  const std::string path = address.substr(slash + 1);
  if (host.empty() || port.empty() || ChangesWords(host) || ChangesWords(port) || ChangesWords(path)) return {};
  // A host or line cut to fit would fetch some other address into the script file.
  if (!FitsField(ProbeOption::kHost, host)) return {};
  std::string line = WriteProbeCommandLine(
      exeName, kGetf, {{ProbeOption::kHost, host}, {ProbeOption::kPort, port}, {ProbeOption::kUrl, "/" + path}});
  if (line.size() >= kCommandLineSize) return {};
  return line;
}

void FetchRemoteScript(CZentrik_App& app, const std::string& address, const FetchChildHandler& childHandler,
                       uint32_t limitMillis) {
  app.fetchFailure.clear();
  const std::string commandLine = FetchCommandLine(app.exeName, address);
  if (commandLine.empty()) return;
  ConsolePipe pipe;
  if (childHandler) childHandler(pipe.process);
  if (pipe.Create(commandLine.c_str()) != 0) return;
  app.scriptFetched = true;
  ResultLineScanner result;
  bool late = false;
  {
    const FetchDeadline deadline(pipe.process, limitMillis);
    char chunk[1024];
    for (int got; (got = pipe.Read(chunk, sizeof chunk)) > 0;) result.Feed(std::string_view(chunk, got));
    late = deadline.Passed();
  }
  result.Finish();
  pipe.Close();
  // A child ended by force (the deadline, a stop) may have been writing the script.
  platform::RemoveReplacementsLeftBy(app.scriptPath, pipe.process->id());
  if (late) {
    app.fetchFailure = "not complete within " + std::to_string(limitMillis / 1000) + " s";
  } else if (result.HasCode() && result.code() == platform::kErrorFileTooLarge) {
    app.fetchFailure = "larger than 1 MiB";
  }
}
