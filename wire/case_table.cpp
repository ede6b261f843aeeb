/*
 * Turns case words into table rows and gives each kind its starting options. The index from
 * FindCase selects the row for ApplyCaseDefaults, which has to run before a command line's own
 * options are stored, because it overwrites fields such as the port.
 */
#include "wire/case_table.h"

#include <cstring>

#include "platform/files.h"

const CaseEntry kCaseTable[kCaseCount] = {
    {3, "DNS", kDns},   {4, "SMTP", kSmtp}, {4, "POP3", kPop3}, {4, "IMAP", kImap},
    {4, "HTTP", kHttp}, {4, "PING", kPing}, {4, "TRCR", kTrcr}, {4, "TRTS", kTrts},
    {4, "TRTR", kTrtr}, {4, "GETF", kGetf}, {3, "ZZZ", kZzz},
};

int FindCase(const char* word) {
  // The bound leaves out the last row, ZZZ, so the word "ZZZ" gives -1. That row must stay last,
  // since CaseName also falls back to it.
  for (int i = 0; i < kCaseCount - 1; ++i) {
    if (std::strncmp(word, kCaseTable[i].name, static_cast<size_t>(kCaseTable[i].matchLength)) == 0) return i;
  }
  return -1;
}

const char* CaseName(ProbeKind kind) {
  for (const CaseEntry& entry : kCaseTable) {
    if (entry.kind == kind) return entry.name;
  }
  return kCaseTable[kCaseCount - 1].name;
}

void ApplyCaseDefaults(int caseIndex, ProbeOptions& options) {
  // The index is not checked here: a -1 from FindCase must be caught before the call.
  switch (kCaseTable[caseIndex].kind) {
    case kSmtp:
      options.port = 25;
      SetTextField(options.path, "");
      break;
    case kPop3:
      options.port = 110;
      break;
    case kImap:
      options.port = 143;
      break;
    case kHttp:
      options.port = 80;
      SetTextField(options.url, "/");
      break;
    case kTrts:
      options.port = 80;
      SetTextField(options.url, "/cgi-bin/qv3nd/upload");
      options.size = 102400;
      break;
    case kTrtr:
      options.port = 80;
      SetTextField(options.url, "/qv3nd/download");
      options.size = 512000;
      break;
    case kGetf:
      options.port = 80;
      SetTextField(options.url, "/qv3nd/qv3diag_net.conf");
      SetTextField(options.path, DefaultScriptPath());
      break;
    default:
      break;
  }
}

const std::string& DefaultScriptPath() {
  static const std::string path = platform::FileInFolder(platform::CurrentDirectory(), "qv3diag.conf");
  return path;
}
