#pragma once
// Engine-internal: the enabled 2D colliders of each scene, in the order
// they were enabled. Menus hold few, so the queries walk the whole list.
#include <vector>

namespace platform {
class Collider2D;
class Scene;
}  // namespace platform

namespace platform::physics2d::detail {

const std::vector<Collider2D*>* CollidersOf(const Scene& scene);
void Register(Scene& scene, Collider2D& c);
void Unregister(Scene& scene, Collider2D& c);

}  // namespace platform::physics2d::detail
