// Reading the script's variables as the report needs them.
#pragma once

#include <map>
#include <string>

/// The value of variable `name`, or an empty text when it was never set; `variables` is
/// left unchanged.
const std::string& VariableValue(const std::map<std::string, std::string>& variables, const std::string& name);
