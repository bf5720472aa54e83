/*
 * Bakes triangles into a Detour navigation mesh with Recast and answers nearest-point and path
 * queries on it. Bake runs its stages in order, each fed by earlier ones: solid heightfield,
 * compact heightfield, regions, contours, polygon mesh, detail mesh, then Detour's tile data. A
 * failing stage ends the bake with null and a reason in `error`. The queries first snap their
 * points to polygons inside a search box. They share one dtNavMeshQuery whose search nodes are
 * reused, so path searches on one mesh must not overlap.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <DetourNavMeshBuilder.h>

#include "platform/nav/recast_ptr.h"

namespace platform::nav {
namespace {

using namespace detail;

// Limits both the polygons of a corridor and the corners of the straightened path; FindPath keeps
// these buffers on the stack.
constexpr int kMaxPathPolys = 512;
// Nodes one search may use. When they run out, Detour gives the best path so far, which FindPath
// reports as partial unless it ends in the goal polygon.
constexpr int kQueryNodes = 4096;
// Bigger grids than this are a mistake in the scene (a stray far-away
// collider), not a city: refuse them instead of eating the memory.
constexpr int kMaxGridCells = 4096;
// Bake sets this on walkable polygons and the query filter requires it; a polygon whose flags stay
// 0 is invisible to both queries.
constexpr unsigned short kWalkFlag = 1;

// Keeps Recast's own error lines so a failed bake can say why.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) {}
  std::string lastError;

 protected:
  // Each error replaces the one before, so the last one Recast logged is what Fail appends.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(std::max(0, len)));
  }
};

// `error` may be null when the caller wants no reason. Recast's own line, if there is one, follows
// in brackets.
bool Fail(std::string* error, std::string text, const BakeContext& ctx) {
  if (error) {
    *error = std::move(text);
    if (!ctx.lastError.empty()) *error += " (" + ctx.lastError + ")";
  }
  return false;
}

}  // namespace

const char* PathStatusName(PathStatus status) {
  switch (status) {
    case PathStatus::Complete: return "complete";
    case PathStatus::Partial: return "partial";
    case PathStatus::Invalid: return "invalid";
  }
  // Reached only by a value outside the enum.
  return "invalid";
}

// Sums the straight pieces: corners (0,0,0), (3,0,4), (3,2,4) give 5 + 2 = 7. With fewer than two
// corners the length is 0.
float NavPath::Length() const {
  float d = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    const glm::vec3 e = corners[i] - corners[i - 1];
    d += std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
  }
  return d;
}

// Members are destroyed in reverse order, so the query, which points at the mesh, goes before it.
struct NavMesh::Impl {
  DetourMeshPtr mesh;
  DetourQueryPtr query;
  dtQueryFilter filter;
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

// These pointers are borrowed: the NavMesh keeps ownership, and they are null until Bake has
// filled them in.
dtNavMesh* NavMesh::Detour() const { return impl_->mesh.get(); }
dtNavMeshQuery* NavMesh::Query() const { return impl_->query.get(); }

std::shared_ptr<NavMesh> NavMesh::Bake(const NavGeometry& geometry, const BakeSettings& s, std::string* error) {
  BakeContext ctx;
  if (geometry.Empty()) {
    Fail(error, "no geometry to bake", ctx);
    return nullptr;
  }
  // Written as negated comparisons so that NaN is refused too; `cellSize <= 0` would let it
  // through to the divisions below.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0)) {
    Fail(error, "bad bake settings", ctx);
    return nullptr;
  }
  const int nverts = static_cast<int>(geometry.VertexCount());
  const int ntris = static_cast<int>(geometry.TriangleCount());
  const float* verts = geometry.vertices.data();
  const int* tris = geometry.triangles.data();

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // able than the real one. With cells of 0.25, height 1.9 becomes 8 rows, climb 0.4 becomes 1 row
  // and radius 0.6 becomes 3 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The setting is the side of a square in cells, while Recast wants an area: a size of 8 becomes
  // 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Six is the most vertices Detour accepts per polygon.
  cfg.maxVertsPerPoly = 6;
  // The setting counts cells; below 0.9 it becomes 0, which turns off Recast's extra height
  // samples.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Checked before the bounds are taken, since a NaN or infinity there would spoil the grid size
  // computed from them.
  for (float v : geometry.vertices)
    if (!std::isfinite(v)) {
      Fail(error, "geometry with a non-finite vertex", ctx);
      return nullptr;
    }
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Voxel rows start on a multiple of the cell height, so that surfaces at
  // such heights land on a row and the mesh lies on them, not above.
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch;
  // Room above the highest surface for the agents standing on it.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // With 0.25 cells the limit allows 1024 units along each side. Checked before the heightfield is
  // allocated, as its memory grows with width times height.
  if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
    Fail(error, "grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells is out of range",
         ctx);
    return nullptr;
  }

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    Fail(error, "heightfield", ctx);
    return nullptr;
  }
  // Area 0 means not walkable; the next call marks only the triangles within the slope limit.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
    Fail(error, "rasterize", ctx);
    return nullptr;
  }
  // The order matters: the first filter makes low obstacles such as kerbs walkable where they can
  // be climbed from walkable ground, then the other two take away ledges and spots without
  // headroom, including any just added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfieldPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    Fail(error, "compact heightfield", ctx);
    return nullptr;
  }
  // The compact field replaces the solid one, so its memory is freed before the later stages
  // allocate theirs.
  solid.reset();
  // Eroding by the agent's radius keeps its centre that far from walls and edges, so paths can
  // treat it as a point. Regions are grown from the distance field, which therefore has to be
  // built first.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    Fail(error, "regions", ctx);
    return nullptr;
  }
  ContourSetPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    Fail(error, "contours", ctx);
    return nullptr;
  }
  PolyMeshPtr poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
    Fail(error, "polygon mesh", ctx);
    return nullptr;
  }
  PolyMeshDetailPtr detailMesh(rcAllocPolyMeshDetail());
  if (!detailMesh ||
      !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detailMesh)) {
    Fail(error, "detail mesh", ctx);
    return nullptr;
  }
  // Only the detail mesh still needed the compact field; from here on the two polygon meshes carry
  // everything.
  chf.reset();
  contours.reset();
  if (poly->npolys <= 0) {
    Fail(error, "no walkable ground", ctx);
    return nullptr;
  }
  // Detour indexes a tile's vertices with 16 bits and would refuse this as well, but without
  // saying why.
  if (poly->nverts >= 0xffff) {
    Fail(error, "too many vertices for one tile", ctx);
    return nullptr;
  }
  for (int i = 0; i < poly->npolys; ++i)
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = kWalkFlag;
  // A voxel span ends a row above the surface it stands for (a flat floor
  // gives a span one row high): put the mesh back down on the floor.
  for (int i = 0; i < detailMesh->nverts; ++i) detailMesh->verts[i * 3 + 1] -= cfg.ch;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detailMesh->meshes;
  params.detailVerts = detailMesh->verts;
  params.detailVertsCount = detailMesh->nverts;
  params.detailTris = detailMesh->tris;
  params.detailTriCount = detailMesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  // Polygon vertices are stored in cells counted from bmin, so lowering bmin drops them by the
  // same one row as the detail vertices above, which are in world units.
  params.bmin[1] -= cfg.ch;
  params.bmax[1] -= cfg.ch;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // Lets box searches skip whole groups of polygons instead of testing each one.
  params.buildBvTree = true;
  unsigned char* rawData = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &rawData, &dataSize)) {
    Fail(error, "navigation mesh data", ctx);
    return nullptr;
  }
  // Owns the buffer until the mesh has accepted it, so an early return still frees it.
  TileDataPtr data(rawData);

  std::shared_ptr<NavMesh> out(new NavMesh());
  out->impl_->mesh.reset(dtAllocNavMesh());
  if (!out->impl_->mesh || dtStatusFailed(out->impl_->mesh->init(data.get(), dataSize, DT_TILE_FREE_DATA))) {
    Fail(error, "navigation mesh init", ctx);
    return nullptr;
  }
  data.release();  // the mesh frees it now
  out->impl_->query.reset(dtAllocNavMeshQuery());
  if (!out->impl_->query || dtStatusFailed(out->impl_->query->init(out->impl_->mesh.get(), kQueryNodes))) {
    Fail(error, "navigation query init", ctx);
    return nullptr;
  }
  out->impl_->filter.setIncludeFlags(kWalkFlag);
  out->impl_->filter.setExcludeFlags(0);
  out->settings_ = s;
  out->polygons_ = poly->npolys;
  return out;
}

// `extents` are half sizes: 2 in y searches from 2 below `p` to 2 above it. Finding nothing in the
// box still counts as success for Detour, with a zero ref, so the ref is tested as well.
std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& p, const glm::vec3& extents) const {
  dtPolyRef ref = 0;
  float nearest[3];
  const float pos[3] = {p.x, p.y, p.z};
  const float ext[3] = {extents.x, extents.y, extents.z};
  if (dtStatusFailed(impl_->query->findNearestPoly(pos, ext, &impl_->filter, &ref, nearest)) || !ref)
    return std::nullopt;
  return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

// Finds a corridor of polygons between the snapped ends, then pulls it straight into corners. Each
// early return hands back a path without corners.
NavPath NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, const glm::vec3& extents) const {
  NavPath out;
  dtNavMeshQuery& q = *impl_->query;
  const float ext[3] = {extents.x, extents.y, extents.z};
  const float sp[3] = {start.x, start.y, start.z};
  const float ep[3] = {end.x, end.y, end.z};
  dtPolyRef startRef = 0, endRef = 0;
  float s[3], e[3];
  if (dtStatusFailed(q.findNearestPoly(sp, ext, &impl_->filter, &startRef, s)) || !startRef) return out;
  if (dtStatusFailed(q.findNearestPoly(ep, ext, &impl_->filter, &endRef, e)) || !endRef) return out;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, s, e, &impl_->filter, polys, &npolys, kMaxPathPolys)) || npolys <= 0)
    return out;
  // When the goal cannot be reached, Detour's corridor ends at the polygon it found closest to it,
  // so the last polygon tells a complete path from a partial one.
  const bool reached = polys[npolys - 1] == endRef;
  float target[3] = {e[0], e[1], e[2]};
  // A partial path ends at the point of its last polygon nearest the requested end, because the
  // snapped end lies outside the corridor.
  if (!reached && dtStatusFailed(q.closestPointOnPoly(polys[npolys - 1], ep, target, nullptr))) return out;
  float straight[kMaxPathPolys * 3];
  int ncorners = 0;
  if (dtStatusFailed(q.findStraightPath(s, target, polys, npolys, straight, nullptr, nullptr, &ncorners, kMaxPathPolys)))
    return out;
  out.corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) out.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  out.status = reached ? PathStatus::Complete : PathStatus::Partial;
  return out;
}

}  // namespace platform::nav
