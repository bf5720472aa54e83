/*
 * Opens the lock file as a regular file, takes flock() on it and moves the descriptor into the
 * returned FolderLock, whose fd_ then carries the lock for as long as that object lives.
 */
#include "platform/files/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <utility>

#include "platform/files/open_file.h"

namespace platform {

FolderLock FolderLock::Acquire(const std::filesystem::path& lockFile) {
  FolderLock lock;
  OpenedFile file = OpenRegularFile(lockFile, OpenFor::ReadWrite);
  // On a read-only folder a lock file already there still takes a lock.
  if (!file && (file.error == EROFS || file.error == EACCES)) file = OpenRegularFile(lockFile, OpenFor::Read);
  if (!file) {
    lock.problem_ = lockFile.string() + ": " + file.problem;
    return lock;
  }
  int r;
  do {
    r = ::flock(file.fd.get(), LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK; file closes the descriptor
  // on this return.
  if (r != 0) {
    lock.state_ = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
    lock.problem_ = lockFile.string() + ": " + ErrorText(errno);
    return lock;
  }
  lock.fd_ = std::move(file.fd);
  lock.state_ = State::Held;
  return lock;
}

}  // namespace platform
