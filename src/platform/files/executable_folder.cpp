/*
 * Reads the kernel's link to the running binary and drops the file name, without throwing on
 * failure.
 */
#include "platform/files/executable_folder.h"

#include <system_error>

namespace platform {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace platform
