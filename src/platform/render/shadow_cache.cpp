/*
 * Splits each frame's shadow casters into those at rest, which a kept depth map may hold, and
 * those drawn again. Sort compares every caster's pose with the one remembered in seen_, then the
 * list of resting poses with the list the kept map was drawn from. A difference there sets redraw
 * and makes the new list the kept one, so the caller must then really draw the map or call Forget.
 */
#include "platform/render/shadow_cache.h"

#include "platform/render/drawable.h"
#include "platform/render/mesh.h"
#include "platform/scene/transform.h"

namespace platform::render {

ShadowCache::Pose ShadowCache::PoseOf(const DrawItem& item) {
  const auto* d = static_cast<const Drawable*>(item.source);
  Pose p;
  p.mesh = item.mesh;
  p.meshVersion = item.mesh ? item.mesh->Version() : 0;
  p.submesh = item.submesh;
  p.model = d->GetTransform().LocalToWorld();
  p.mask = d->maskVolume.Get();
  if (p.mask) p.maskToWorld = p.mask->LocalToWorld();
  p.maskKeepsInside = d->maskKeepsInside;
  return p;
}

void ShadowCache::Sort(const ShadowPlan& shadow, Split& out) {
  ++frame_;
  out.resting.clear();
  out.moving.clear();
  poses_.clear();
  for (const DrawItem& item : shadow.casters) {
    const Pose pose = PoseOf(item);
    Seen& seen = seen_[Key{item.source, item.submesh}];
    // frame_ is at least 1 here, so last == 0 marks an entry just created. A pose taken in frame
    // 10 counts as resting from frame 40.
    if (seen.last == 0 || !(seen.pose == pose)) {
      seen.pose = pose;
      seen.since = frame_;
    }
    seen.last = frame_;
    if (frame_ - seen.since >= kFramesAtRest) {
      out.resting.push_back(item);
      poses_.push_back(pose);
    } else {
      out.moving.push_back(item);
    }
  }
  // The lists are compared in order, so the same casters in another order also cause a redraw.
  out.redraw = !keptValid_ || keptViewProjection_ != shadow.viewProjection || poses_ != kept_;
  if (out.redraw) {
    kept_.swap(poses_);
    keptViewProjection_ = shadow.viewProjection;
    keptValid_ = true;
  }
  // Renderers long out of the box (or gone) are dropped; one that comes back starts as moving.
  if (frame_ % 600 == 0) std::erase_if(seen_, [&](const auto& entry) { return entry.second.last + 600 < frame_; });
}

}  // namespace platform::render
