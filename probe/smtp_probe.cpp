// The SMTP dialogue (case SMTP): greeting, HELO, AUTH LOGIN with the Base64 account name and
// password, one message from the account to `email`, QUIT. The message is a fixed test mail,
// or the lines of the file `path` as the complete message (the result upload). Every reply
// must arrive in one chunk; a refused step ends the dialogue at once, without QUIT.
#include <cstring>
#include <string>

#include "platform/error_codes.h"
#include "wire/account_address.h"
#include "probe/base64.h"
#include "probe/mail_date.h"
#include "probe/message_file.h"
#include "probe/socket_probe.h"
#include "wire/result_codes.h"

namespace {

// The test mail from the account to `email`: its head, one body line and the closing ".".
std::string TestMessage(const ProbeOptions& o) {
  const std::string email = o.email;
  return std::string("From: \"") + o.user + "\" <" + email + ">\r\n" +  //
         "Subject: [QV3ND] SMTP TESTING!\r\n" +                         //
         "To: " + email + "\r\n" +                                      //
         "Date: " + CurrentMailDate() + "\r\n" +                        //
         "MIME-Version: 1.0\r\n" +                                      //
         "Return-Path: " + email + "\r\n" +                             //
         "Content-Type: text/plain\r\n\r\n\r\nJust a test mail, please ignore it.\r\n\r\n.\r\n";
}

}  // namespace

int SocketProbe::SmtpDialogue(const ProbeOptions& o) {
  OpenedProbe opened(*this, kSmtp, o);
  if (opened.error() != 0) return opened.error();

  char buffer[kBufferSize];
  const auto step = [&](const std::string& command, const char* expected, Echo echo = Echo::kOn) {
    return Exchange(command.c_str(), buffer, kReceiveCapacity, expected, false, echo, false);
  };

  if (!Exchange(nullptr, buffer, kReceiveCapacity, "220 ", false, Echo::kOn, false)) return kNoGreeting;
  if (!IsBenignError(platform::LastError())) return platform::LastError();
  if (!step(std::string("HELO ") + o.host + "\r\n", "250 ")) return kHeloRefused;
  if (!step("AUTH LOGIN\r\n", "334 ")) return kAuthRefused;

  Base64Encoder encoder;
  const char* user = encoder.Encode(o.user, std::strlen(o.user));
  if (user == nullptr || !step(std::string(user) + "\r\n", "334 ")) return kUserRefused;
  const char* pass = encoder.Encode(o.pass, std::strlen(o.pass));
  if (pass == nullptr || !step(std::string(pass) + "\r\n", "235 ", Echo::kHidden)) return kPasswordRefused;

  // The sender is the account's own address, whatever `email` holds.
  if (!step("MAIL FROM: <" + AccountAddress(o.user, o.domain) + ">\r\n", "250 ")) return kMailFromRefused;
  if (!step(std::string("RCPT TO: <") + o.email + ">\r\n", "250 ")) return kRcptToRefused;
  if (!step("DATA\r\n", "354 ")) return kDataRefused;

  if (o.path[0] == '\0') {
    // The test mail is not shown; two lines stand for it once the server has taken it.
    if (!step(TestMessage(o), "250 ", Echo::kOff)) return kMessageRefused;
    Write(std::string(CaseName(kind)) + "> ( skip... )\r\n" + CaseName(kind) + "> .\r\n");
  } else {
    std::string message;
    switch (ReadMessageFile(o.path, message)) {
      case MessageFileStatus::kCannotRead:
        return kMessageFileMissing;
      case MessageFileStatus::kNoMemory:
        return kMessageRefused;
      case MessageFileStatus::kRead:
        break;
    }
    // Sent by its length: a NUL byte in a log is part of the message, not its end.
    if (!SendCommand(message, Echo::kOn, false) ||
        !Exchange(nullptr, buffer, kReceiveCapacity, "250 ", false, Echo::kOn, false)) {
      return kMessageRefused;
    }
  }

  if (!step("QUIT\r\n", "221 ")) return kCloseNotAcknowledged;
  return kResultOk;
}
