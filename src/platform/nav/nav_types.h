#pragma once
// Plain records shared by the navigation mesh, its agents and its callers.
#include <vector>

#include <glm/vec3.hpp>

namespace platform::nav {

// How far a path gets: all the way, to the nearest reachable spot, or
// nowhere (no mesh, start or end off the mesh).
enum class PathStatus { Complete = 0, Partial = 1, Invalid = 2 };

const char* PathStatusName(PathStatus status);

// What the mesh is baked for, in world units and degrees.
struct BakeSettings {
  float cellSize = 0.3f;     // horizontal voxel size
  // Vertical voxel size; a power of two keeps floors at round heights
  // exactly where they are instead of one voxel up.
  float cellHeight = 0.125f;
  float agentHeight = 2.0f;  // lower ceilings are not walkable
  float agentRadius = 0.4f;  // walls are kept this far away
  float agentMaxClimb = 0.5f;
  float agentMaxSlope = 45.0f;
  float regionMinSize = 8;    // cells across; smaller islands are dropped
  float regionMergeSize = 20;
  float edgeMaxLength = 12;  // world units
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6;  // in cells
  float detailSampleMaxError = 1;  // in cell heights
};

struct NavPath {
  PathStatus status = PathStatus::Invalid;
  std::vector<glm::vec3> corners;  // from the start to the end reached
  float Length() const;
};

}  // namespace platform::nav
