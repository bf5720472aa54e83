/*
 * Settles the resources directory on first use and maps resource paths to files below it. An empty
 * result means the path was refused; whether the file exists is left to the caller.
 */
#include "platform/resources/resource_root.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path FindRoot() {
  // Taken as given, without the check for a Game directory made below.
  if (const char* env = std::getenv("EMBERFALL_RESOURCES_DIR"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir : {exe.parent_path() / "resources", exe.parent_path().parent_path() / "resources"})
      if (std::filesystem::is_directory(dir / "Game", ec)) return dir;
  }
  return EMBERFALL_RESOURCES_DIR;
}

std::filesystem::path& root() {
  // The search runs once, so changing the environment variable after first use has no effect.
  static std::filesystem::path r = FindRoot();
  return r;
}

}  // namespace

const std::filesystem::path& ResourceRoot() { return root(); }
void SetResourceRoot(std::filesystem::path r) { root() = std::move(r); }

std::filesystem::path ResourceFile(std::string_view resourcePath, std::string_view extension) {
  // Joining an absolute path would replace the root instead of extending it.
  if (resourcePath.empty() || resourcePath.front() == '/') return {};
  std::filesystem::path rel;
  size_t start = 0;
  // `<=` lets "a/" reach an empty last part, which is refused.
  while (start <= resourcePath.size()) {
    size_t slash = resourcePath.find('/', start);
    std::string_view part = resourcePath.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos)
      return {};
    rel /= std::string(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // Appended rather than replaced, so "Coin.v2" becomes "Coin.v2.png".
  std::string name = rel.filename().string();
  name += extension;
  return ResourceRoot() / rel.parent_path() / name;
}

}  // namespace platform
