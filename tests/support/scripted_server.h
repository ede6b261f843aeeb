// A loopback TCP server that plays a script against one client connection: read until a
// text or a number of bytes arrives, send a reply chunk, pause, end the connection or reset
// it. Everything the client sent is kept for the test to compare.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/socket.h"

struct ServerStep {
  enum Action { kReadUntil, kReadBytes, kSend, kPause, kClose, kReset };
  Action action;
  std::string text;
  uint32_t millis = 0;
  size_t count = 0;
};

/// Reads until `text` has arrived since the previous read step; an empty text reads until
/// the client closes.
ServerStep ReadUntil(std::string text);
/// Reads until `count` bytes have arrived since the previous read step (or the client closed
/// first), for bodies whose content holds no text to wait for.
ServerStep ReadBytes(size_t count);
/// Sends `text` as one chunk, after a pause of `gapMillis` that lets the client's previous
/// receive return first, so that consecutive sends arrive as separate chunks.
ServerStep Send(std::string text, uint32_t gapMillis = 0);
ServerStep Pause(uint32_t millis);
ServerStep Close();
ServerStep Reset();

/// The pause between chunks that must reach the client as separate receives.
inline constexpr uint32_t kChunkGapMillis = 300;

class ScriptedServer {
 public:
  /// Listens on 127.0.0.1 at a free port and serves the first connection with `steps`;
  /// after the last step the connection is closed.
  explicit ScriptedServer(std::vector<ServerStep> steps);
  ~ScriptedServer();

  int port() const { return listener_.port(); }
  /// Waits for the script to end and returns everything the client sent.
  const std::string& Received();

 private:
  void Serve();
  // One receive from the client appended to what it sent; false when it closed or failed.
  bool ReceiveMore(platform::TcpSocket& client, char* buffer, int capacity);

  std::vector<ServerStep> steps_;
  platform::TcpListener listener_;
  std::string received_;
  std::thread thread_;
};
