#pragma once
// Where templates, maps, sprites, fonts and sounds are read from:
// $EMBERFALL_RESOURCES_DIR, else the installed share/emberfall of the
// executable's own prefix, else (a program run from its build folder) the
// build's or the source tree's resources/.
#include <filesystem>
#include <string_view>

namespace platform {

const std::filesystem::path& ResourceRoot();
void SetResourceRoot(std::filesystem::path root);

// Where a program in `exeFolder` finds its resources, without the variable:
// `installed` (relative to exeFolder) when it holds them, else resources/ in
// or above exeFolder, else `sourceTree` when exeFolder is `buildFolder`.
// An installed program never falls back on the machine it was built on:
// without its resources it gets the installed place, to fail and name it.
std::filesystem::path LocateResourceRoot(const std::filesystem::path& exeFolder, const std::filesystem::path& installed,
                                         const std::filesystem::path& buildFolder,
                                         const std::filesystem::path& sourceTree);

// A resource path ("Game/Engine") made safe to join: no absolute paths, no
// "..", no empty parts. Returns an empty path when refused.
std::filesystem::path ResourceFile(std::string_view resourcePath, std::string_view extension = {});

}  // namespace platform
