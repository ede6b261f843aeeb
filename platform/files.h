// File system and process-location services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// Writes `pieces`, one after the other, as the new content of `path`: written to a temporary file in the same
/// folder, flushed to the disk and renamed over `path`, so that a failure part-way (a full
/// disk) leaves the old file untouched, and of two writers at once each leaves one whole
/// file. Through a symbolic link, the file it names is replaced. A device or pipe that
/// exists at `path` (/dev/null, NUL) takes the bytes itself, as it cannot be replaced.
/// Returns 0, or the Windows system error code of the failure.
int ReplaceFileContents(const std::string& path, std::span<const std::string_view> pieces);

/// ReplaceFileContents with one piece.
inline int ReplaceFileContents(const std::string& path, std::string_view contents) {
  return ReplaceFileContents(path, std::span<const std::string_view>(&contents, 1));
}

/// The start of the names of the temporary files that ReplaceFileContents of process
/// `processId` writes beside `target` (the file itself, a link followed): a serial number
/// follows it.
std::string ReplacementPrefix(const std::string& target, int processId);

/// Removes the file at `path`; nothing when there is none.
void RemoveFile(const std::string& path);

/// Removes what a ReplaceFileContents of process `processId` on `path` left behind, as one
/// does when it is ended by force part-way (a fetch stopped with Ctrl-C).
void RemoveReplacementsLeftBy(const std::string& path, int processId);

/// How ReadSmallFile ended.
enum class SmallFileRead { kRead, kCannotOpen, kNotRegular, kTooLarge };

/// Reads the whole regular file at `path` into `bytes` when it holds at most `maxBytes`.
/// Anything else is refused at once without reading it: a device (/dev/zero), a pipe
/// without a writer (which would wait for one), a folder (kNotRegular); a larger file
/// (kTooLarge, also when it grows while it is read); an unreadable one (kCannotOpen).
/// `bytes` is left empty unless the file was read.
SmallFileRead ReadSmallFile(const std::string& path, size_t maxBytes, std::string& bytes);

/// The process's current working directory, or an empty text when it cannot be read.
std::string CurrentDirectory();

/// The full path of the running executable, or an empty text when it cannot be read.
std::string ExecutablePath();

/// The room a path takes in a fixed text field, terminating zero included.
constexpr size_t kMaxPathLength = 4096;

#ifdef _WIN32
/// The separator between a folder and a file name on this platform; Windows takes "/" too.
constexpr char kPathSeparator = '\\';
constexpr const char* kPathSeparators = "\\/";
/// What this platform appends to a program's name to make its file name.
constexpr const char* kExecutableSuffix = ".exe";
#else
constexpr char kPathSeparator = '/';
constexpr const char* kPathSeparators = "/";
constexpr const char* kExecutableSuffix = "";
#endif

/// Whether two program names (a command line's program word, a file name) name the same
/// program file: on Windows in any letter case, ".exe" standing for a missing extension.
bool SameProgram(std::string_view a, std::string_view b);

/// The path of file `name` in `folder`: the folder, the separator unless the folder already
/// ends with one, and the name; the name relative to the working directory ("./name") when
/// `folder` is empty.
std::string FileInFolder(const std::string& folder, const std::string& name);

/// The last component of `path`: everything after its last separator.
std::string FileNameOf(const std::string& path);

/// Whether anything (a file or a folder) exists at `path`.
bool PathExists(const std::string& path);

/// Which file lies at a path: its volume and its number there (device and inode; on Windows
/// the volume's serial number and the file index).
struct FileIdentity {
  uint64_t volume = 0;
  uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file at `path`, the same for as long as that file is there and
/// another once a new file has been put in its place, as ReplaceFileContents does, however
/// soon after (a file's time may not tell: Windows' C runtime gives it in whole seconds);
/// none when there is no file.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace platform
