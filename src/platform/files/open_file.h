#pragma once
// Opens the game's own files in the one safe way: never blocking (a FIFO or
// a device in place of a file would hold open() for ever), only ever a
// regular file, and for writing never through a symbolic link.
#include <filesystem>
#include <string>

#include "platform/files/unique_fd.h"

namespace platform {

enum class OpenFor {
  Read,       // an existing file; a symbolic link to a regular file is followed
  Append,     // created (0644) when missing; writes go to the end
  ReadWrite,  // created (0644) when missing
};

// The errno an OpenedFile carries for a FIFO, device or socket (a folder
// gives EISDIR, a symbolic link met when writing ELOOP).
inline constexpr int kNotARegularFile = EINVAL;

struct OpenedFile {
  UniqueFd fd;
  int error = 0;        // errno of the failure
  std::string problem;  // the failure in words: "is not a regular file", "No such file or directory"
  explicit operator bool() const { return static_cast<bool>(fd); }
};

// Nothing is logged: callers say what failed in their own line.
OpenedFile OpenRegularFile(const std::filesystem::path& path, OpenFor mode);

// The text of an errno ("Permission denied").
std::string ErrorText(int err);

}  // namespace platform
