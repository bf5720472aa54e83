#pragma once
// Temp files beside the file they will become: "<name>.tmp." and twelve hex
// digits, a name nobody else has, created exclusively so that nothing
// planted under a temp name (a file, a folder, a symbolic link) is ever
// written through or stands in the way.
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/files/unique_fd.h"

namespace platform {

class TempFile {
 public:
  // A new empty file, open for writing; nullopt with errno set when none
  // can be made.
  static std::optional<TempFile> Create(const std::filesystem::path& beside);
  // A hard link to `source` under a temp name (no descriptor is open);
  // nullopt with errno set, e.g. where the file system has no links.
  static std::optional<TempFile> Link(const std::filesystem::path& source, const std::filesystem::path& beside);

  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  // Removes the file unless it was kept.
  ~TempFile();

  UniqueFd& Fd() { return fd_; }
  const std::filesystem::path& Path() const { return path_; }
  // It was renamed into place: nothing to remove any more.
  void Keep() { path_.clear(); }

 private:
  TempFile(UniqueFd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}
  void Discard();
  UniqueFd fd_;
  std::filesystem::path path_;
};

// Whether a file name has the form of one of our temp files.
bool IsTempName(std::string_view fileName);

// Removes the temp files (and symbolic links under temp names) a killed
// run left in the folder; folders are left alone. Only safe while no other
// process saves there (hold the folder's lock). Returns how many went.
int RemoveLeftoverTemps(const std::filesystem::path& folder);

}  // namespace platform
