// Ray casts and sphere overlaps against the world as it stands now.
#include <algorithm>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/object.h"

namespace platform::physics {
namespace {

// A sphere counts as overlapping up to this far from a surface.
constexpr float kOverlapSlop = 1e-4f;
// A radius of 0 is accepted and raised to this, so the sphere handed to Bullet has some size.
constexpr float kMinQueryRadius = 1e-4f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Cheap filter on broadphase data, run before any exact test. The proxy's filter group is read as
// layer bits, so an object passes when it shares a bit with layerMask. Each hit's own collider is
// still checked by AcceptForQuery.
bool PassesProxy(const btBroadphaseProxy* proxy, uint32_t layerMask, QueryTriggers triggers) {
  if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask)) return false;
  if (triggers == QueryTriggers::Ignore) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The tag is tested first because the user pointer is cast to ColliderProxy only under it.
    // Objects with another tag pass here, and their triggers are left to AcceptForQuery.
    if (o->getUserIndex() == kTagCollider && static_cast<const ColliderProxy*>(o->getUserPointer())->trigger)
      return false;
  }
  return true;
}

// Works in two modes. With `hits` null it keeps the closest hit in `best`, `normal` and
// m_closestHitFraction; with a list it gathers one entry per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const WorldImpl& w, uint32_t mask, QueryTriggers t, std::vector<RaycastHit>* all)
      : world(w), layerMask(mask), triggers(t), hits(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return PassesProxy(proxy, layerMask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 means the hit
    // came without shape info.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = world.Resolve(r.m_collisionObject, child);
    // A rejected hit returns the fraction unchanged, so a filtered collider does not shorten the
    // ray or hide what lies behind it.
    if (!c || !world.AcceptForQuery(*c, layerMask, triggers)) return m_closestHitFraction;
    // Bullet may report the normal in the object's space; only the rotation is applied, since a
    // normal has no position.
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // In this mode m_closestHitFraction stays at its starting 1, so a near hit never cuts off
    // farther ones.
    if (hits) {
      // One hit per collider, the nearest; the fraction waits in `distance`.
      auto it = std::find_if(hits->begin(), hits->end(), [&](const RaycastHit& h) { return h.collider == &c->collider; });
      // Hits on one collider at fractions 0.6, 0.4 and 0.5 leave 0.4: the second overwrites the
      // entry and the third returns early.
      if (it == hits->end()) it = hits->insert(hits->end(), RaycastHit{});
      else if (it->distance <= r.m_hitFraction) return m_closestHitFraction;
      it->collider = &c->collider;
      it->distance = r.m_hitFraction;
      it->normal = ToGlm(n);
      return m_closestHitFraction;
    }
    // The strict test keeps the first of two equal hits. Lowering the fraction makes farther hits
    // fail here from now on.
    if (r.m_hitFraction < m_closestHitFraction) {
      best = c;
      normal = n;
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }

  const WorldImpl& world;
  uint32_t layerMask;
  QueryTriggers triggers;
  std::vector<RaycastHit>* hits;
  ColliderProxy* best = nullptr;
  btVector3 normal{0, 1, 0};
};

// Gathers the colliders that touch the query sphere, from Bullet's contact points or from direct
// calls to Take. Both ways share the filter and the stamp, so a collider is listed once however
// many contacts it has.
struct SphereCollector : btCollisionWorld::ContactResultCallback {
  SphereCollector(const WorldImpl& w, const btCollisionObject* q, uint32_t mask, QueryTriggers t, uint32_t s,
                  std::vector<Collider*>* o)
      : world(w), query(q), layerMask(mask), triggers(t), stamp(s), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return PassesProxy(proxy, layerMask, triggers); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // The distance is negative when the shapes penetrate and positive across a gap, so only gaps
    // wider than the slop are dropped.
    if (cp.getDistance() > kOverlapSlop) return 0;
    // The query sphere can be on either side of the pair, so the other side's wrapper and index
    // must be picked together.
    const bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
    Take(other->getCollisionShape(), other->getCollisionObject(), firstIsQuery ? i1 : i0);
    return 0;
  }

  void Take(const btCollisionShape* shape, const btCollisionObject* object, int index) {
    // A body's child comes with its own shape, which knows its collider.
    auto* c = static_cast<ColliderProxy*>(shape->getUserPointer());
    if (!c) c = world.Resolve(object, index);
    // Colliders remember the stamp of the last query that accepted them. A new stamp for each
    // query makes old marks stale without a pass to clear them.
    if (!c || c->queryStamp == stamp || !world.AcceptForQuery(*c, layerMask, triggers)) return;
    c->queryStamp = stamp;
    found = true;
    if (out) out->push_back(&c->collider);
  }

  const WorldImpl& world;
  const btCollisionObject* query;
  uint32_t layerMask;
  QueryTriggers triggers;
  uint32_t stamp;
  std::vector<Collider*>* out;
  bool found = false;
};

// Turns a collected hit, whose `distance` is still a fraction of the ray, into its final form.
// Fraction 0.25 of a 40 unit ray becomes 10 units. It scales in place, so it must run exactly once
// per hit.
RaycastHit Finish(RaycastHit h, const glm::vec3& origin, const glm::vec3& dir, float length) {
  h.distance *= length;
  h.point = origin + dir * h.distance;
  const float n2 = glm::dot(h.normal, h.normal);
  // A zero normal cannot be normalized; the hit then faces straight back along the ray.
  h.normal = n2 > 0 ? h.normal / std::sqrt(n2) : -dir;
  h.object = &h.collider->GetObject();
  h.rigidbody = h.collider->AttachedRigidbody();
  return h;
}

}  // namespace

void WorldImpl::CastAlongNearby(const btVector3& from, const btVector3& to,
                                btCollisionWorld::RayResultCallback& cb) const {
  // What Bullet's rayTest does, over the objects SyncAround already found
  // in broadphase order: each one the ray's line crosses the bounds of is
  // tried, and a hit at the very start ends the search.
  const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
  // Padding the bounds keeps a ray that grazes a face from being lost to rounding before the exact
  // test.
  const btVector3 slop(1e-3f, 1e-3f, 1e-3f);
  for (btCollisionObject* o : Nearby()) {
    if (cb.m_closestHitFraction == btScalar(0)) break;
    btBroadphaseProxy* h = o->getBroadphaseHandle();
    if (!h || !cb.needsCollision(h)) continue;
    // Upper limit for the box test, reset for each object to the whole ray. Boxes behind the
    // closest hit so far are therefore not skipped here; the collector turns their hits down.
    btScalar param = 1;
    btVector3 normal;
    if (!btRayAabb(from, to, h->m_aabbMin - slop, h->m_aabbMax + slop, param, normal)) continue;
    btCollisionWorld::rayTestSingle(a, b, o, o->getCollisionShape(), o->getWorldTransform(), cb);
  }
}

float WorldImpl::RayLength(const glm::vec3& origin, float maxDistance) const {
  // An endless ray ends where the world does, so Bullet's fractions keep
  // their precision.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  const glm::vec3 l = ToGlm(lo), h = ToGlm(hi);
  // On each axis, the distance to the farther side of the world's bounds, which together give the
  // farthest corner. From the origin, bounds of (-3, -4, 0) to (1, 2, 0) give (3, 4, 0), so a
  // reach of 5 + 1 = 6.
  const glm::vec3 far = glm::max(glm::abs(l - origin), glm::abs(h - origin));
  const float reach = std::sqrt(glm::dot(far, far)) + 1.0f;
  return std::min(maxDistance, reach);
}

std::optional<RaycastHit> WorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             uint32_t layerMask, QueryTriggers triggers) {
  const float len2 = glm::dot(direction, direction);
  // The negated comparisons also refuse NaN. An infinite maxDistance is allowed, because RayLength
  // cuts it to the world's reach.
  if (!Finite(origin) || !std::isfinite(len2) || !(len2 > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
  const glm::vec3 dir = direction / std::sqrt(len2);
  SyncQueued();  // new colliders widen the world, and so an endless ray
  SyncAround(origin, origin + dir * RayLength(origin, maxDistance));
  // Measured again after the sync, so the cast uses the bounds as they stand now. This same length
  // must go to Finish, since the hit fraction is relative to it.
  const float length = RayLength(origin, maxDistance);
  RayCollector cb(*this, layerMask, triggers, nullptr);
  CastAlongNearby(ToBt(origin), ToBt(origin + dir * length), cb);
  if (!cb.best) return std::nullopt;
  RaycastHit h;
  h.collider = &cb.best->collider;
  h.distance = cb.m_closestHitFraction;
  h.normal = ToGlm(cb.normal);
  return Finish(h, origin, dir, length);
}

void WorldImpl::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers, std::vector<RaycastHit>& out) {
  // Cleared before the checks, so bad input gives an empty list and not the last call's hits.
  out.clear();
  const float len2 = glm::dot(direction, direction);
  if (!Finite(origin) || !std::isfinite(len2) || !(len2 > 1e-12f) || !(maxDistance > 0)) return;
  const glm::vec3 dir = direction / std::sqrt(len2);
  SyncQueued();  // new colliders widen the world, and so an endless ray
  SyncAround(origin, origin + dir * RayLength(origin, maxDistance));
  const float length = RayLength(origin, maxDistance);
  RayCollector cb(*this, layerMask, triggers, &out);
  CastAlongNearby(ToBt(origin), ToBt(origin + dir * length), cb);
  for (RaycastHit& h : out) h = Finish(h, origin, dir, length);
  // Hits arrive in broadphase order, so they need sorting; those at equal distance end up in no
  // set order.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

// `out` and `any` may each be null, and both are reset before the input is checked. A negative or
// NaN radius finds nothing.
void WorldImpl::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers,
                              std::vector<Collider*>* out, bool* any) {
  if (out) out->clear();
  if (any) *any = false;
  if (!Finite(center) || !std::isfinite(radius) || !(radius >= 0)) return;
  // Includes the slop, so the synced region covers everything that could still count as touching.
  const glm::vec3 reach(std::max(radius, kMinQueryRadius) + kOverlapSlop);
  SyncAround(center - reach, center + reach);
  // Every call rewrites the same query sphere and object, so two overlap queries must not run at
  // once.
  querySphere_->setUnscaledRadius(std::max(radius, kMinQueryRadius));
  queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereCollector cb(*this, queryObject_.get(), layerMask, triggers, ++queryStamp_, out);
  // What Bullet's contactTest does, over the objects SyncAround already
  // found in broadphase order, with sphere against sphere worked out here
  // (the detection spheres of the interactables, the scanner's case).
  const btVector3 at = queryObject_->getWorldTransform().getOrigin();
  const btScalar r = querySphere_->getRadius();
  for (btCollisionObject* o : Nearby()) {
    if (!o->getBroadphaseHandle() || !cb.needsCollision(o->getBroadphaseHandle())) continue;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      // As btSphereSphereCollisionAlgorithm: touching counts.
      const btScalar len = (at - o->getWorldTransform().getOrigin()).length();
      // Radii 1 and 0.5 overlap with centres 1.5 apart but not 1.6; the slop is not added here.
      // The index is -1 because a plain sphere has no children.
      if (!(len > r + static_cast<const btSphereShape*>(shape)->getRadius())) cb.Take(shape, o, -1);
    } else {
      world_->contactPairTest(queryObject_.get(), o, cb);
    }
  }
  if (any) *any = cb.found;
}

}  // namespace platform::physics
