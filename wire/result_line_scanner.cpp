#include "wire/result_line_scanner.h"

#include <algorithm>
#include <climits>

#include "wire/result_codes.h"

namespace {

// The white space that a decimal conversion skips before the number.
bool IsSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }
bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

void ResultLineScanner::Feed(std::string_view piece) {
  for (const char byte : piece) Take(byte);
}

void ResultLineScanner::Finish() {
  if (state_ == State::kDigits) EndNumber();
  state_ = State::kLabel;
  matched_ = 0;
}

void ResultLineScanner::Take(char byte) {
  switch (state_) {
    case State::kLabel:
      // The label's bytes are all different, so a failed match can only restart at its first byte.
      if (byte != kResultLabel[matched_]) matched_ = 0;
      if (byte == kResultLabel[matched_] && ++matched_ == kResultLabelLength) {
        matched_ = 0;
        state_ = State::kSpace;
      }
      return;
    case State::kSpace:
      if (IsSpace(byte)) return;
      negative_ = byte == '-';
      if (byte == '+' || byte == '-') {
        state_ = State::kSign;
        return;
      }
      [[fallthrough]];
    case State::kSign:
      if (IsDigit(byte)) {
        magnitude_ = byte - '0';
        state_ = State::kDigits;
        return;
      }
      break;  // a label without a number: look for the next label from this byte on
    case State::kDigits:
      if (IsDigit(byte)) {
        magnitude_ = std::min<int64_t>(magnitude_ * 10 + (byte - '0'), int64_t{INT_MAX} + 1);
        return;
      }
      EndNumber();
      break;
  }
  state_ = State::kLabel;
  Take(byte);
}

void ResultLineScanner::EndNumber() {
  const int64_t value = negative_ ? -magnitude_ : std::min<int64_t>(magnitude_, INT_MAX);
  code_ = static_cast<int>(value);
  hasCode_ = true;
}
