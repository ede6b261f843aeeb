// The throughput probes: TestUpload (case TRTS) posts `size` bytes of "f" to a web server and
// TestDownload (case TRTR) reads `size` bytes of a page. Each times its transfer loop as a
// whole, leaves only that loop's bytes and milliseconds in the counters, and writes a row of
// progress dots while it runs.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "probe/case_table.h"
#include "probe/http_head.h"
#include "probe/result_codes.h"
#include "probe/socket_probe.h"

namespace {

constexpr int kBlocksPerUploadDot = 3;
constexpr int kBlocksPerDownloadDot = 30;
constexpr int kDotsPerLine = 60;

// The progress row of one transfer: "<case>> <action>~" on a line of its own, then a dot
// every `blocksPerDot` blocks on prefixed lines of 60 dots, then "done!". Silent when the
// probe is not verbose.
class Progress {
 public:
  Progress(const SocketProbe& probe, int blocksPerDot) : probe_(probe), blocksPerDot_(blocksPerDot) {}

  void Begin(std::string_view action) const {
    if (!probe_.verbose) return;
    WritePrefixed(std::string(action) + "~\r\n");
    WritePrefixed("");
  }

  void Block() {
    ++blocks_;
    if (!probe_.verbose || blocks_ % blocksPerDot_ != 0) return;
    probe_.Write(".");
    if (blocks_ % (blocksPerDot_ * kDotsPerLine) == 0) {
      probe_.Write("\r\n");
      WritePrefixed("");
    }
  }

  void End() const {
    if (!probe_.verbose) return;
    probe_.Write("\r\n");
    WritePrefixed("done!\r\n");
  }

 private:
  void WritePrefixed(std::string_view text) const {
    probe_.Write(CaseName(probe_.kind));
    probe_.Write("> ");
    probe_.Write(text);
  }

  const SocketProbe& probe_;
  const int blocksPerDot_;
  int blocks_ = 0;
};

// What a timed transfer loop moved, in how long, and the error that ended it early (0 if none).
struct Transfer {
  uint32_t bytes = 0;
  uint32_t millis = 0;
  int result = kResultOk;
};

// Moves `size` bytes in blocks of at most SocketProbe::kReceiveCapacity bytes, one call of
// `moveBlock(length)` per block (a send or a receive: the count, 0 when the peer ended the
// connection, -1 on failure), and times the loop as a whole, without pauses.
template <typename MoveBlock>
Transfer TimedLoop(int size, Progress& progress, MoveBlock moveBlock) {
  Transfer transfer;
  int sum = 0;
  const uint32_t t0 = platform::TickCount();
  while (sum < size) {
    const int moved = moveBlock(std::min(size - sum, SocketProbe::kReceiveCapacity));
    if (moved < 0) transfer.result = platform::LastError();
    if (moved <= 0) break;
    sum += moved;
    progress.Block();
  }
  transfer.millis = ElapsedMillis(t0, platform::TickCount());
  transfer.bytes = static_cast<uint32_t>(sum);
  return transfer;
}

}  // namespace

int SocketProbe::TestUpload(const ProbeOptions* given) {
  const ProbeOptions& o = OptionsOf(*this, given);
  OpenedProbe opened(*this, kTrts, o);
  if (opened.error() != 0) return opened.error();

  // The head goes out with one plain send: no echo, no pause, not counted.
  const std::string head = std::string("POST ") + o.url +
                           " HTTP/1.0\r\nContent-Type: text/html;\r\nContent-Length: " + std::to_string(o.size) +
                           "\r\n\r\n";
  if (socket_.Send(head.data(), static_cast<int>(head.size())) < 0) return kNoGreeting;

  Progress progress(*this, kBlocksPerUploadDot);
  progress.Begin("sending");
  char buffer[kBufferSize];
  std::memset(buffer, 'f', kReceiveCapacity);
  ResetCounters();
  const Transfer sent = TimedLoop(o.size, progress, [&](int length) { return socket_.Send(buffer, length); });
  progress.End();
  bytesSent = sent.bytes;
  sendMillis = sent.millis;
  return sent.result;  // the server's reply is never read
}

int SocketProbe::DownloadDialogue(const ProbeOptions& o) {
  OpenedProbe opened(*this, kTrtr, o);
  if (opened.error() != 0) return opened.error();

  char buffer[kBufferSize];
  const int head = ShownHeadExchange(*this, o, buffer);
  if (head != kResultOk) return head;

  // Body bytes that came with the head are not counted: the count starts here.
  Progress progress(*this, kBlocksPerDownloadDot);
  progress.Begin("receiving");
  ResetCounters();
  const Transfer received =
      TimedLoop(o.size, progress, [&](int capacity) { return socket_.Receive(buffer, capacity); });
  progress.End();
  bytesReceived = received.bytes;
  receiveMillis = received.millis;
  return received.result;
}
