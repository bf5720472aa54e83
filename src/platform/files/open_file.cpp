#include "platform/files/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {
namespace {

OpenedFile Refused(int err, std::string problem) {
  OpenedFile f;
  f.error = err;
  f.problem = std::move(problem);
  return f;
}

OpenedFile Refused(int err) { return Refused(err, ErrorText(err)); }

// A refusal for what stands at the path, or an empty problem when it is a
// regular file.
OpenedFile Judge(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return Refused(EISDIR, "is a folder");
  if (S_ISLNK(mode)) return Refused(ELOOP, "is a symbolic link");
  return Refused(kNotARegularFile, "is not a regular file");
}

}  // namespace

std::string ErrorText(int err) { return std::system_category().message(err); }

OpenedFile OpenRegularFile(const std::filesystem::path& path, OpenFor mode) {
  const bool reading = mode == OpenFor::Read;
  // Look first, so that a FIFO or a device is never even opened.
  struct stat st{};
  if ((reading ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0) {
    if (OpenedFile bad = Judge(st.st_mode); bad.error) return bad;
  } else if (reading || errno != ENOENT) {
    return Refused(errno);
  }

  int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (reading) flags |= O_RDONLY;
  if (mode == OpenFor::Append) flags |= O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
  if (mode == OpenFor::ReadWrite) flags |= O_RDWR | O_CREAT | O_NOFOLLOW;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ELOOP && !reading) return Refused(ELOOP, "is a symbolic link");
    if (errno == ENXIO) return Refused(kNotARegularFile, "is not a regular file");  // a FIFO nobody reads
    return Refused(errno);
  }
  OpenedFile opened;
  opened.fd = UniqueFd(fd);
  // Whatever was looked at first may have been swapped since.
  if (::fstat(fd, &st) != 0) return Refused(errno);
  if (OpenedFile bad = Judge(st.st_mode); bad.error) return bad;
  return opened;
}

}  // namespace platform
