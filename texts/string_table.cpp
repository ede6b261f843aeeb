#include "texts/string_table.h"

namespace {

struct StringEntry {
  int id;
  const char* text;
};

// Message-box, status-line and caption texts; 140 and 141 head the probe's speed lines.
constexpr StringEntry kStrings[] = {
    {102, "Connection capability and speed test for Corvane"},
    {103, "Failed to initialize Windows sockets."},
    {104, "Invalid email account!"},
    {105, "Invalid email password!"},
    {106, "SMTP process failed!"},
    {107, "Cannot open upload file!"},
    {108, "Unknown"},
    {109, "Test account/password are not setup ready, please check and click \"Run Test\" then."},
    {110, "Please click \"Run Test\" to loading config file and setup testing commands. "},
    {111, "Cannot read config file for testing"},
    {112, "Please enter account for testing!"},
    {113, "Please enter password for testing!"},
    {114, "Config file contains no commands, please reload the correct one."},
    {115, "Command processing, the window will be closed after 5 seconds.\r\n"},
    {116, "Test results cannot be saved in "},
    {117, "Upload test configuration file , please press\" Run Test\"\xEF\xBC\x81\r\n"},
    {118, "Cannot create main thread!"},
    {119, "Commands loaded, be patient to wait 1~3 minutes, please ."},
    {120, "Corvane connect testing result :\r\n\r\n"},
    {121, "start testing"},
    {122, "Stop Running"},
    {123, "Cannot create thread for uploading !\r\n"},
    {124, "Testing is interrupted! Cliek \"Back\" to re-run again!"},
    {125, "Exit System"},
    {126, "Finished! Results as below:"},
    {127, "Cannot create thread for uploading !"},
    {128, "Confirm the upload information :\r\n\r\n"},
    {129, "Uploading test result, please wait."},
    {130, "Stop Uploading"},
    {131, "Test results upload ended~"},
    {132, "File upload successfully, thanks for your testing assistance."},
    {133, "Stop upload test result."},
    {134, "Failed to upload test result."},
    {135, "path:"},
    {136, "error:"},
    {137, "reason:"},
    {138, "Please re-upload again or send to "},
    {139, "Thank you!"},
    {140, "Upload Speed."},
    {141, "Receive Speed."},
};

}  // namespace

const char* StringText(int id) {
  for (const StringEntry& entry : kStrings) {
    if (entry.id == id) return entry.text;
  }
  return "";
}
