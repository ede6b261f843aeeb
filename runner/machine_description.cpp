/*
 * Joins four texts from sysinfo in fixed order, then adds CRLF.
 */
#include "runner/machine_description.h"

#include "sysinfo/browser_info.h"
#include "sysinfo/os_version.h"

std::string MachineDescription() {
  return GetOSVersionText() + GetIEVersionText() + GetIEProxyText() + GetMailClientText() + "\r\n";
}
