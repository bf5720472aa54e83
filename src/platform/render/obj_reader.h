#pragma once
// A small reader for Wavefront OBJ text: v, vt, vn and f (triangles or
// polygons, 1-based or negative indices, v, v/vt, v//vn, v/vt/vn), with
// "usemtl" starting a new submesh. Everything else is skipped. Missing
// normals are computed.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace platform::render {

struct ObjResult {
  MeshPtr mesh;        // null on error
  std::string error;   // "line 12: index 40 out of range", say
};

ObjResult ParseObj(std::string_view text, std::string_view name = {});
// Null (and a warning) when the file cannot be read or parsed.
MeshPtr LoadObj(const std::filesystem::path& path);

}  // namespace platform::render
