// What a result code means: in plain words, as the run's verdicts give it, and as the
// string that the upload's failure message names as its reason. One table serves both, so
// that the two never tell a code differently.
#pragma once

#include <span>
#include <string>

#include "texts/string_table.h"

struct ResultReason {
  int code;
  const char* meaning;    // plain words: "the password was refused"
  TextId uploadReasonId;  // the string the upload's failure message gives after "reason:"
};

/// Every code the table knows: the probes' own codes, the socket errors that a connection,
/// a name lookup or a transfer ends with, and the file errors of a fetch.
std::span<const ResultReason> ResultReasons();

/// The meaning of `code` in plain words; for a code the table does not know, "error " and
/// the number.
std::string ResultMeaning(int code);

/// The string id of the reason the upload's failure message gives for `code`: "Unknown"
/// for every code that no refused SMTP step or missing file explains.
TextId UploadReasonId(int code);
