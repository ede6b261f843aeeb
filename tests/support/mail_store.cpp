// What the mail servers hold, read from their folders: the delivered messages and the logs.
// The same on every platform, wherever the servers run.
#include <algorithm>
#include <filesystem>

#include "platform/clock.h"
#include "tests/support/mail_servers.h"

namespace {

namespace fs = std::filesystem;

// Maildir names begin with the delivery's seconds and, after ".M", its microseconds.
std::pair<uint64_t, uint64_t> DeliveryTime(const std::string& name) {
  // "1700000000.M123456P42.host" gives {1700000000, 123456}, as each number ends at the first
  // character that is no digit. A name without ".M" sorts to the front.
  const size_t micros = name.find(".M");
  if (micros == std::string::npos) return {0, 0};
  return {std::strtoull(name.c_str(), nullptr, 10), std::strtoull(name.c_str() + micros + 2, nullptr, 10)};
}

}  // namespace

std::string MailServers::Address() { return std::string(kUser) + "@" + kDomain; }

// New mail lies in "new" and moves to "cur" once a mail client has seen it, so both are read. A
// folder that does not exist yet counts as empty.
std::vector<std::string> MailServers::Messages() const {
  const fs::path mailbox = folder() / ("dovecot/mail/" + std::string(kUser));
  std::vector<fs::path> files;
  for (const char* box : {"new", "cur"}) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(mailbox / box, error)) files.push_back(entry.path());
  }
  // Compared as numbers, because as text ".M5" would come after ".M12".
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return DeliveryTime(a.filename().string()) < DeliveryTime(b.filename().string());
  });
  std::vector<std::string> messages;
  for (const fs::path& file : files) messages.push_back(ReadFileBytes(file.string()));
  return messages;
}

// Looks at least once, even with no time allowed. After the time is up it returns whatever has
// arrived, so a caller must check the size before using an element.
std::vector<std::string> MailServers::WaitForMessages(size_t count, uint32_t millis) const {
  const uint32_t start = platform::TickCount();
  std::vector<std::string> messages = Messages();
  while (messages.size() < count && platform::TickCount() - start < millis) {
    platform::SleepMillis(20);
    messages = Messages();
  }
  return messages;
}

std::string MailServers::Failure() const {
  std::string text = failure_;
  for (const char* log : {"dovecot/dovecot.log", "dovecot/output.log", "postfix/postfix.log", "postfix/output.log"}) {
    const std::string content = ReadFileBytes((folder() / log).string());
    if (!content.empty()) text += std::string("\n--- ") + log + "\n" + content;
  }
  return text;
}
