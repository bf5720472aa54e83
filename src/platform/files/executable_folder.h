#pragma once
// The folder of the running program, for what it ships beside itself (its
// resources, its modules): an installed game is found from its own prefix,
// whatever the working folder.
#include <filesystem>

namespace platform {

// Empty when the system does not say (no /proc).
std::filesystem::path ExecutableFolder();

}  // namespace platform
