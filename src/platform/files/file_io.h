#pragma once
// Whole-file reads and atomic, crash-safe saves. Both refuse anything that is
// not a regular file without ever blocking on it, and a save never writes
// through a symbolic link.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr size_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

// A read and, when it failed, why; nothing is logged.
struct FileContents {
  std::optional<std::vector<uint8_t>> bytes;
  bool missing = false;  // nothing at the path (or a folder on the way is missing)
  const char* step = "";  // "open" or "read" when it failed
  std::string reason;     // "is not a regular file", "Permission denied", ...
};

// The file's first maxBytes bytes at most. A symbolic link to a regular
// file is followed; a folder, FIFO, device or socket is refused.
FileContents TryReadFile(const std::filesystem::path& path, size_t maxBytes = kDefaultMaxFileBytes);

// The same, with one "ERROR: <step> <path>: <reason>" line for a failure;
// nullopt when the file does not exist (no log line) or cannot be read.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path,
                                             size_t maxBytes = kDefaultMaxFileBytes);

struct AtomicOptions {
  // Before replacing the target, keep the current target as target + ".bak"
  // (replacing the previous backup). The backup is always a complete earlier
  // version: it is built under a temp name and renamed into place. Best
  // effort: when it cannot be kept (one "WARNING: " line) the save goes on.
  bool keepBackup = false;
  // Test seam: called once the temp file is written, synced and closed; when
  // it returns true the save fails there as if the write had failed.
  std::function<bool()> failAfterTempWritten;
  // When set, receives the errno of a failure (EISDIR or kNotARegularFile
  // for a target that is no regular file).
  int* errorOut = nullptr;
};

// Writes a new temp file beside the target (see temp_file.h), flushes it to
// disk, optionally keeps a backup, renames the temp over the target and
// syncs the folder. A symbolic link at the target is moved aside as
// target + ".moved-aside" (one "WARNING: " line), never written through; a
// folder, FIFO or device there is refused before anything is created.
// On failure: one "ERROR: <what> <path>: <reason>" log line, no temp file
// left, the target untouched, returns false. (Should only the final folder
// sync fail, the new file is already in place but its durability is unknown;
// that is reported as a failure too.)
bool WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                     AtomicOptions opts = {});

// The main file when it exists and has at least minBytes; else the ".bak"
// beside it when that does (with a "WARNING: " line naming the fallback);
// else nullopt.
std::optional<std::vector<uint8_t>> ReadFileWithBackup(const std::filesystem::path& path,
                                                       size_t minBytes = 1,
                                                       size_t maxBytes = kDefaultMaxFileBytes);

// target + suffix, e.g. BesidePath("save.dat", ".bak") == "save.dat.bak".
std::filesystem::path BesidePath(const std::filesystem::path& target, const char* suffix);

}  // namespace platform
