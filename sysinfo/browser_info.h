// The Internet Explorer version, proxy and mail-client lines of the machine description,
// from the machine's settings stores or, for the version lines, from the desktop's default
// programs; lines end in CR LF.
#pragma once

#include <string>

#include "sysinfo/desktop_system.h"
#include "sysinfo/machine_settings.h"

/// "IE Version: ", the "Version" value, ", (build:" and the "Build" value and ")" for the
/// values that can be read, then CR LF. When the Internet Explorer key cannot be opened,
/// the system's message for that error (ending in its own CR LF) stands after the label.
std::string DescribeIEVersion(MachineSettings& settings);

/// "IE Proxy: ", the text for the access type of the proxy settings, CR LF; nothing after
/// the label when they cannot be queried. With a proxy configured (access type 3) the proxy
/// list follows the text and becomes DetectedProxy; other answers leave DetectedProxy alone.
std::string DescribeIEProxy(MachineSettings& settings);

/// "Outlook Version: " and "Outlook(E) Version: " lines, each with its "Current" value when
/// it can be read, for the mail clients whose key exists; empty text when neither does.
std::string DescribeMailClients(MachineSettings& settings);

/// "IE Version: " and the desktop's default web browser as xdg-settings reports it, CR LF.
/// A browser reads as its name, its version when "--version" gives one, and its desktop
/// entry: "IE Version: Firefox ESR, Mozilla Firefox 115.6.0esr (firefox-esr.desktop)";
/// "none found" stands when the desktop names none.
std::string DescribeDefaultBrowser(DesktopSystem& desktop);

/// "Outlook Version: " and the desktop's default mail client (the program for mailto: links
/// as xdg-mime reports it) in the same form, CR LF.
std::string DescribeDefaultMailClient(DesktopSystem& desktop);

/// The three texts for this machine: on Windows from its registry and Internet settings; a
/// POSIX system has no registry, and its version lines name the desktop's default browser
/// and mail client.
std::string GetIEVersionText();
std::string GetIEProxyText();
std::string GetMailClientText();

/// Queries the proxy settings as GetIEProxyText does (DetectedProxy follows) and answers the
/// host of the configured proxy, without its port; empty without a proxy.
std::string ConfiguredProxyHost();
