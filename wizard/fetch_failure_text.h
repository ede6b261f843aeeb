// The hint line's words for a fetch that brought nothing, the same on every face.
#pragma once

#include <string>

/// The hint's text around the local script's path: `before` + path + `after`. A face may
/// shorten the path to fit its line and keep both ends whole. `reason`, when not empty, says
/// why the fetch brought nothing.
struct FetchFailureText {
  std::string before;
  std::string after;
};

FetchFailureText FetchFailureWords(const std::string& reason);
