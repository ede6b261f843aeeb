// The case table shared by the probe mode and the script loader, and the per-case defaults.
#pragma once

#include <string>

#include "wire/probe_options.h"

enum ProbeKind : int32_t {
  kDns = 0,
  kSmtp = 1,
  kPop3 = 2,
  kImap = 3,
  kHttp = 4,
  kPing = 5,
  kTrcr = 6,
  kTrts = 7,
  kTrtr = 8,
  kGetf = 9,
  kZzz = 10,
};

struct CaseEntry {
  int matchLength;
  const char* name;
  ProbeKind kind;
};

inline constexpr int kCaseCount = 11;
extern const CaseEntry kCaseTable[kCaseCount];

/// The index of the first of the first ten rows whose name equals the first `matchLength`
/// bytes of `word` (case-sensitive; the word's terminating zero takes part, so a shorter word
/// never matches), or -1 when none does. "SMTPX" selects SMTP; "smtp" and "SMT" select nothing.
int FindCase(const char* word);

/// The case name of a kind: the transcript prefix.
const char* CaseName(ProbeKind kind);

/// Writes the defaults of row `caseIndex` into `options`; the rows without defaults (DNS,
/// PING, TRCR, ZZZ) write nothing.
void ApplyCaseDefaults(int caseIndex, ProbeOptions& options);

/// The default script path: the working directory as read on first use, the separator,
/// "qv3diag.conf"; "./qv3diag.conf" when the directory cannot be read.
const std::string& DefaultScriptPath();
