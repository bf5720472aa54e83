#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "platform/log/log.h"

namespace platform {
namespace {

// Owns a file descriptor; closes it when it goes out of scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now and reports close()'s result (0, or -1 with errno set).
  int Close() {
    int fd = std::exchange(fd_, -1);
    return fd >= 0 ? ::close(fd) : 0;
  }

 private:
  int fd_ = -1;
};

// Removes a file when it goes out of scope, unless released.
class RemoveOnExit {
 public:
  explicit RemoveOnExit(std::filesystem::path path) : path_(std::move(path)) {}
  ~RemoveOnExit() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;
  void Release() { path_.clear(); }

 private:
  std::filesystem::path path_;
};

std::string Reason(int err) { return std::system_category().message(err); }

// Logs "ERROR: <what> <path>: <reason>" and returns false.
bool Fail(const char* what, const std::filesystem::path& path, int err) {
  log::Error(std::string("ERROR: ") + what + " " + path.string() + ": " + Reason(err));
  return false;
}

UniqueFd OpenRetry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return UniqueFd(fd);
}

// Writes every byte; false with errno set on failure.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // should not happen for regular files; avoid spinning
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool FsyncRetry(int fd) {
  int r;
  do {
    r = ::fsync(fd);
  } while (r < 0 && errno == EINTR);
  return r == 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  std::filesystem::path parent = target.parent_path();
  return parent.empty() ? std::filesystem::path(".") : parent;
}

// Copies source to dest (created or truncated) and syncs dest. Logs on failure.
bool CopyAndSync(const std::filesystem::path& source, const std::filesystem::path& dest) {
  UniqueFd in = OpenRetry(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (!in) return Fail("open for backup", source, errno);
  UniqueFd out = OpenRetry(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!out) return Fail("create backup", dest, errno);
  uint8_t buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("read for backup", source, errno);
    }
    if (n == 0) break;
    if (!WriteAll(out.get(), buf, static_cast<size_t>(n))) return Fail("write backup", dest, errno);
  }
  if (!FsyncRetry(out.get())) return Fail("sync backup", dest, errno);
  if (out.Close() != 0) return Fail("close backup", dest, errno);
  return true;
}

// Makes target + ".bak" a complete copy of the current target, replacing the
// old backup only once the new one is whole. No target: nothing to keep.
bool KeepBackup(const std::filesystem::path& target) {
  struct stat st{};
  if (::lstat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    return Fail("stat for backup", target, errno);
  }
  const std::filesystem::path bak = BesidePath(target, ".bak");
  const std::filesystem::path bakTmp = BesidePath(target, ".bak.tmp");
  RemoveOnExit cleanup(bakTmp);
  ::unlink(bakTmp.c_str());  // a leftover from an earlier crash
  // A hard link shares the target's inode, which the rename below never
  // modifies (it only swaps the directory entry), so the link stays the old
  // version. Where links are not supported, copy.
  if (::link(target.c_str(), bakTmp.c_str()) != 0) {
    if (!CopyAndSync(target, bakTmp)) return false;
  }
  if (::rename(bakTmp.c_str(), bak.c_str()) != 0) return Fail("rename backup", bak, errno);
  cleanup.Release();
  return true;
}

}  // namespace

std::filesystem::path BesidePath(const std::filesystem::path& target, const char* suffix) {
  std::filesystem::path p = target;
  p += suffix;
  return p;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
  UniqueFd fd = OpenRetry(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (!fd) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // missing: not an error
    Fail("open", path, errno);
    return std::nullopt;
  }
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) {
    Fail("stat", path, errno);
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    Fail("read", path, EISDIR);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  // The size is a hint only (the file may change while read, or be a pipe).
  size_t hint = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  bytes.resize(std::min(maxBytes, std::max<size_t>(hint, 4096)));
  size_t used = 0;
  while (used < maxBytes) {
    if (used == bytes.size()) bytes.resize(std::min(maxBytes, bytes.size() * 2));
    ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("read", path, errno);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                     AtomicOptions opts) {
  const std::filesystem::path tmp = BesidePath(target, ".tmp");
  RemoveOnExit cleanup(tmp);
  {
    UniqueFd fd = OpenRetry(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (!fd) {
      // Nothing was created (or a stale temp of ours is there); do not leave it.
      return Fail("create temp file", tmp, errno);
    }
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return Fail("write", tmp, errno);
    if (!FsyncRetry(fd.get())) return Fail("sync", tmp, errno);
    if (fd.Close() != 0) return Fail("close", tmp, errno);
  }
  if (opts.failAfterTempWritten && opts.failAfterTempWritten())
    return Fail("write (injected failure)", tmp, EIO);
  if (opts.keepBackup && !KeepBackup(target)) return false;
  if (::rename(tmp.c_str(), target.c_str()) != 0) return Fail("rename temp file to", target, errno);
  cleanup.Release();

  const std::filesystem::path folder = FolderOf(target);
  UniqueFd dir = OpenRetry(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!dir) return Fail("open folder to sync", folder, errno);
  if (!FsyncRetry(dir.get()) && errno != EINVAL)  // EINVAL: folder sync unsupported here
    return Fail("sync folder", folder, errno);
  return true;
}

std::optional<std::vector<uint8_t>> ReadFileWithBackup(const std::filesystem::path& path,
                                                       size_t minBytes, size_t maxBytes) {
  std::optional<std::vector<uint8_t>> main = ReadFile(path, maxBytes);
  if (main && main->size() >= minBytes) return main;
  const std::filesystem::path bak = BesidePath(path, ".bak");
  std::optional<std::vector<uint8_t>> backup = ReadFile(bak, maxBytes);
  if (!backup || backup->size() < minBytes) return std::nullopt;
  const std::string why = main ? "has " + std::to_string(main->size()) + " bytes, fewer than " +
                                     std::to_string(minBytes)
                               : std::string("cannot be read");
  log::Warning("WARNING: " + path.string() + " " + why + "; using the backup " + bak.string());
  return backup;
}

}  // namespace platform
