// Values of the settings texts the system prints or keeps (os-release, gsettings).
#pragma once

#include <string>
#include <string_view>

/// `value` without the quotes around it (a matching pair of " or '), with backslash escapes
/// inside the quotes resolved; a value without quotes as it stands.
std::string Unquoted(std::string_view value);
