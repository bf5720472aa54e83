/*
 * Reads OBJ text line by line into a mesh, turning its right-handed data into the scene's
 * left-handed space on the way. Positions, uvs and normals collect in separate lists, and each
 * face corner joins one entry from each into a vertex, reused when the same combination returns.
 * Submesh ranges are worked out once all faces are in. The first malformed line ends the parse
 * with an error and no mesh.
 */
#include "platform/render/obj_reader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/files/file_io.h"
#include "platform/log/log.h"

namespace platform::render {
namespace {

// Takes the token off the front of `s`; an empty result means the line is used up. Counting \r as
// a blank lets files with Windows line ends parse.
std::string_view NextToken(std::string_view& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) {
    s = {};
    return {};
  }
  s.remove_prefix(b);
  size_t e = s.find_first_of(" \t\r");
  std::string_view tok = s.substr(0, e);
  s.remove_prefix(e == std::string_view::npos ? s.size() : e);
  return tok;
}

bool ParseFloat(std::string_view tok, float& out) {
  if (tok.empty()) return false;
  // from_chars does not accept a leading plus sign.
  if (tok.front() == '+') tok.remove_prefix(1);
  auto [end, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), out);
  // The whole token must be used, so "1.5x" fails, as do infinities and NaN.
  return ec == std::errc() && end == tok.data() + tok.size() && std::isfinite(out);
}

// A 1-based (or negative, counted from the end) index into a list of `count`; -1 when absent.
bool ParseIndex(std::string_view tok, size_t count, long& out) {
  if (tok.empty()) {
    out = -1;
    return true;
  }
  long i = 0;
  auto [end, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), i);
  if (ec != std::errc() || end != tok.data() + tok.size() || i == 0) return false;
  const long n = static_cast<long>(count);
  // With 8 entries, "1" gives 0 and "-1" gives 7, while "9" and "-9" fall outside and are refused.
  if (i < 0) i += n;
  else i -= 1;
  if (i < 0 || i >= n) return false;
  out = i;
  return true;
}

}  // namespace

ObjResult ParseObj(std::string_view text, std::string_view name) {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::string(name);
  std::map<std::tuple<long, long, long>, uint32_t> seen;
  std::vector<uint32_t> groupStarts;
  bool missingNormals = false;

  auto fail = [](size_t line, const std::string& why) {
    return ObjResult{nullptr, "line " + std::to_string(line) + ": " + why};
  };

  size_t lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    const size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Cutting at the hash drops comments after data as well as whole comment lines.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::string_view kind = NextToken(line);
    if (kind == "v" || kind == "vn") {
      glm::vec3 p;
      for (int k = 0; k < 3; ++k)
        if (!ParseFloat(NextToken(line), p[k])) return fail(lineNo, "bad number");
      (kind == "v" ? positions : normals).push_back(p);
    } else if (kind == "vt") {
      glm::vec2 t;
      for (int k = 0; k < 2; ++k)
        if (!ParseFloat(NextToken(line), t[k])) return fail(lineNo, "bad number");
      uvs.push_back(t);
    } else if (kind == "usemtl") {
      // A new submesh starts at the next face; an empty one is reused.
      const uint32_t at = static_cast<uint32_t>(mesh->indices.size());
      // Faces before the first usemtl get a group of their own starting at 0; otherwise no submesh
      // would cover them.
      if (groupStarts.empty() && at > 0) groupStarts.push_back(0);
      if (groupStarts.empty() || groupStarts.back() != at) groupStarts.push_back(at);
    } else if (kind == "f") {
      std::vector<uint32_t> corners;
      for (std::string_view tok = NextToken(line); !tok.empty(); tok = NextToken(line)) {
        std::string_view parts[3];
        int n = 0;
        size_t start = 0;
        // Running i up to tok.size() closes the last part without a trailing slash. "3//5" splits
        // into "3", "" and "5", and the empty middle means no uv.
        for (size_t i = 0; i <= tok.size() && n < 3; ++i)
          if (i == tok.size() || tok[i] == '/') {
            parts[n++] = tok.substr(start, i - start);
            start = i + 1;
          }
        long vi, ti = -1, ni = -1;
        // Indices are checked against what has been read so far, so a face may only use entries
        // above it, and negative ones count back from this point.
        if (parts[0].empty() || !ParseIndex(parts[0], positions.size(), vi) ||
            (n > 1 && !ParseIndex(parts[1], uvs.size(), ti)) || (n > 2 && !ParseIndex(parts[2], normals.size(), ni)))
          return fail(lineNo, "face index out of range: " + std::string(tok));
        if (ni < 0) missingNormals = true;
        auto key = std::make_tuple(vi, ti, ni);
        // A corner with the same position, uv and normal shares its vertex; a difference in any of
        // them, as at a hard edge or uv seam, makes a new one.
        auto [it, added] = seen.try_emplace(key, static_cast<uint32_t>(mesh->vertices.size()));
        if (added) {
          // Files are right-handed; the scene is left-handed (x right, y up, z forward).
          Vertex v;
          v.position = positions[vi] * glm::vec3(-1, 1, 1);
          if (ni >= 0) v.normal = normals[ni] * glm::vec3(-1, 1, 1);
          if (ti >= 0) v.uv = uvs[ti];
          mesh->vertices.push_back(v);
        }
        corners.push_back(it->second);
      }
      // Polygons are cut into a fan around the first corner: a quad 0 1 2 3 becomes 0 2 1 and 0 3
      // 2.
      if (corners.size() < 3) return fail(lineNo, "face with fewer than 3 corners");
      // The mirror above flips the winding; swap back so fronts stay fronts.
      for (size_t i = 1; i + 1 < corners.size(); ++i)
        mesh->indices.insert(mesh->indices.end(), {corners[0], corners[i + 1], corners[i]});
    }
  }
  for (size_t i = 0; i < groupStarts.size(); ++i) {
    const uint32_t end = i + 1 < groupStarts.size() ? groupStarts[i + 1] : static_cast<uint32_t>(mesh->indices.size());
    // A usemtl with no faces after it spans no indices and is dropped here.
    if (end > groupStarts[i]) mesh->submeshes.push_back({groupStarts[i], end - groupStarts[i]});
  }
  // A single group covers every index, which an empty list already stands for.
  if (mesh->submeshes.size() <= 1) mesh->submeshes.clear();
  if (mesh->indices.empty()) return ObjResult{nullptr, "no faces"};
  // One corner without a normal has all normals recomputed, including those from the file. This
  // must wait until here, as it needs every triangle in its final winding.
  if (missingNormals) mesh->RecalculateNormals();
  // Sets the bounds, which nothing above has filled in.
  mesh->Changed();
  return ObjResult{mesh, {}};
}

MeshPtr LoadObj(const std::filesystem::path& path) {
  auto bytes = ReadFile(path);
  if (!bytes) {
    log::Warning("cannot read model " + path.string());
    return nullptr;
  }
  ObjResult r = ParseObj(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                         path.stem().string());
  if (!r.mesh) log::Warning("model " + path.string() + " " + r.error);
  return r.mesh;
}

}  // namespace platform::render
