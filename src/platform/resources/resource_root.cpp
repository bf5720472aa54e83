/*
 * Decides once where resources live and turns resource paths into file paths below that folder.
 * The first use of root() runs FindRoot, which prefers the environment variable over
 * LocateResourceRoot; SetResourceRoot replaces the answer for later calls.
 */
#include "platform/resources/resource_root.h"

#include <cstdlib>
#include <system_error>

#include "platform/files/executable_folder.h"

namespace platform {
namespace {

bool HoldsResources(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "Game", ec);
}

std::filesystem::path FindRoot() {
  // An empty variable counts as unset. A set one is taken as it is, without looking for a Game
  // folder in it.
  if (const char* env = std::getenv("EMBERFALL_RESOURCES_DIR"); env && *env) return env;
  return LocateResourceRoot(ExecutableFolder(), EMBERFALL_INSTALLED_RESOURCES_DIR, EMBERFALL_BUILD_DIR,
                            EMBERFALL_RESOURCES_DIR);
}

std::filesystem::path& root() {
  static std::filesystem::path r = FindRoot();
  return r;
}

}  // namespace

const std::filesystem::path& ResourceRoot() { return root(); }
void SetResourceRoot(std::filesystem::path r) { root() = std::move(r); }

std::filesystem::path LocateResourceRoot(const std::filesystem::path& exeFolder, const std::filesystem::path& installed,
                                         const std::filesystem::path& buildFolder,
                                         const std::filesystem::path& sourceTree) {
  if (exeFolder.empty()) return sourceTree;  // no /proc: nothing better is known
  // Resolves ".." by text alone: /opt/bin with ../share becomes /opt/share.
  const std::filesystem::path installedRoot = (exeFolder / installed).lexically_normal();
  if (HoldsResources(installedRoot)) return installedRoot;
  for (const auto& dir : {exeFolder / "resources", exeFolder.parent_path() / "resources"})
    if (HoldsResources(dir)) return dir;
  std::error_code ec;
  // Compares the folders on disk, so two spellings of one folder match; an error counts as no
  // match.
  if (std::filesystem::equivalent(exeFolder, buildFolder, ec)) return sourceTree;
  return installedRoot;
}

std::filesystem::path ResourceFile(std::string_view resourcePath, std::string_view extension) {
  if (resourcePath.empty() || resourcePath.front() == '/') return {};
  std::filesystem::path rel;
  size_t start = 0;
  // The <= lets "Game/" reach its empty last part and be refused.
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
  // The extension is appended, not swapped in, so "Hero.v2" with ".png" gives "Hero.v2.png".
  std::string name = rel.filename().string();
  name += extension;
  return ResourceRoot() / rel.parent_path() / name;
}

}  // namespace platform
