#pragma once
// One process at a time on a folder: an exclusive lock on a file in it,
// held while the FolderLock lives. The kernel lets go of it when the
// process ends, however it ends, so a killed run never leaves it taken.
#include <filesystem>
#include <string>

#include "platform/files/unique_fd.h"

namespace platform {

class FolderLock {
 public:
  enum class State { Held, InUse, Unavailable };

  // Opens (creating it when missing) the lock file and takes the lock
  // without waiting. InUse: another process holds it. Unavailable: no lock
  // can be had there (a read-only folder, an obstacle at the name); Problem()
  // says why.
  static FolderLock Acquire(const std::filesystem::path& lockFile);

  FolderLock() = default;
  State GetState() const { return state_; }
  const std::string& Problem() const { return problem_; }

 private:
  UniqueFd fd_;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace platform
