#pragma once
// Built-in shapes, centred on the origin, one unit across unless noted:
// cube 1 x 1 x 1; sphere of diameter 1; cylinder and capsule of radius 0.5
// and height 2 along y; cone of radius 0.5 and height 1 along y, apex up;
// plane 10 x 10 on the ground facing up; quad 1 x 1 facing -z (towards a
// camera that looks along +z).
#include "platform/render/mesh.h"

namespace platform::render {

MeshPtr MakeBox(const glm::vec3& size = {1, 1, 1});
MeshPtr MakePlane(float size = 10, int subdivisions = 10);
MeshPtr MakeQuad(float size = 1);
MeshPtr MakeCylinder(int segments = 16);
MeshPtr MakeCone(int segments = 16);
MeshPtr MakeSphere(int segments = 16, int rings = 10);
MeshPtr MakeCapsule(int segments = 16, int rings = 4);

}  // namespace platform::render
