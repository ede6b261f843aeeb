// The probe mode as a user starts it from a shell: one probe against a real nginx, its
// transcript and result block on standard error.
#include <gtest/gtest.h>

#include <string>

#include "tests/batch/running_program.h"
#include "tests/support/nginx_server.h"
#include "tests/support/temp_dir.h"
#include "wire/result_codes.h"

namespace {

TEST(ProbeModeRun, GetsThePageFromNginxAndReportsSuccess) {
  NginxServer web;
  ASSERT_TRUE(web.started()) << web.errorLog();
  WriteFileBytes(web.root() + "/index.html", "<html>qv3</html>\n");
  TempDir dir;
  RunningProgram run({"-case", "HTTP", "-host", "127.0.0.1", "-port", std::to_string(web.port())}, dir.path());
  EXPECT_EQ(run.Wait(), 0);
  const std::string transcript = run.errors();
  EXPECT_NE(transcript.find("HTTP/1.1 200 OK"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find(std::string(kResultLabel) + "0\r\r\n"), std::string::npos) << transcript;
}

}  // namespace
