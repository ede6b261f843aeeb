// The mail address of a test account, from its login name and its mail domain.
#pragma once

#include <string>
#include <string_view>

/// The account's address: the login itself when it is a complete address already (it holds
/// an "@", as for customers who log in with their whole address), else the login, "@" and
/// the domain. So the address never gets a second domain behind the first.
std::string AccountAddress(std::string_view login, std::string_view domain);
