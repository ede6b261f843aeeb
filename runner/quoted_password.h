// How the log shows a command's output: where a command quotes the account's password back
// (a server's "-ERR wrong password: <password>", a tool that prints its arguments), the
// password is shown as "****".
#pragma once

#include <string>
#include <string_view>

/// Masks the password in one command's output as it arrives in chunks. A password shorter
/// than kMinimumMaskedLength characters is left alone: such short text is common in any
/// output, and masking it would shred the log while hiding little.
class QuotedPasswordFilter {
 public:
  static constexpr size_t kMinimumMaskedLength = 4;

  explicit QuotedPasswordFilter(std::string password);

  /// What may be shown of the output so far, `chunk` being its next piece: every whole
  /// occurrence of the password replaced by "****". An end that could be the start of the
  /// password is held back until the next chunk or Finish tells.
  std::string Pass(std::string_view chunk);

  /// What was held back, at the end of the output.
  std::string Finish();

 private:
  std::string password_;  // empty when the password is left alone
  std::string held_;
};
