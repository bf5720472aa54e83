#pragma once
// Where templates, maps, sprites, fonts and sounds are read from:
// $EMBERFALL_RESOURCES_DIR, else resources/ beside the executable's folder,
// else the source tree's resources/ (development builds).
#include <filesystem>
#include <string_view>

namespace platform {

const std::filesystem::path& ResourceRoot();
void SetResourceRoot(std::filesystem::path root);
// A resource path ("Game/Engine") made safe to join: no absolute paths, no
// "..", no empty parts. Returns an empty path when refused.
std::filesystem::path ResourceFile(std::string_view resourcePath, std::string_view extension = {});

}  // namespace platform
