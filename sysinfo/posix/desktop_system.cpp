// The desktop of a POSIX user: helper programs run through the platform with a shared time
// budget, desktop entries from the XDG application folders.
#include "sysinfo/desktop_system.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/clock.h"

namespace {

constexpr size_t kMaxEntrySize = 64 * 1024;

// The folders whose "applications" folder holds desktop entries, the user's first: the XDG
// base directories with their documented defaults.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  if (const char* home = std::getenv("XDG_DATA_HOME"); home != nullptr && *home != '\0') {
    folders.emplace_back(home);
  } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
    folders.push_back(std::string(user) + "/.local/share");
  }
  const char* system = std::getenv("XDG_DATA_DIRS");
  std::string_view list = system != nullptr && *system != '\0' ? system : "/usr/local/share:/usr/share";
  while (!list.empty()) {
    const size_t end = list.find(':');
    if (const std::string_view folder = list.substr(0, end); !folder.empty()) folders.emplace_back(folder);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return folders;
}

class PosixDesktop final : public DesktopSystem {
 public:
  explicit PosixDesktop(uint32_t budgetMillis) : budgetMillis_(budgetMillis) {}

  std::optional<std::string> HelperOutput(const std::vector<std::string>& words,
                                          platform::HelperDisplay display) override {
    const uint32_t spent = platform::TickCount() - started_;
    if (spent >= budgetMillis_) return std::nullopt;
    std::string output;
    if (!platform::ReadCommandOutput(words, budgetMillis_ - spent, output, display)) return std::nullopt;
    return output;
  }

  // Only regular files are read (a pipe of that name would never end), and at most the
  // first 64 KiB: an entry is a few lines.
  std::optional<std::string> DesktopEntry(std::string_view id) override {
    for (const std::string& folder : DataFolders()) {
      const std::filesystem::path path = folder + "/applications/" + std::string(id);
      std::error_code error;
      if (!std::filesystem::is_regular_file(path, error)) continue;
      std::ifstream file(path, std::ios::binary);
      std::string text(kMaxEntrySize, '\0');
      file.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<size_t>(file.gcount()));
      return text;
    }
    return std::nullopt;
  }

 private:
  const uint32_t started_ = platform::TickCount();
  const uint32_t budgetMillis_;
};

}  // namespace

std::unique_ptr<DesktopSystem> SystemDesktop(uint32_t budgetMillis) {
  return std::make_unique<PosixDesktop>(budgetMillis);
}
