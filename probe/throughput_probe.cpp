// The throughput probes: TestUpload (case TRTS) posts `size` bytes of "f" to a web server and
// TestDownload (case TRTR) reads `size` bytes of a page. Each times its transfer as a whole
// (the upload until the server has every byte, the download by the bytes that arrived while
// its clock ran), leaves only that transfer's bytes and time in the counters, and writes a
// row of progress dots while it runs.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "probe/http_head.h"
#include "probe/socket_probe.h"
#include "wire/case_table.h"
#include "wire/result_codes.h"

namespace {

constexpr int kBlocksPerUploadDot = 3;
constexpr int kBlocksPerDownloadDot = 30;
constexpr int kDotsPerLine = 60;
// How long the end of an upload waits for the server to close after the probe has ended its
// stream.
constexpr uint32_t kFinishDrainMillis = 2000;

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

// What a transfer loop moved and the error that ended it early (0 if none).
struct Transfer {
  uint32_t bytes = 0;
  int result = kResultOk;
};

// Moves `size` bytes in blocks of at most SocketProbe::kReceiveCapacity bytes, one call of
// `moveBlock(length)` per block (a send or a receive: the count, 0 when the peer ended the
// connection, -1 on failure), without pauses.
template <typename MoveBlock>
Transfer MoveBlocks(int size, Progress& progress, MoveBlock moveBlock) {
  Transfer transfer;
  int sum = 0;
  while (sum < size) {
    const int moved = moveBlock(std::min(size - sum, SocketProbe::kReceiveCapacity));
    if (moved < 0) transfer.result = platform::LastError();
    if (moved <= 0) break;
    sum += moved;
    progress.Block();
  }
  transfer.bytes = static_cast<uint32_t>(sum);
  return transfer;
}

// The time `bytes` take at the rate of the bytes the clock saw arrive: `micros` for all but
// the `untimed` ones that were already waiting when it started. Those came in during the
// pause before the head was read, at a time no clock reading brackets; timing them from the
// start of the loop (where they are read at memory speed) would add their share of the body
// to the rate, and starting the clock before the pause would add the pause, the server's
// answer and a round trip. The speed line keeps the whole byte count with this time, so its
// bytes and seconds give its KB/sec. A body that had all arrived before the loop began
// leaves nothing timed: its loop is taken as it is.
uint64_t TimeAtTimedRate(uint32_t bytes, uint64_t untimed, uint64_t micros) {
  if (bytes <= untimed) return micros;
  return micros * bytes / (bytes - untimed);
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
  const uint64_t t0 = platform::MonotonicMicros();
  Transfer sent = MoveBlocks(o.size, progress, [&](int length) { return socket_.Send(buffer, length); });
  // The last send returns when its block is queued, up to megabytes before it arrives: the
  // clock stops when the server has acknowledged every byte. The end of the stream goes out
  // behind the body, so that a server that answered early acknowledges the last bytes when
  // it reads to the end rather than after its delayed-acknowledgement timer.
  if (sent.result == kResultOk) {
    socket_.EndSending();
    if (!socket_.WaitUntilDelivered()) sent.result = platform::LastError();
  }
  const uint64_t t1 = platform::MonotonicMicros();
  progress.End();
  // What arrived, which after a failure is less than what was queued.
  const uint64_t acknowledged = socket_.AcknowledgedBytes();
  bytesSent = static_cast<uint32_t>(acknowledged > head.size() ? acknowledged - head.size() : 0);
  sendMicros = ElapsedMicros(t0, t1);
  // The reply is not shown. Read and dropped until the server closes, it cannot turn the
  // close into a reset that costs the server the body's end; a failed transfer is reset,
  // as nothing more of it is to arrive.
  if (sent.result == kResultOk) {
    socket_.Finish(kFinishDrainMillis);
  } else {
    socket_.Abort();
  }
  return sent.result;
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
  const uint64_t t0 = platform::MonotonicMicros();
  const uint64_t untimed = socket_.PendingBytes();
  const Transfer received =
      MoveBlocks(o.size, progress, [&](int capacity) { return socket_.Receive(buffer, capacity); });
  const uint64_t t1 = platform::MonotonicMicros();
  progress.End();
  bytesReceived = received.bytes;
  receiveMicros = TimeAtTimedRate(received.bytes, untimed, ElapsedMicros(t0, t1));
  return received.result;
}
