// DetectedProxy: the proxy list last found in the system's Internet settings, shared by the
// machine description and the script loader, which aims its proxy commands at it.
#pragma once

#include <string>

/// The proxy list that the last proxy query with a configured proxy found; empty until one
/// is found or after SetDetectedProxy(""). Safe to call from any thread.
std::string DetectedProxy();

/// Replaces the detected proxy list (empty when the setup page is created).
void SetDetectedProxy(std::string proxyList);
