// The proxy list of a proxy address as POSIX systems configure it.
#pragma once

#include <string>
#include <string_view>

/// The proxy of an address such as "http://user:secret@proxy.example:3128/" as the proxy
/// list names it: host and port ("proxy.example:3128"), without the scheme, the path and the
/// credentials, which must never reach the log. Blanks around the address are dropped.
std::string ProxyListFromAddress(std::string_view address);

/// The host of the first proxy of a proxy list, as a name lookup, ping or route trace takes
/// it: "proxy.example:3128" gives "proxy.example" and "[2001:db8::1]:3128" gives
/// "2001:db8::1". The entries of a list are separated by ";" or blanks; a scheme,
/// credentials, the port and a path are dropped; an address of several colons without
/// brackets is an IPv6 address as a whole.
std::string ProxyHostOf(std::string_view proxyList);
