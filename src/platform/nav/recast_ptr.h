#pragma once
// Owning pointers for every Recast and Detour object the navigation layer
// makes, so a failed bake at any step frees what it built so far. Engine
// side only: nothing outside src/platform/nav/ includes this.
#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace platform::nav::detail {

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree>;
using CompactHeightfieldPtr = std::unique_ptr<rcCompactHeightfield, RecastFree>;
using ContourSetPtr = std::unique_ptr<rcContourSet, RecastFree>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree>;
using DetourMeshPtr = std::unique_ptr<dtNavMesh, RecastFree>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, RecastFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, RecastFree>;

// The tile data dtCreateNavMeshData hands out, until a dtNavMesh takes it
// over (then release() it: the mesh frees it with DT_TILE_FREE_DATA).
struct TileDataFree {
  void operator()(unsigned char* p) const { dtFree(p); }
};
using TileDataPtr = std::unique_ptr<unsigned char, TileDataFree>;

}  // namespace platform::nav::detail
