// The proxy of GNOME's proxy settings, read through the gsettings tool.
#pragma once

#include <string>
#include <string_view>

/// A GSettings value as gsettings prints it ("'text'\n", "3128\n") as plain text: quotes
/// and backslash escapes of a string removed, the line end dropped.
std::string GSettingsValueText(std::string_view printed);

/// The proxy list of GNOME's settings: the HTTP proxy host (credentials and scheme
/// dropped), with ":" and the port unless it is 0, when the mode is "manual" and a host is
/// set; empty otherwise.
std::string GnomeProxyList(std::string_view mode, std::string_view host, std::string_view port);

/// The proxy list of this user's GNOME settings; empty when no proxy is set there or the
/// settings cannot be read.
std::string ReadGnomeProxyList();
