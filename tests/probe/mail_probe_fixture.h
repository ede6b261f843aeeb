// What the mail probes' tests against scripted servers share: a probe aimed at a loopback
// port with a test account, its output collected, and a folder for message files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "probe/socket_probe.h"
#include "tests/support/temp_dir.h"

struct MailProbeFixture : ::testing::Test {
  static constexpr const char* kUser = "joe";
  static constexpr const char* kPassword = "S3cret-pw";
  static constexpr const char* kPasswordBase64 = "UzNjcmV0LXB3";

  SocketProbe probe{true};
  std::string output;
  TempDir dir;

  void Aim(int port) {
    output.clear();
    probe.SetOutput([this](std::string_view text) { output += text; });
    SetTextField(probe.options.host, "127.0.0.1");
    probe.options.port = port;
    SetTextField(probe.options.user, kUser);
    SetTextField(probe.options.pass, kPassword);
    SetTextField(probe.options.domain, "mail.example");
    SetTextField(probe.options.email, "joe@mail.example");
    SetTextField(probe.options.path, "");
  }

  /// Fails the test when the password shows in the output, plainly or in Base64.
  void ExpectNoPasswordShown() const {
    EXPECT_EQ(output.find(kPassword), std::string::npos) << output;
    EXPECT_EQ(output.find(kPasswordBase64), std::string::npos) << output;
  }
};
