/*
 * Masks a password even when it is split between chunks, by carrying a possible beginning of it
 * over to the next call. With "abcd", the chunk "xxab" shows "xx" and holds "ab"; "cdy" then shows
 * "****y". Finish must follow the last chunk, or the held text is lost.
 */
#include "runner/quoted_password.h"

#include <algorithm>
#include <utility>

QuotedPasswordFilter::QuotedPasswordFilter(std::string password)
    : password_(password.size() >= kMinimumMaskedLength ? std::move(password) : std::string()) {}

std::string QuotedPasswordFilter::Pass(std::string_view chunk) {
  // This also keeps password_.size() - 1 below from wrapping around.
  if (password_.empty()) return std::string(chunk);
  std::string text = std::move(held_);
  text.append(chunk);
  held_.clear();
  std::string shown;
  size_t from = 0;
  for (size_t at = text.find(password_); at != std::string::npos; at = text.find(password_, from)) {
    shown.append(text, from, at - from).append("****");
    from = at + password_.size();
  }
  // The longest end of the rest that the password begins with, shorter than the password.
  size_t held = std::min(text.size() - from, password_.size() - 1);
  while (held > 0 && text.compare(text.size() - held, held, password_, 0, held) != 0) --held;
  shown.append(text, from, text.size() - from - held);
  held_ = text.substr(text.size() - held);
  return shown;
}

std::string QuotedPasswordFilter::Finish() { return std::exchange(held_, std::string()); }
