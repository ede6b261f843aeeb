// The HTTP/1.0 GET dialogues: TestHttp (case HTTP) checks that a page is served with
// "200 OK" and reads it whole; FetchFile (case GETF) saves the body of a page as a file.
#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "platform/files.h"
#include "probe/http_head.h"
#include "probe/socket_probe.h"
#include "wire/console_text.h"
#include "wire/result_codes.h"
#include "wire/script_limits.h"

int SocketProbe::HttpDialogue(const ProbeOptions& o) {
  OpenedProbe opened(*this, kHttp, o);
  if (opened.error() != 0) return opened.error();

  char buffer[kBufferSize];
  const int head = ShownHeadExchange(*this, o, buffer);
  if (head != kResultOk) return head;
  Exchange(nullptr, buffer, kReceiveCapacity, nullptr, true, Echo::kOff, false);
  return kResultOk;
}

int SocketProbe::FetchFile(const ProbeOptions* given) {
  const ProbeOptions& o = OptionsOf(*this, given);
  OpenedProbe opened(*this, kGetf, o);
  if (opened.error() != 0) return opened.error();

  char buffer[kBufferSize];
  if (!HeadExchange(*this, o, buffer)) return kResultOk;
  if (!IsStatusOk(buffer)) return kResultOk;

  // Behind " 200 OK" and the two characters after it, the head ends at the first empty line;
  // what follows it in the first chunk is the start of the body.
  const size_t status = transcript.find(" 200 OK");
  if (status == std::string::npos) return kResultOk;
  const std::string afterStatus = transcript.substr(std::min(status + 9, transcript.size()));
  const size_t headEnd = afterStatus.find("\r\n\r\n");
  if (headEnd == std::string::npos) return kResultOk;
  std::string body = afterStatus.substr(headEnd + 4);

  // The server decides how much it sends; no more than a script may hold is taken.
  int result = body.size() > kMaxScriptBytes ? int{platform::kErrorFileTooLarge} : int{kResultOk};
  uint32_t sum = 0;
  const uint64_t t0 = platform::MonotonicMicros();
  while (result == kResultOk) {
    const int received = socket_.Receive(buffer, kReceiveCapacity);
    if (received < 0) result = platform::LastError();
    if (received <= 0) break;
    body.append(buffer, static_cast<size_t>(received));
    sum += static_cast<uint32_t>(received);
    if (body.size() > kMaxScriptBytes) result = platform::kErrorFileTooLarge;
  }
  receiveMicros += platform::MonotonicMicros() - t0;
  bytesReceived += sum;
  if (result != kResultOk) return result;
  const std::string saved = WithCrLfLineEnds(body);
  if (saved.size() > kMaxScriptBytes) return platform::kErrorFileTooLarge;
  return platform::ReplaceFileContents(o.path, saved);
}
