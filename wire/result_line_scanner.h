// Finding the probe child's result line in its output as the output arrives, in pieces of
// any size: the result label and the number after it may each be split between two pieces.
#pragma once

#include <cstdint>
#include <string_view>

class ResultLineScanner {
 public:
  /// Takes the next piece of the child's output.
  void Feed(std::string_view piece);
  /// Ends the output: a number that runs to the end counts as complete.
  void Finish();
  /// Whether a result label followed by a decimal number has been seen.
  bool HasCode() const { return hasCode_; }
  /// The number after the last result label seen (saturated to the 32-bit range).
  int code() const { return code_; }

 private:
  enum class State { kLabel, kSpace, kSign, kDigits };
  void Take(char byte);
  void EndNumber();

  State state_ = State::kLabel;
  int matched_ = 0;  // bytes of the label matched so far
  bool negative_ = false;
  int64_t magnitude_ = 0;
  bool hasCode_ = false;
  int code_ = 0;
};
