// The log's bytes as UTF-8 for a terminal and for the JSON report, read as the log window
// reads them (wizard/log_text.h): UTF-8 where the bytes are UTF-8, the result label as its
// Chinese text, other bytes in their Windows-1252 reading, CR LF and CR CR LF as one LF.
#pragma once

#include <string>
#include <string_view>

#include "wizard/log_text.h"

/// UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::u16string_view text);

/// The display text of a whole text, as UTF-8.
std::string DisplayUtf8(std::string_view bytes);

/// Reads a log that arrives in chunks cut anywhere, for a terminal.
class TerminalLogReader {
 public:
  /// The UTF-8 text of `bytes`, read after the chunks before them.
  std::string Read(std::string_view bytes) { return Utf8Of(reader_.Read(bytes)); }
  /// The UTF-8 text of what was held back, read as the end of the log.
  std::string Finish() { return Utf8Of(reader_.Finish()); }

 private:
  LogTextReader reader_;
};
