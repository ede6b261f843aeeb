/*
 * Plays the steps on a thread that the constructor starts after the listener has its port, so a
 * client may connect before the thread reaches Accept. What arrives piles up in one buffer, and
 * the read steps move a mark through it, so bytes that came early count for a later read step. The
 * test gets the buffer only once the thread has been joined, which is why it needs no lock.
 */
#include "tests/support/scripted_server.h"

#include <algorithm>

#include "platform/clock.h"

namespace {

// No script waits longer than this for a client, so a broken probe fails instead of hanging.
constexpr uint32_t kWaitMillis = 10000;

}  // namespace

ServerStep ReadUntil(std::string text) { return {ServerStep::kReadUntil, std::move(text)}; }
ServerStep ReadBytes(size_t count) { return {ServerStep::kReadBytes, {}, 0, count}; }
ServerStep Send(std::string text, uint32_t gapMillis) { return {ServerStep::kSend, std::move(text), gapMillis}; }
ServerStep Pause(uint32_t millis) { return {ServerStep::kPause, {}, millis}; }
ServerStep Close() { return {ServerStep::kClose, {}}; }
ServerStep Reset() { return {ServerStep::kReset, {}}; }

ScriptedServer::ScriptedServer(std::vector<ServerStep> steps) : steps_(std::move(steps)) {
  listener_.Listen(0);
  thread_ = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
  // The thread uses the members, so it must end before they are destroyed.
  if (thread_.joinable()) thread_.join();
}

const std::string& ScriptedServer::Received() {
  if (thread_.joinable()) thread_.join();
  return received_;
}

bool ScriptedServer::ReceiveMore(platform::TcpSocket& client, char* buffer, int capacity) {
  const int got = client.Receive(buffer, capacity);
  if (got <= 0) return false;
  received_.append(buffer, static_cast<size_t>(got));
  return true;
}

void ScriptedServer::Serve() {
  platform::TcpSocket client;
  client.SetTimeouts(kWaitMillis, kWaitMillis);
  if (!listener_.Accept(client, kWaitMillis)) return;
  size_t readFrom = 0;
  char buffer[65536];
  for (const ServerStep& step : steps_) {
    switch (step.action) {
      case ServerStep::kReadUntil: {
        // Each search starts where the text could begin at the earliest, so that long
        // bodies are scanned once.
        size_t searchFrom = readFrom;
        size_t found = std::string::npos;
        // An empty text skips the search and leaves `found` at npos, so this loop ends only when a
        // receive brings nothing more.
        while (step.text.empty() || (found = received_.find(step.text, searchFrom)) == std::string::npos) {
          if (received_.size() >= step.text.size()) {
            // The last bytes may be the start of the text: with 10 bytes received and a text of 4,
            // the next search starts at 7.
            searchFrom = std::max(searchFrom, received_.size() - step.text.size() + 1);
          }
          if (!ReceiveMore(client, buffer, sizeof buffer)) break;
        }
        readFrom = found == std::string::npos ? received_.size() : found + step.text.size();
        break;
      }
      case ServerStep::kReadBytes:
        // The mark never passes the end of the buffer, so this unsigned difference cannot wrap.
        while (received_.size() - readFrom < step.count && ReceiveMore(client, buffer, sizeof buffer)) {
        }
        readFrom = std::min(received_.size(), readFrom + step.count);
        break;
      case ServerStep::kSend:
        platform::SleepMillis(step.millis);
        client.Send(step.text.data(), static_cast<int>(step.text.size()));
        break;
      case ServerStep::kPause:
        platform::SleepMillis(step.millis);
        break;
      case ServerStep::kClose:
        client.Close();
        return;
      case ServerStep::kReset:
        client.Abort();
        return;
    }
  }
}
