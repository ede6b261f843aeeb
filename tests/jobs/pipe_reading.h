// Running a ConsolePipe's child to the end of its output, for the console pipe's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "jobs/console_pipe.h"

inline constexpr uint32_t kExitWaitMillis = 10000;

// Reads until the output ends; every chunk must fit the callers' 1024-byte buffer.
inline std::string ReadAll(ConsolePipe& pipe) {
  std::string output;
  char buffer[1024];
  int got = 0;
  while ((got = pipe.Read(buffer, 1023)) > 0) {
    EXPECT_LE(got, 1022);
    EXPECT_EQ(buffer[got], '\0');
    output.append(buffer, static_cast<size_t>(got));
  }
  return output;
}

inline std::string RunToEnd(const std::string& commandLine) {
  ConsolePipe pipe;
  EXPECT_EQ(pipe.Create(commandLine.c_str()), 0) << pipe.errorText;
  std::string output = ReadAll(pipe);
  pipe.Close();
  EXPECT_EQ(pipe.error, 0) << pipe.errorText;
  return output;
}
