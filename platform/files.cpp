// The path texts of this platform: joining a folder and a name, the name of a path, and
// comparing program names.
#include "platform/files.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {

// Paths are put together and cut apart as plain text, while the removal functions go through
// std::filesystem and report no failure to their caller. ReplacementPrefix fixes how temporary
// files are named, so that the code writing them and RemoveReplacementsLeftBy, which looks for
// them later, agree.
std::string FileInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return std::string(".") + kPathSeparator + name;
  if (std::string_view(kPathSeparators).find(folder.back()) != std::string_view::npos) return folder + name;
  return folder + kPathSeparator + name;
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of(kPathSeparators) + 1); }

#ifdef _WIN32
namespace {

// `name` in lower case, with ".exe" when its file name has no extension.
std::string ProgramFile(std::string_view name) {
  std::string file(name);
  for (char& c : file) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (FileNameOf(file).find('.') == std::string::npos) file += kExecutableSuffix;
  return file;
}

}  // namespace

bool SameProgram(std::string_view a, std::string_view b) { return ProgramFile(a) == ProgramFile(b); }
#else
bool SameProgram(std::string_view a, std::string_view b) { return a == b; }
#endif

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::string ReplacementPrefix(const std::string& target, int processId) {
  return target + ".part" + std::to_string(processId) + "-";
}

void RemoveReplacementsLeftBy(const std::string& path, int processId) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Temporary files lie beside the file a link names, so links are resolved first; absolute serves
  // when canonical fails, as for a target that does not exist yet.
  fs::path target = fs::canonical(path, error);
  if (error) target = fs::absolute(path, error);
  if (error) return;
  // For out.txt and process 42 this gives "out.txt.part42-"; the closing dash keeps the files of
  // process 421 from matching.
  const std::string prefix = ReplacementPrefix(target.filename().string(), processId);
  // Names are collected before anything is removed, as changing the folder during the walk could
  // disturb the iterator.
  std::vector<fs::path> left;
  for (fs::directory_iterator entry(target.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().filename().string().starts_with(prefix)) left.push_back(entry->path());
  }
  for (const fs::path& file : left) fs::remove(file, error);
}

}  // namespace platform
