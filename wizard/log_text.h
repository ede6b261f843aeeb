// The reading of the log's bytes for display. The log holds what the children printed: mostly
// 8-bit text with CR CR LF line ends, some UTF-8 (a RUN command's tool on this system), and
// the probe's result label in Big5. The window shows UTF-8 where the bytes are valid UTF-8,
// the result label as its Chinese text (UTF-16, which every face converts for its controls), every other byte in the
// Windows-1252 reading, and CR LF and CR CR LF each as one line break. The bytes themselves are never changed here.
#pragma once

#include <string>
#include <string_view>

/// Reads a log that arrives in chunks. A chunk may end inside a UTF-8 sequence, inside the
/// result label or between the CRs and the LF of a line end; those last bytes are held back
/// and read with the next chunk, so the display does not depend on where the chunks were cut.
class LogTextReader {
 public:
  /// The display text of `bytes`, read after the chunks before them.
  std::u16string Read(std::string_view bytes);
  /// The display text of the bytes still held back, read as the end of the log.
  std::u16string Finish();

 private:
  std::string heldBack_;
};

/// The display text of a whole log.
std::u16string LogDisplayText(std::string_view bytes);
