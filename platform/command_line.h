// Writing the words of a command line so that the Windows command-line splitting
// (SplitCommandLine) reads each of them back whole, and finding where its words lie.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Where a word goes, which decides how it is written.
enum class WordPlace {
  kArgument,        // an argument, in quotes only when it needs them
  kQuotedArgument,  // an argument, always in quotes (a path the line's format quotes)
  kProgram,         // the first word, which the splitting reads by rules of its own
};

/// `word` written so that SplitCommandLine gives it back byte for byte as one word at
/// `place`. An argument that is not empty and holds no blank, tab or quote stays as it is;
/// any other goes in quotes, each quote escaped by a backslash and the backslashes before a
/// quote or before the closing quote doubled. A program name that is not empty, holds no
/// blank or tab and does not begin with a quote stays as it is; any other goes in quotes,
/// except a name holding a quote, which no command line can carry: it becomes the empty
/// program word `""`, which starts nothing.
std::string QuoteCommandLineWord(std::string_view word, WordPlace place = WordPlace::kArgument);

/// Where one word of a command line lies in its text: from `begin` to `end`, quotes included.
struct WordSpan {
  size_t begin = 0;
  size_t end = 0;
};

/// The place of each word that SplitCommandLine finds in `commandLine`, in the same order;
/// the first, the program word, is always there (empty after the leading blanks when the
/// line is blank).
std::vector<WordSpan> FindCommandLineWords(std::string_view commandLine);

}  // namespace platform
