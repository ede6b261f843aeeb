#include "tests/support/true_rate.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/error_codes.h"

namespace {

constexpr int kChunk = 65536;
constexpr size_t kMostHead = 65536;
const char kReply[] =
    "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\nConnection: close\r\n\r\nstored\n";

// Reads into `head` until it holds an empty line; the bytes after it, the start of the body,
// are moved to `body`. False when the peer ended or failed first.
bool ReadHead(platform::TcpSocket& connection, std::string& head, std::string& body) {
  std::vector<char> chunk(kChunk);
  while (head.size() < kMostHead) {
    const int got = connection.Receive(chunk.data(), kChunk);
    if (got <= 0) return false;
    head.append(chunk.data(), static_cast<size_t>(got));
    const size_t end = head.find("\r\n\r\n");
    if (end != std::string::npos) {
      body = head.substr(end + 4);
      head.resize(end + 4);
      return true;
    }
  }
  return false;
}

// The Content-Length of a request head; none gives the most there is, read to the end.
uint64_t ContentLength(std::string head) {
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t field = head.find("\r\ncontent-length:");
  if (field == std::string::npos) return UINT64_MAX;
  return std::strtoull(head.c_str() + field + 17, nullptr, 10);
}

// Receives body bytes until `arrived` holds `size` of them or the peer ends, timing each
// arrival.
void ReadBody(platform::TcpSocket& connection, uint64_t size, ArrivedBody& arrived) {
  std::vector<char> chunk(kChunk);
  while (arrived.bytes < size) {
    const uint64_t wanted = std::min<uint64_t>(size - arrived.bytes, kChunk);
    const int got = connection.Receive(chunk.data(), static_cast<int>(wanted));
    const uint64_t now = platform::MonotonicMicros();
    if (got < 0) arrived.error = platform::LastError();
    if (got <= 0) return;
    if (arrived.bytes == 0) arrived.firstMicros = now;
    arrived.bytes += static_cast<uint64_t>(got);
    arrived.lastMicros = now;
  }
}

// Counts the body bytes that came with the head, as arrived when the head did.
ArrivedBody StartBody(const std::string& firstBytes, uint64_t size) {
  ArrivedBody arrived;
  arrived.bytes = std::min<uint64_t>(firstBytes.size(), size);
  if (arrived.bytes > 0) arrived.firstMicros = arrived.lastMicros = platform::MonotonicMicros();
  return arrived;
}

}  // namespace

double ArrivedBody::BytesPerSecond() const {
  if (lastMicros <= firstMicros) return 0;
  return static_cast<double>(bytes) * 1e6 / static_cast<double>(lastMicros - firstMicros);
}

ArrivedBody ReceivePost(platform::TcpSocket& connection, bool answerFirst) {
  std::string head, firstBytes;
  if (!ReadHead(connection, head, firstBytes)) return {0, 0, 0, platform::LastError()};
  const int replyLength = static_cast<int>(sizeof kReply - 1);
  if (answerFirst) connection.Send(kReply, replyLength);
  const uint64_t size = ContentLength(head);
  ArrivedBody arrived = StartBody(firstBytes, size);
  ReadBody(connection, size, arrived);
  if (!answerFirst) connection.Send(kReply, replyLength);
  // Closing before the client has ended would reset the connection under its last bytes.
  std::vector<char> rest(kChunk);
  while (connection.Receive(rest.data(), kChunk) > 0) {
  }
  connection.Close();
  return arrived;
}

ArrivedBody FetchBody(const char* host, int port, const std::string& url, uint64_t size) {
  platform::TcpSocket connection;
  if (!connection.Connect(host, port)) return {0, 0, 0, platform::LastError()};
  const std::string request = "GET " + url + " HTTP/1.0\r\n\r\n";
  std::string head, firstBytes;
  if (connection.Send(request.data(), static_cast<int>(request.size())) < 0 ||
      !ReadHead(connection, head, firstBytes)) {
    return {0, 0, 0, platform::LastError()};
  }
  ArrivedBody arrived = StartBody(firstBytes, size);
  ReadBody(connection, size, arrived);
  return arrived;
}
