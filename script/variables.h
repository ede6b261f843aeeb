// Reading a script variable that may never have been set.
#pragma once

#include <map>
#include <string>

/// The value of variable `name`, or an empty text when it was never set; `variables` is
/// left unchanged.
const std::string& VariableValue(const std::map<std::string, std::string>& variables, const std::string& name);
