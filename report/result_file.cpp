#include "report/result_file.h"

#include <fstream>

#include "probe/mail_date.h"
#include "script/variables.h"

namespace {

std::string HeaderLines(const std::map<std::string, std::string>& variables) {
  const std::string& userid = VariableValue(variables, "$userid");
  const std::string& email = VariableValue(variables, "$email");
  return "From: \"" + userid + "\" <" + email + ">\r\n" +            //
         "Subject: [QV3ND] log of " + email + "\r\n" +               //
         "To: " + VariableValue(variables, "$rpt-email") + "\r\n" +  //
         "Date: " + CurrentMailDate() + "\r\n" +                     //
         "MIME-Version: 1.0\r\n" +                                   //
         "Return-Path: " + email + "\r\n" +                          //
         "Content-Type: text/plain\r\n" +                            //
         "\r\n";                                                     // the empty line that ends the headers
}

// The log as message body: LF becomes CR LF, and a line that begins with "." is
// dot-stuffed so that it cannot end the message early at the receiving server.
std::string BodyLines(std::string_view text) {
  std::string body;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && c == '.') body += '.';
    if (c == '\n') {
      body += "\r\n";
    } else {
      body += c;
    }
    lineStart = c == '\n';
  }
  return body;
}

}  // namespace

int WriteResultFile(const std::string& path, std::string_view text,
                    const std::map<std::string, std::string>& variables) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return 0;
  const std::string contents = HeaderLines(variables) + BodyLines(text) + "\r\n\r\n.\r\n";
  file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  file.close();  // flushes; a full disk shows here at the latest
  return file ? 1 : 0;
}

std::string WithoutCrBeforeLf(std::string_view log) {
  std::string text;
  text.reserve(log.size());
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i] != '\r' || i + 1 == log.size() || log[i + 1] != '\n') text += log[i];
  }
  return text;
}
