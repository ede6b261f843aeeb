#include "probe/message_file.h"

#include <fstream>
#include <new>
#include <string_view>

namespace {

// One line as it is sent: a text-mode reading has already taken the CR of a CR LF, and one
// more trailing CR is dropped (the console's CR CR LF line ends become plain CR LF).
void AppendLine(std::string_view line, std::string& message) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  message.append(line).append("\r\n");
}

}  // namespace

MessageFileStatus ReadMessageFile(const char* path, std::string& message) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return MessageFileStatus::kCannotRead;
  try {
    std::string bytes;
    char chunk[65536];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) bytes.append(chunk, static_cast<size_t>(file.gcount()));
    if (file.bad()) return MessageFileStatus::kCannotRead;  // a folder, say
    message.clear();
    message.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (size_t start = 0; start < bytes.size();) {
      const size_t end = bytes.find('\n', start);
      const size_t next = end == std::string::npos ? bytes.size() : end + 1;
      AppendLine(std::string_view(bytes).substr(start, next - start), message);
      start = next;
    }
  } catch (const std::bad_alloc&) {
    return MessageFileStatus::kNoMemory;
  }
  return MessageFileStatus::kRead;
}
