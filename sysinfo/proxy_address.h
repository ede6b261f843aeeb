// The proxy list of a proxy address as POSIX systems configure it.
#pragma once

#include <string>
#include <string_view>

/// The proxy of an address such as "http://user:secret@proxy.example:3128/" as the proxy
/// list names it: host and port ("proxy.example:3128"), without the scheme, the path and the
/// credentials, which must never reach the log. Blanks around the address are dropped.
std::string ProxyListFromAddress(std::string_view address);
