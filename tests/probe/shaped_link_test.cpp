// The throughput probes on a link slower than loopback (8 Mbit/s each way, as a home line
// might be), against what the receiving side saw: the figures must be the rate the bytes
// arrived at, and every byte of an upload must arrive. Needs root for the network
// namespaces; skipped where they cannot be made.
#include "tests/support/shaped_link.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/socket.h"
#include "wire/result_codes.h"
#include "probe/socket_probe.h"
#include "tests/support/nginx_server.h"
#include "tests/support/true_rate.h"

namespace {

// The script's default sizes.
constexpr int kUploadBytes = 1024000;
constexpr int kDownloadBytes = 3072000;
// How far a reported rate may be from the true one.
constexpr double kTolerance = 0.03;

double ReportedRate(uint32_t bytes, uint64_t micros) { return static_cast<double>(bytes) * 1e6 / micros; }

class ShapedLinkThroughput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!link.ready()) GTEST_SKIP() << link.whyNot();
  }

  void Aim(int port, const char* url, int size) {
    SetTextField(probe.options.host, ShapedLink::kServerAddress);
    probe.options.port = port;
    SetTextField(probe.options.url, url);
    probe.options.size = size;
  }

  ShapedLink link{"8mbit"};
  SocketProbe probe{false};
};

TEST_F(ShapedLinkThroughput, AnUploadIsTimedToItsDeliveryAndArrivesWhole) {
  // A server that reads the whole body before it answers, and one that answers first: the
  // probe's close must not reset the connection under the body's last bytes.
  for (const bool answerFirst : {false, true}) {
    platform::TcpListener listener;
    {
      const ScopedNamespace server(link.serverNamespace());
      ASSERT_TRUE(server.entered());
      ASSERT_TRUE(listener.Listen(0, ShapedLink::kServerAddress));
    }
    ArrivedBody arrived;
    std::thread receiver([&] {
      platform::TcpSocket connection;
      if (listener.Accept(connection, 10000)) arrived = ReceivePost(connection, answerFirst);
    });
    Aim(listener.port(), "/cgi-bin/qv3nd/upload", kUploadBytes);
    int result = -1;
    {
      const ScopedNamespace client(link.clientNamespace());
      ASSERT_TRUE(client.entered());
      result = probe.TestUpload();
    }
    receiver.join();
    EXPECT_EQ(result, kResultOk) << answerFirst;
    EXPECT_EQ(arrived.bytes, static_cast<uint64_t>(kUploadBytes)) << answerFirst;
    EXPECT_EQ(probe.bytesSent, static_cast<uint32_t>(kUploadBytes)) << answerFirst;
    EXPECT_NEAR(ReportedRate(probe.bytesSent, probe.sendMicros) / arrived.BytesPerSecond(), 1.0, kTolerance)
        << answerFirst << ": " << probe.sendMicros << " µs; the receiver's "
        << arrived.lastMicros - arrived.firstMicros;
  }
}

TEST_F(ShapedLinkThroughput, ADownloadIsTimedByTheBytesThatArrivedWhileItsClockRan) {
  NginxServer nginx("", {ShapedLink::kServerAddress, link.serverNamespace()});
  ASSERT_TRUE(nginx.started()) << nginx.errorLog();
  nginx.ServeProbePages(kDownloadBytes + 100000);
  const ScopedNamespace client(link.clientNamespace());
  ASSERT_TRUE(client.entered());
  const ArrivedBody reference = FetchBody(ShapedLink::kServerAddress, nginx.port(), "/qv3nd/download", kUploadBytes);
  ASSERT_EQ(reference.bytes, static_cast<uint64_t>(kUploadBytes)) << reference.error;
  // About 85 KB arrive during the pause before the head is read: untimed, they would add
  // some 3 % to the default size's rate and 8 % to the smaller one's.
  for (const int size : {kDownloadBytes, kUploadBytes}) {
    Aim(nginx.port(), "/qv3nd/download", size);
    EXPECT_EQ(probe.TestDownload(), kResultOk) << size;
    EXPECT_EQ(probe.bytesReceived, static_cast<uint32_t>(size));
    EXPECT_NEAR(ReportedRate(probe.bytesReceived, probe.receiveMicros) / reference.BytesPerSecond(), 1.0, kTolerance)
        << size << ": " << probe.receiveMicros << " µs; the reference loop's "
        << reference.lastMicros - reference.firstMicros << " for " << reference.bytes;
  }
}

}  // namespace
