// The Internet Explorer version, proxy and mail-client lines of the machine description.
// Each text is built from the machine's settings stores alone; lines end in CR LF.
#pragma once

#include <string>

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

/// The three texts for this machine.
std::string GetIEVersionText();
std::string GetIEProxyText();
std::string GetMailClientText();
