#pragma once
// Whole-file reads and atomic, crash-safe saves.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace platform {

inline constexpr size_t kDefaultMaxFileBytes = 64u * 1024u * 1024u;

// The file's bytes; nullopt when it does not exist (no log line) or cannot be
// read (one "ERROR: " log line). A file larger than maxBytes reads as its
// first maxBytes bytes.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path,
                                             size_t maxBytes = kDefaultMaxFileBytes);

struct AtomicOptions {
  // Before replacing the target, keep the current target as target + ".bak"
  // (replacing the previous backup). The backup is always a complete earlier
  // version: it is built under another name and renamed into place.
  bool keepBackup = false;
  // Test seam: called once the temp file is written, synced and closed; when
  // it returns true the save fails there as if the write had failed.
  std::function<bool()> failAfterTempWritten;
};

// Writes target + ".tmp" in the same folder, flushes it to disk, optionally
// keeps a backup, renames the temp over the target and syncs the folder.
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
