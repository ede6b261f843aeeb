/*
 * Splits the hint around the path; an empty reason drops the brackets together with the space
 * before them.
 */
#include "wizard/fetch_failure_text.h"

FetchFailureText FetchFailureWords(const std::string& reason) {
  const std::string why = reason.empty() ? std::string() : " (" + reason + ")";
  return {"The script could not be fetched" + why + "; the local script '", "' is used instead."};
}
