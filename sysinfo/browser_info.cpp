// The browser, proxy and mail-client lines, from the registry-like settings, the proxy
// settings and the desktop's default programs.
#include "sysinfo/browser_info.h"

#include "platform/files.h"
#include "sysinfo/desktop_entry.h"
#include "sysinfo/detected_proxy.h"
#include "sysinfo/proxy_address.h"

namespace {

constexpr std::string_view kInternetExplorerKey = "SOFTWARE\\Microsoft\\Internet Explorer";
constexpr std::string_view kOutlookKey = "SOFTWARE\\Microsoft\\Outlook\\Version Info";
constexpr std::string_view kOutlookExpressKey = "SOFTWARE\\Microsoft\\Outlook Express\\Version Info";

// The most of a program's own text that a line shows.
constexpr size_t kMaxShownLength = 200;

// One mail-client line when its key exists: the label and the "Current" value.
std::string MailClientLine(MachineSettings& settings, std::string_view key, const char* label) {
  if (settings.OpenKeyError(key) != 0) return {};
  return label + settings.ReadValue(key, "Current").value_or("") + "\r\n";
}

// A text of the desktop's as one piece of a line: control characters dropped, blanks
// around it trimmed, cut to kMaxShownLength bytes without splitting a UTF-8 character.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) shown += c;
  }
  shown.erase(0, shown.find_first_not_of(' '));
  if (shown.size() > kMaxShownLength) {
    size_t cut = kMaxShownLength;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown.resize(cut);
  }
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

std::string_view FirstLine(std::string_view text) {
  const size_t start = text.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return text.substr(0, text.find_first_of("\r\n"));
}

// The desktop entry a query names: the first of a ";" list on its first line; empty when
// it names none that could be a file of an application folder.
std::string DesktopId(const std::optional<std::string>& printed) {
  if (!printed) return {};
  std::string_view line = FirstLine(*printed);
  line = line.substr(0, line.find(';'));
  const std::string id = Shown(line);
  if (!id.ends_with(".desktop") || id.find('/') != std::string::npos) return {};
  return id;
}

// The first line that the entry's program prints for "--version", without a display so that
// a program that does not know the option cannot open a window instead; none when it
// prints nothing.
std::optional<std::string> ProgramVersion(DesktopSystem& desktop, std::string_view entry) {
  const std::optional<std::string> exec = DesktopEntryValue(entry, "Exec");
  const std::optional<std::string> program = exec ? ExecProgram(*exec) : std::nullopt;
  // A Flatpak launcher would name its own version, not the program's.
  if (!program || platform::FileNameOf(*program) == "flatpak") return std::nullopt;
  const std::optional<std::string> printed =
      desktop.HelperOutput({*program, "--version"}, platform::HelperDisplay::kWithheld);
  if (!printed) return std::nullopt;
  std::string version = Shown(FirstLine(*printed));
  if (version.empty()) return std::nullopt;
  return version;
}

// The line of the default program that `query` names: name, version and desktop entry.
std::string DefaultProgramLine(DesktopSystem& desktop, const char* label, const std::vector<std::string>& query) {
  const std::string id = DesktopId(desktop.HelperOutput(query, platform::HelperDisplay::kShared));
  if (id.empty()) return label + std::string("none found\r\n");
  const std::optional<std::string> entry = desktop.DesktopEntry(id);
  if (!entry) return label + id + "\r\n";
  const std::string name = Shown(DesktopEntryValue(*entry, "Name").value_or(""));
  std::string text = label + (name.empty() ? id : name);
  if (const std::optional<std::string> version = ProgramVersion(desktop, *entry)) text += ", " + *version;
  if (!name.empty()) text += " (" + id + ")";
  return text + "\r\n";
}

}  // namespace

std::string DescribeIEVersion(MachineSettings& settings) {
  std::string text = "IE Version: ";
  if (const int error = settings.OpenKeyError(kInternetExplorerKey); error != 0) {
    text += settings.ErrorMessage(error);
  } else {
    if (const auto version = settings.ReadValue(kInternetExplorerKey, "Version")) text += *version;
    if (const auto build = settings.ReadValue(kInternetExplorerKey, "Build")) text += ", (build:" + *build + ")";
  }
  return text + "\r\n";
}

std::string DescribeIEProxy(MachineSettings& settings) {
  std::string text = "IE Proxy: ";
  if (const auto proxy = settings.QueryProxy()) {
    switch (proxy->accessType) {
      case kProxyAccessPreconfig:
        text += "Applies only when setting proxy information. ";
        break;
      case kProxyAccessDirect:
        text += "Internet accessed through a direct connection. ";
        break;
      case kProxyAccessProxy:
        text += "Internet accessed using a proxy: " + proxy->proxyList;
        SetDetectedProxy(proxy->proxyList);
        break;
      default:
        break;
    }
  }
  return text + "\r\n";
}

std::string DescribeMailClients(MachineSettings& settings) {
  return MailClientLine(settings, kOutlookKey, "Outlook Version: ") +
         MailClientLine(settings, kOutlookExpressKey, "Outlook(E) Version: ");
}

std::string DescribeDefaultBrowser(DesktopSystem& desktop) {
  return DefaultProgramLine(desktop, "IE Version: ", {"xdg-settings", "get", "default-web-browser"});
}

std::string DescribeDefaultMailClient(DesktopSystem& desktop) {
  return DefaultProgramLine(desktop, "Outlook Version: ", {"xdg-mime", "query", "default", "x-scheme-handler/mailto"});
}

std::string ConfiguredProxyHost() {
  GetIEProxyText();  // for DetectedProxy; the line itself belongs to the run's log
  return ProxyHostOf(DetectedProxy());
}
