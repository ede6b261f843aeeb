#include "report/result_file.h"

#include "platform/files.h"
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

// Each block is filled to its size before the next starts: a large log costs its blocks and
// no reallocation copies.
constexpr size_t kBlockBytes = 1 << 20;

}  // namespace

void ResultBody::Put(char c) {
  if (blocks_.empty() || blocks_.back().size() == kBlockBytes) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockBytes);
  }
  blocks_.back() += c;
}

// LF becomes CR LF, and a line that begins with "." is dot-stuffed so that it cannot end the
// message early at the receiving server.
void ResultBody::PutText(char c) {
  if (lineStart_ && c == '.') Put('.');
  if (c == '\n') Put('\r');
  Put(c);
  lineStart_ = c == '\n';
}

void ResultBody::AddText(std::string_view text) {
  for (const char c : text) PutText(c);
}

void ResultBody::AddLog(std::string_view bytes) {
  for (const char c : bytes) {
    if (crHeld_ && c != '\n') PutText('\r');
    crHeld_ = c == '\r';
    if (!crHeld_) PutText(c);
  }
}

void ResultBody::EndLog() {
  if (crHeld_) PutText('\r');
  crHeld_ = false;
}

int WriteResultFile(const std::string& path, ResultBody& body, const std::map<std::string, std::string>& variables) {
  body.EndLog();
  const std::string headers = HeaderLines(variables);
  std::vector<std::string_view> pieces{headers};
  for (const std::string& block : body.blocks()) pieces.emplace_back(block);
  pieces.emplace_back("\r\n\r\n.\r\n");
  return platform::ReplaceFileContents(path, pieces) == 0 ? 1 : 0;
}

int WriteResultFile(const std::string& path, std::string_view text,
                    const std::map<std::string, std::string>& variables) {
  ResultBody body;
  body.AddText(text);
  return WriteResultFile(path, body, variables);
}

std::string WithoutCrBeforeLf(std::string_view log) {
  std::string text;
  text.reserve(log.size());
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i] != '\r' || i + 1 == log.size() || log[i + 1] != '\n') text += log[i];
  }
  return text;
}
