/*
 * Reads by find, since operator[] would insert the name; the static empty string keeps the
 * returned reference valid.
 */
#include "script/variables.h"

const std::string& VariableValue(const std::map<std::string, std::string>& variables, const std::string& name) {
  static const std::string kUnset;
  const auto found = variables.find(name);
  return found != variables.end() ? found->second : kUnset;
}
