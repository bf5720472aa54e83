#include "platform/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "platform/files/open_file.h"
#include "platform/files/temp_file.h"
#include "platform/files/unique_fd.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// Logs "ERROR: <what> <path>: <reason>", hands the errno to the caller and
// returns false.
bool Fail(const char* what, const std::filesystem::path& path, int err, int* errorOut,
          const std::string& reason = {}) {
  if (errorOut) *errorOut = err;
  log::Error(std::string(what) + " " + path.string() + ": " + (reason.empty() ? ErrorText(err) : reason));
  return false;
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

// What stands at a path, without following a link.
enum class Place { Missing, Regular, Link, Folder, Other, Unknown };

Place Look(const std::filesystem::path& path, int& err) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) {
    err = errno;
    return err == ENOENT ? Place::Missing : Place::Unknown;
  }
  if (S_ISREG(st.st_mode)) return Place::Regular;
  if (S_ISLNK(st.st_mode)) return Place::Link;
  return S_ISDIR(st.st_mode) ? Place::Folder : Place::Other;
}

// A symbolic link where a file of ours belongs is put out of the way, so
// that the rename replaces nothing that points elsewhere. Should it not
// move, the rename still replaces the link itself, never its target.
void MoveLinkAside(const std::filesystem::path& path) {
  const std::filesystem::path aside = BesidePath(path, ".moved-aside");
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    log::Warning(path.string() + " is a symbolic link; moved it aside as " + aside.string());
  } else {
    log::Warning(path.string() + " is a symbolic link; replacing it (not moved aside as " +
                 aside.string() + ": " + ErrorText(errno) + ")");
  }
}

bool BackupFailed(const std::filesystem::path& bak, const std::string& why) {
  log::Warning("backup " + bak.string() + " not kept: " + why);
  return false;
}

// A synced copy of source under a temp name beside `beside`, for file
// systems without hard links.
std::optional<TempFile> CopyToTemp(const std::filesystem::path& source, const std::filesystem::path& beside,
                                   std::string& why) {
  OpenedFile in = OpenRegularFile(source, OpenFor::Read);
  if (!in) {
    why = "open " + source.string() + ": " + in.problem;
    return std::nullopt;
  }
  std::optional<TempFile> out = TempFile::Create(beside);
  if (!out) {
    why = "create temp file: " + ErrorText(errno);
    return std::nullopt;
  }
  uint8_t buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = "read " + source.string() + ": " + ErrorText(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    if (!WriteAll(out->Fd().get(), buf, static_cast<size_t>(n))) {
      why = "write: " + ErrorText(errno);
      return std::nullopt;
    }
  }
  if (!FsyncRetry(out->Fd().get()) || out->Fd().Close() != 0) {
    why = "sync: " + ErrorText(errno);
    return std::nullopt;
  }
  return out;
}

// Makes target + ".bak" a complete copy of the regular file at target,
// replacing the old backup only once the new one is whole. Best effort:
// false and one warning when it cannot be done.
bool KeepBackup(const std::filesystem::path& target) {
  const std::filesystem::path bak = BesidePath(target, ".bak");
  int err = 0;
  switch (Look(bak, err)) {
    case Place::Missing:
    case Place::Regular: break;
    case Place::Link: MoveLinkAside(bak); break;
    case Place::Folder: return BackupFailed(bak, "it is a folder");
    case Place::Other: return BackupFailed(bak, "it is not a regular file");
    case Place::Unknown: return BackupFailed(bak, ErrorText(err));
  }
  // A hard link shares the target's inode, which the rename of the save
  // never modifies (it only swaps the directory entry), so the link stays
  // the old version. Where links are not supported, copy.
  std::optional<TempFile> copy = TempFile::Link(target, bak);
  if (!copy) {
    std::string why;
    copy = CopyToTemp(target, bak, why);
    if (!copy) return BackupFailed(bak, why);
  }
  if (::rename(copy->Path().c_str(), bak.c_str()) != 0) return BackupFailed(bak, ErrorText(errno));
  copy->Keep();
  return true;
}

}  // namespace

std::filesystem::path BesidePath(const std::filesystem::path& target, const char* suffix) {
  std::filesystem::path p = target;
  p += suffix;
  return p;
}

FileContents TryReadFile(const std::filesystem::path& path, size_t maxBytes) {
  FileContents out;
  OpenedFile file = OpenRegularFile(path, OpenFor::Read);
  if (!file) {
    out.missing = file.error == ENOENT || file.error == ENOTDIR;
    out.step = "open";
    out.reason = file.problem;
    return out;
  }
  struct stat st{};
  ::fstat(file.fd.get(), &st);  // opened as a regular file: this cannot fail
  std::vector<uint8_t> bytes;
  // The size is a hint only (the file may change while read). Once it is
  // read, the end is found through a small buffer: growing the whole one
  // to look would copy and clear a file's worth of memory, and keep it.
  const size_t hint = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  bytes.resize(std::min(maxBytes, hint));
  size_t used = 0;
  uint8_t probe[4096];
  while (used < maxBytes) {
    const bool full = used == bytes.size();
    uint8_t* into = full ? probe : bytes.data() + used;
    const size_t room = full ? std::min(sizeof probe, maxBytes - used) : bytes.size() - used;
    const ssize_t n = ::read(file.fd.get(), into, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.step = "read";
      out.reason = ErrorText(errno);
      return out;
    }
    if (n == 0) break;
    if (full) bytes.insert(bytes.end(), probe, probe + n);
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  out.bytes = std::move(bytes);
  return out;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path, size_t maxBytes) {
  FileContents read = TryReadFile(path, maxBytes);
  if (!read.bytes && !read.missing)
    log::Error(std::string(read.step) + " " + path.string() + ": " + read.reason);
  return std::move(read.bytes);
}

bool WriteFileAtomic(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                     AtomicOptions opts) {
  int* errorOut = opts.errorOut;
  int err = 0;
  const Place place = Look(target, err);
  if (place == Place::Folder) return Fail("write", target, EISDIR, errorOut, "is a folder");
  if (place == Place::Other) return Fail("write", target, kNotARegularFile, errorOut, "is not a regular file");
  if (place == Place::Unknown) return Fail("look at", target, err, errorOut);

  std::optional<TempFile> tmp = TempFile::Create(target);
  if (!tmp) return Fail("create temp file for", target, errno, errorOut);
  if (!WriteAll(tmp->Fd().get(), bytes.data(), bytes.size())) return Fail("write", tmp->Path(), errno, errorOut);
  if (!FsyncRetry(tmp->Fd().get())) return Fail("sync", tmp->Path(), errno, errorOut);
  if (tmp->Fd().Close() != 0) return Fail("close", tmp->Path(), errno, errorOut);
  if (opts.failAfterTempWritten && opts.failAfterTempWritten())
    return Fail("write (injected failure)", tmp->Path(), EIO, errorOut);
  if (place == Place::Link) {
    MoveLinkAside(target);
  } else if (place == Place::Regular && opts.keepBackup) {
    KeepBackup(target);
  }
  if (::rename(tmp->Path().c_str(), target.c_str()) != 0) return Fail("rename temp file to", target, errno, errorOut);
  tmp->Keep();

  const std::filesystem::path folder = FolderOf(target);
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return Fail("open folder to sync", folder, errno, errorOut);
  if (!FsyncRetry(dir.get()) && errno != EINVAL)  // EINVAL: folder sync unsupported here
    return Fail("sync folder", folder, errno, errorOut);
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
  log::Warning(path.string() + " " + why + "; using the backup " + bak.string());
  return backup;
}

}  // namespace platform
