/*
 * Keeps a Bullet world in step with the scene's colliders and bodies. A collider becomes a child
 * of its body's compound shape, or a standalone collision object when it is a trigger or has no
 * body. Registering only links and queues it; a later sync compares the component with the values
 * kept in its proxy and rebuilds, moves or refilters what differs. Colliders are synced before
 * bodies, because attaching or detaching a child marks the compound dirty and SyncBody then
 * rebuilds it. Tags and user pointers on the Bullet objects lead back to the proxies for filtering
 * and queries.
 */
#include "platform/physics/world_impl.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/common.hpp>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/scene/object.h"

namespace platform::physics {
namespace {

// Every mask bit is set because ShouldPair, not Bullet's group and mask test, settles which pairs
// form.
constexpr int kAllGroups = -1;
// A big world's static colliders are looked at this many steps apart (a
// small one's every step).
constexpr size_t kSyncSlices = 16;
constexpr size_t kSmallWorld = 128;
// A body of no mass would turn static in Bullet.
constexpr float kMinMass = 1e-7f;
constexpr int kManifoldPool = 256;    // contacts between pairs of touching objects
constexpr int kAlgorithmPool = 1024;  // the pairs whose boxes overlap

// A layer outside 0 to 31 gives no bit, since shifting that far is undefined; such a collider
// matches no query mask.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
int Group(uint32_t bits) { return static_cast<int>(bits); }

// Bullet damps by (1 - d)^dt; we want v / (1 + drag * dt) per step.
float DampingFor(float drag, float dt) {
  // Written as negated tests so that NaN also ends up with no damping.
  if (!(drag > 0) || !(dt > 0)) return 0;
  // With drag 1 and dt 0.02 a step should keep 1 / 1.02 = 0.980. Raised to the power 50 that is
  // 0.372, so d is 0.628, and Bullet's 0.372^0.02 gives 0.980 again.
  const float keep = std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
  return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

// Volume of the bounding box, not of the shape: a sphere of radius 1 counts as 8. It only serves
// as a weight for the centre of mass, and the floor keeps a sum of weights above zero.
float Volume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 e = hi - lo;
  return std::max(e.x() * e.y() * e.z(), 1e-9f);
}

// Bullet walks every object it holds, static ones too, to bring bounds up
// to date and to save kinematic poses. Only bodies and the triggers riding
// on them can be awake: walk those, in Bullet's own order.
class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  LeanDynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c,
                    std::function<void(std::vector<btCollisionObject*>&)> moving)
      : btDiscreteDynamicsWorld(d, b, s, c), moving_(std::move(moving)) {}

  void updateAabbs() override {
    if (m_forceUpdateAllAabbs) {
      btDiscreteDynamicsWorld::updateAabbs();
      return;
    }
    Moving();
    for (btCollisionObject* o : scratch_)
      if (o->isActive()) updateSingleAabb(o);
  }

 protected:
  void saveKinematicState(btScalar timeStep) override {
    Moving();
    for (btCollisionObject* o : scratch_)
      if (btRigidBody* body = btRigidBody::upcast(o); body && body->getActivationState() != ISLAND_SLEEPING)
        if (body->isKinematicObject()) body->saveKinematicState(timeStep);
  }

 private:
  // Refills scratch_ through the callback, which must list only objects now in the world: one that
  // was taken out has no valid array index to sort by.
  void Moving() {
    scratch_.clear();
    moving_(scratch_);
    std::sort(scratch_.begin(), scratch_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
  }
  std::function<void(std::vector<btCollisionObject*>&)> moving_;
  std::vector<btCollisionObject*> scratch_;
};

}  // namespace

// Starts as a dynamic body with an empty shape and no motion state, so poses are read from and
// written to the body directly. RebuildCompound swaps in the compound once there is a child to put
// in it.
BodyProxy::BodyProxy(Rigidbody& r) : rb(r) {
  empty = std::make_unique<btEmptyShape>();
  compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, empty.get(), btVector3(1, 1, 1));
  body = std::make_unique<btRigidBody>(info);
  body->setUserIndex(kTagBody);
  body->setUserPointer(this);
  mass = -1;  // forces the first apply
  layer = -1;
  drag = angularDrag = -1;
}

bool WorldImpl::FilterCallback::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  return impl->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                          static_cast<const btCollisionObject*>(p1->m_clientObject));
}

WorldImpl::WorldImpl() {
  // Bullet fills its pools whole when made (4,096 of each by default: 4 MiB
  // written at start-up). Even the densest level holds a handful of
  // contact manifolds at once; past the pools Bullet takes from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPool;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<LeanDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get(),
                                               [this](std::vector<btCollisionObject*>& out) {
                                                 // Static colliders are left out on purpose; code
                                                 // that moves one must update its bounds itself, as
                                                 // SyncCollider does.
                                                 for (BodyProxy* b : bodies_)
                                                   if (b->inWorld) out.push_back(b->body.get());
                                                 for (ColliderProxy* c : Riders())
                                                   if (c->objectInWorld) out.push_back(c->object.get());
                                               });
  world_->setGravity(ToBt(gravity));
  // Static colliders sleep; whatever moves them refreshes their bounds.
  world_->setForceUpdateAllAabbs(false);
  filter_.impl = this;
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // One row of 32 bits per layer, all set: every layer meets every other until SetLayerCollision
  // clears a bit.
  layerRows_.fill(0xFFFFFFFFu);
  querySphere_ = std::make_unique<btSphereShape>(1);
  queryObject_ = std::make_unique<btCollisionObject>();
  queryObject_->setCollisionShape(querySphere_.get());
}

WorldImpl::~WorldImpl() {
  // Components may outlive the world: leave them detached and harmless.
  for (ColliderProxy* c : colliders_) {
    // Detaching reads c->body to find the compound, so the links are cleared only afterwards.
    DetachCollider(*c);
    c->collider.GetTransform().Unwatch(*c);
    c->world = nullptr;
    c->body = nullptr;
    c->queued = false;
  }
  for (BodyProxy* b : bodies_) {
    // The compound is emptied below because its child shapes belong to the collider proxies, and
    // it holds only bare pointers to them.
    RemoveBodyFromBullet(*b);
    while (b->compound->getNumChildShapes() > 0) b->compound->removeChildShapeByIndex(0);
    b->body->setCollisionShape(b->empty.get());
    b->world = nullptr;
  }
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

// Bodies take the new value at their next ApplyBodySettings: the stored flag is set to the
// opposite of useGravity, so the comparison there is sure to differ.
void WorldImpl::SetGravity(const glm::vec3& g) {
  gravity = g;
  world_->setGravity(ToBt(g));
  // Bullet passes it on to awake bodies only: every body takes it again.
  for (BodyProxy* b : bodies_) b->gravity = !b->rb.useGravity;
}

bool WorldImpl::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (layerRows_[a] >> b) & 1u;
}

void WorldImpl::SetLayerCollision(int a, int b, bool collide) {
  // Both rows are written below to keep the table symmetric: turning off layers 3 and 5 clears bit
  // 5 of row 3 and bit 3 of row 5. A call that changes nothing leaves early and spares the
  // refiltering.
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || LayersCollide(a, b) == collide) return;
  if (collide) {
    layerRows_[a] |= 1u << b;
    layerRows_[b] |= 1u << a;
  } else {
    layerRows_[a] &= ~(1u << b);
    layerRows_[b] &= ~(1u << a);
  }
  // Pairs are filtered when they form: let every pair form again.
  for (ColliderProxy* c : colliders_)
    if (c->objectInWorld) RefreshProxy(*c->object);
  for (BodyProxy* b2 : bodies_)
    if (b2->inWorld) RefreshProxy(*b2->body);
}

// The one rule for which objects Bullet may pair. Triggers riding on a body carry that body here,
// so they do not meet its own colliders. An object with neither tag keeps layer -1, which
// LayersCollide refuses.
bool WorldImpl::ShouldPair(const btCollisionObject* oa, const btCollisionObject* ob) const {
  struct Info {
    int layer = -1;
    const BodyProxy* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
  };
  auto info = [](const btCollisionObject* o) {
    Info i;
    if (o->getUserIndex() == kTagCollider) {
      auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
      i = {c->layer, c->body, c->trigger, false};
    } else if (o->getUserIndex() == kTagBody) {
      auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
      i = {b->layer, b, false, !b->kinematic};
    }
    return i;
  };
  const Info a = info(oa), b = info(ob);
  if (a.body == b.body) return false;  // both static, or the same body
  if (!LayersCollide(a.layer, b.layer)) return false;
  // Kinematic bodies get no push from contacts, so two of them, or one and a static collider, pair
  // only when a trigger is involved.
  return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

// Maps what Bullet hit back to a collider. For a body the child index selects the part of the
// compound, relying on the user pointer SyncCollider puts on each shape; a body without children
// gives null.
ColliderProxy* WorldImpl::Resolve(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kTagCollider) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() != kTagBody) return nullptr;
  auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
  const int n = b->compound->getNumChildShapes();
  if (o->getCollisionShape() != b->compound.get() || n == 0) return nullptr;
  // An index that names no child falls back to the first one.
  if (childIndex < 0 || childIndex >= n) childIndex = 0;
  return static_cast<ColliderProxy*>(b->compound->getChildShape(childIndex)->getUserPointer());
}

bool WorldImpl::AcceptForQuery(const ColliderProxy& c, uint32_t layerMask, QueryTriggers triggers) const {
  if (!(LayerBit(c.layer) & layerMask)) return false;
  return !(c.trigger && triggers == QueryTriggers::Ignore);
}

void WorldImpl::RefreshProxy(btCollisionObject& o) {
  if (btBroadphaseProxy* h = o.getBroadphaseHandle()) {
    // Done before the proxy is replaced, while the old bounds are still there to search with.
    WakeAround(o);
    if (o.getUserIndex() == kTagCollider) {
      h->m_collisionFilterGroup = Group(LayerBit(static_cast<ColliderProxy*>(o.getUserPointer())->layer));
    } else if (o.getUserIndex() == kTagBody) {
      auto* b = static_cast<BodyProxy*>(o.getUserPointer());
      h->m_collisionFilterGroup = Group(LayerBit(b->layer) | b->childLayers);
    }
    // Bullet destroys the proxy and makes a new one with the group and mask of the old, so the
    // group had to be written first, and h must not be used after this. Its pairs go with the old
    // proxy and are filtered afresh.
    world_->refreshBroadphaseProxy(&o);
  }
}

// Wakes the dynamic bodies whose bounds come within 0.05 of this object's. It searches with the
// bounds stored in the broadphase, which may lag behind the pose, so a caller that moves an object
// calls it before the move and again once the bounds are updated.
void WorldImpl::WakeAround(const btCollisionObject& o) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (btRigidBody* b = btRigidBody::upcast(obj); b && !b->isStaticOrKinematicObject()) b->activate(true);
      return true;
    }
  } waker;
  btVector3 lo, hi;
  if (const btBroadphaseProxy* h = o.getBroadphaseHandle()) {
    lo = h->m_aabbMin;
    hi = h->m_aabbMax;
  } else {
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  }
  const btVector3 slop(0.05f, 0.05f, 0.05f);
  broadphase_->aabbTest(lo - slop, hi + slop, waker);
}

// Registration ------------------------------------------------------------

BodyProxy* WorldImpl::FindBody(Collider& c, const BodyProxy* exclude) const {
  // Walks from the collider's own object towards the root, so the nearest body wins. A Rigidbody
  // that is not registered in this world is passed over and the search goes on above it.
  for (Transform* t = &c.GetTransform(); t; t = t->Parent())
    for (auto& comp : t->GetObject().Components())
      if (auto* r = dynamic_cast<Rigidbody*>(comp.get()))
        if (BodyProxy* b = r->Proxy(); b && b != exclude && b->world == this) return b;
  return nullptr;
}

// Only notes the change: however often a transform moves between two syncs, the collider is queued
// once and synced once.
void ColliderProxy::TransformChanged() {
  if (world && !queued) world->Queue(*this);
}

void WorldImpl::Queue(ColliderProxy& c) {
  if (c.queued) return;
  c.queued = true;
  queued_.push_back(&c);
}

// Cached list of the colliders that have a body. Code that changes a collider's body must set
// ridersDirty_, or the list goes stale. The list is rebuilt only by a call here, so syncing
// colliders while walking it is fine even when that marks it dirty.
const std::vector<ColliderProxy*>& WorldImpl::Riders() {
  if (ridersDirty_) {
    riders_.clear();
    for (ColliderProxy* c : colliders_)
      if (c->body) riders_.push_back(c);
    ridersDirty_ = false;
  }
  return riders_;
}

void WorldImpl::AddCollider(ColliderProxy& c) {
  if (c.world) return;
  c.world = this;
  c.id = nextId_++;
  // Mode None makes the first SyncCollider build and attach the collider; nothing enters Bullet
  // here.
  c.mode = ColliderProxy::Mode::None;
  c.version = ~0ull;
  c.parent = c.collider.GetTransform().Parent();
  c.body = FindBody(c.collider, nullptr);
  colliders_.push_back(&c);
  c.collider.GetTransform().Watch(c);
  Queue(c);
  if (c.body) ridersDirty_ = true;
}

void WorldImpl::RemoveCollider(ColliderProxy& c, bool sendExits) {
  if (c.world != this) return;
  // Taken before the links are cut, because the exit calls still need the body the collider moved
  // with.
  Handle<Rigidbody> body(c.body ? &c.body->rb : nullptr);
  DetachCollider(c);
  std::erase(colliders_, &c);
  c.collider.GetTransform().Unwatch(c);
  if (c.queued) std::erase(queued_, &c);
  c.queued = false;
  if (c.body) ridersDirty_ = true;
  c.world = nullptr;
  c.body = nullptr;
  std::vector<Pair> gone;
  // The pairs leave previous_ here, so the exits sent below are the only ones for them.
  std::erase_if(previous_, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    gone.push_back(p);
    return true;
  });
  // Comes last, when the collider is out of every list, so that callbacks find the world
  // consistent.
  if (sendExits && !gone.empty()) SendExitsOnRemoval(c, std::move(body), std::move(gone));
}

void WorldImpl::AddBody(BodyProxy& b) {
  if (b.world) return;
  // Must be set before the loop below: FindBody only returns bodies that belong to this world.
  b.world = this;
  b.id = nextId_++;
  b.compoundDirty = true;
  b.version = ~0ull;
  bodies_.push_back(&b);
  // Colliders already in the world that now move with this body.
  for (ColliderProxy* c : colliders_)
    if (c->body != &b && FindBody(c->collider, nullptr) == &b) {
      // Takes the shape out of the compound of the body it had, so it must run before c->body
      // changes.
      DetachCollider(*c);
      c->body = &b;
      Queue(*c);
      ridersDirty_ = true;
    }
}

void WorldImpl::RemoveBody(BodyProxy& b) {
  if (b.world != this) return;
  RemoveBodyFromBullet(b);
  std::erase(bodies_, &b);
  b.world = nullptr;
  for (ColliderProxy* c : colliders_)
    if (c->body == &b) {
      DetachCollider(*c);
      // The collider passes to the next body further up, or becomes static when there is none.
      c->body = FindBody(c->collider, &b);
      Queue(*c);
      ridersDirty_ = true;
    }
  b.compoundDirty = true;
}

// Sync --------------------------------------------------------------------

void WorldImpl::Sync() {
  for (ColliderProxy* c : colliders_) {
    c->queued = false;
    SyncCollider(*c);
  }
  queued_.clear();
  RebalanceIfGrown();
  for (BodyProxy* b : bodies_) SyncBody(*b);
}

void WorldImpl::SyncQueued() {
  // Syncing can queue a collider again (a detach on the way): take a copy.
  std::vector<ColliderProxy*> work;
  work.swap(queued_);
  for (ColliderProxy* c : work) c->queued = false;
  for (ColliderProxy* c : work)
    if (c->world == this) SyncCollider(*c);
  if (queued_.empty()) {
    work.clear();
    queued_.swap(work);  // keep the storage
  }
  RebalanceIfGrown();
}

void WorldImpl::RebalanceIfGrown() {
  // Static colliders go into Bullet's tree one by one as a level is built,
  // which leaves it lopsided; every ray and overlap then visits far more
  // of it than it needs to. Rebuild it once many have come in.
  if (addedSinceRebalance_ < 64 || addedSinceRebalance_ * 4 < colliders_.size()) return;
  // Waits for at least 64 additions that also make up a quarter of all colliders: 64 are enough
  // with 100 colliders, while 1000 need 250.
  broadphase_->optimize();
  addedSinceRebalance_ = 0;
}

// Replaces nearby_ with the objects whose stored bounds overlap the box. Gathering first lets the
// caller change the broadphase afterwards.
void WorldImpl::CollectAround(const btVector3& lo, const btVector3& hi) {
  struct Collect : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } collect;
  nearby_.clear();
  collect.out = &nearby_;
  broadphase_->aabbTest(lo, hi, collect);
}

bool WorldImpl::SyncNearbyStatics() {
  // Syncing changes the broadphase: not while it is being walked.
  bool changed = false;
  // Colliders with a body are skipped, as callers have synced the riders already. In the
  // assignment the call stands left of the ||, so each static is synced even after an earlier one
  // reported a change.
  for (btCollisionObject* o : nearby_)
    if (o->getUserIndex() == kTagCollider)
      if (auto* c = static_cast<ColliderProxy*>(o->getUserPointer()); c->world == this && !c->body)
        changed = SyncCollider(*c) || changed;
  return changed;
}

// Brings up to date what a query in this box could meet, without a pass over every static
// collider. The two corners may come in any order.
void WorldImpl::SyncAround(const glm::vec3& lo, const glm::vec3& hi) {
  // Moved colliders go first: the broadphase still has their old bounds, so a search of the box
  // could miss one that has just moved into it.
  SyncQueued();
  for (ColliderProxy* c : Riders()) SyncCollider(*c);
  for (BodyProxy* b : bodies_) SyncBody(*b);
  const btVector3 slop(0.01f, 0.01f, 0.01f);
  const btVector3 l = ToBt(glm::min(lo, hi)) - slop, h = ToBt(glm::max(lo, hi)) + slop;
  CollectAround(l, h);
  // What changed may have moved in the broadphase: look again.
  if (SyncNearbyStatics()) CollectAround(l, h);
}

// Small worlds are compared in full. Larger ones sync what moved, the riders and bodies, the
// statics near each body, and a rotating share of all colliders that catches field changes made
// without a transform change.
void WorldImpl::SyncForStep() {
  if (colliders_.size() <= kSmallWorld) {
    Sync();
    return;
  }
  SyncQueued();
  for (ColliderProxy* c : Riders()) SyncCollider(*c);
  for (BodyProxy* b : bodies_) SyncBody(*b);
  const btVector3 reach(1, 1, 1);  // what a body may reach within the step
  for (BodyProxy* b : bodies_)
    if (const btBroadphaseProxy* h = b->inWorld ? b->body->getBroadphaseHandle() : nullptr) {
      CollectAround(h->m_aabbMin - reach, h->m_aabbMax + reach);
      SyncNearbyStatics();
    }
  const size_t n = colliders_.size();
  // Rounded up so that 16 steps cover the whole list: 1000 colliders give slices of 63.
  const size_t slice = (n + kSyncSlices - 1) / kSyncSlices;
  for (size_t i = 0; i < slice && !colliders_.empty(); ++i) {
    sliceCursor_ = (sliceCursor_ + 1) % colliders_.size();
    SyncCollider(*colliders_[sliceCursor_]);
  }
  // Holds bare pointers to Bullet objects, which may be gone by the next step.
  nearby_.clear();
}

btTransform WorldImpl::StandalonePose(const ColliderProxy& c) const {
  // The offset goes through the whole transform, but the pose carries no scale: the shape was
  // built with it.
  const Transform& t = c.collider.GetTransform();
  return ToBt(t.TransformPoint(c.localCenter), t.Rotation());
}

// The collider's pose relative to the body's object, not to its centre of mass; RebuildCompound
// makes that shift. With an unrotated body at (10, 0, 0), a collider centred at (10, 2, 0) gets
// (0, 2, 0).
btTransform WorldImpl::ChildPose(const ColliderProxy& c) const {
  const Transform& t = c.collider.GetTransform();
  const Transform& bt = c.body->rb.GetTransform();
  const glm::quat inv = glm::inverse(bt.Rotation());
  return ToBt(inv * (t.TransformPoint(c.localCenter) - bt.Position()), inv * t.Rotation());
}

int WorldImpl::StandaloneFlags(const ColliderProxy& c) const {
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds contacts for a trigger but does not push anything apart because of them.
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  return flags;
}

// Takes the collider out of Bullet but keeps its shape and object for attaching again. The trigger
// flag, body and shape must still be the ones it was attached with.
void WorldImpl::DetachCollider(ColliderProxy& c) {
  if (c.mode == ColliderProxy::Mode::Standalone && c.objectInWorld) {
    // Bodies resting on it must wake to fall, and its bounds are gone once it is removed. A
    // trigger holds nothing up.
    if (!c.trigger) WakeAround(*c.object);
    world_->removeCollisionObject(c.object.get());
    c.objectInWorld = false;
  } else if (c.mode == ColliderProxy::Mode::Child && c.body) {
    if (c.shape) c.body->compound->removeChildShape(c.shape.get());
    c.body->compoundDirty = true;
    if (c.body->inWorld) WakeAround(*c.body->body);
  }
  c.mode = ColliderProxy::Mode::None;
}

// Needs the shape, its local centre, the trigger flag and the layer in place. A trigger stays a
// standalone object even on a body, since contact response is switched off per object and not per
// child.
void WorldImpl::AttachCollider(ColliderProxy& c) {
  if (c.trigger || !c.body) {
    c.mode = ColliderProxy::Mode::Standalone;
    if (!c.object) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setUserIndex(kTagCollider);
      c.object->setUserPointer(&c);
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setCollisionFlags(StandaloneFlags(c));
    // A trigger riding on a body moves every step; static ones sleep.
    c.object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object->setWorldTransform(StandalonePose(c));
    world_->addCollisionObject(c.object.get(), Group(LayerBit(c.layer)), kAllGroups);
    c.objectInWorld = true;
    ++addedSinceRebalance_;
  } else {
    c.mode = ColliderProxy::Mode::Child;
    c.childPose = ChildPose(c);
    // The child is not added to the compound here: SyncBody does that through RebuildCompound.
    c.body->compoundDirty = true;
  }
}

// Brings Bullet up to date with one collider and returns false when nothing had changed. The steps
// depend on their order: detach with the old values, swap the shape, store the new flags, then
// attach or adjust.
bool WorldImpl::SyncCollider(ColliderProxy& c) {
  Collider& col = c.collider;
  const Transform& t = col.GetTransform();
  const uint64_t version = t.Version();
  // Most colliders have not changed at all: say so cheaply.
  if (c.mode != ColliderProxy::Mode::None && version == c.version && t.Parent() == c.parent &&
      col.isTrigger == c.trigger && col.GetObject().Layer() == c.layer && col.Matches(c.desc))
    return false;
  if (t.Parent() != c.parent) {
    // Put under another parent: it may now move with another body, or none.
    c.parent = t.Parent();
    if (BodyProxy* body = FindBody(col, nullptr); body != c.body) {
      DetachCollider(c);
      c.body = body;
      ridersDirty_ = true;
    }
  }
  const ShapeDesc desc = col.Describe();
  const bool trigger = col.isTrigger;
  const int layer = col.GetObject().Layer();
  const bool wantChild = !trigger && c.body;
  const auto want = wantChild ? ColliderProxy::Mode::Child : ColliderProxy::Mode::Standalone;
  // The scale is worked out again only when the transform's version moved or there is no shape
  // yet.
  const glm::vec3 scale = (version != c.version || !c.shape) ? t.LossyScale() : c.scale;
  // Moving between child and standalone also rebuilds, because a mesh is a convex hull on a body
  // but may be concave without one.
  const bool rebuild = !c.shape || !(desc == c.desc) || scale != c.scale || wantChild != c.builtConvexOnly;
  const bool filterChanged = trigger != c.trigger || layer != c.layer;

  if (rebuild || (c.mode != ColliderProxy::Mode::None && c.mode != want)) DetachCollider(c);
  if (rebuild) {
    BuiltShape built = BuildShape(col, desc, scale, wantChild);
    // The object is pointed at the new shape before the next line frees the old one.
    if (c.object) c.object->setCollisionShape(built.shape.get());
    c.shape = std::move(built.shape);  // the old shape goes before the triangles it uses
    c.mesh = std::move(built.mesh);
    c.shape->setUserPointer(&c);
    c.desc = desc;
    c.scale = scale;
    c.localCenter = built.localCenter;
    c.builtConvexOnly = wantChild;
  }
  // Stored only now because DetachCollider above looks at the old trigger flag to decide whether
  // to wake the neighbours.
  c.trigger = trigger;
  c.layer = layer;

  if (c.mode == ColliderProxy::Mode::None) {
    AttachCollider(c);
  } else if (c.mode == ColliderProxy::Mode::Standalone) {
    if (filterChanged) {
      c.object->setCollisionFlags(StandaloneFlags(c));
      RefreshProxy(*c.object);
    }
    if (version != c.version) {
      // A static collider that moves may leave sleeping bodies unsupported,
      // or move into them.
      if (!c.trigger) WakeAround(*c.object);
      c.object->setWorldTransform(StandalonePose(c));
      world_->updateSingleAabb(c.object.get());
      if (!c.trigger) WakeAround(*c.object);
    }
  } else {
    // The body's collision group includes its children's layers, which RebuildCompound gathers
    // again.
    if (filterChanged) c.body->compoundDirty = true;
    if (version != c.version) {
      const btTransform pose = ChildPose(c);
      // When body and child move together the version changes but the relative pose can stay the
      // same, and the compound is then left alone. The comparison is exact.
      if (!(pose == c.childPose)) {
        c.childPose = pose;
        c.body->compoundDirty = true;
      }
    }
  }
  c.version = version;
  return true;
}

// Compares each Rigidbody field with the copy in the proxy and passes on only the differences, so
// it is cheap to call before each use. Writing a value to the proxy that cannot match forces that
// part to be applied again.
void WorldImpl::ApplyBodySettings(BodyProxy& b) {
  Rigidbody& rb = b.rb;
  btRigidBody& body = *b.body;
  // A NaN or infinite mass counts as 1; zero and negative masses are raised to the minimum.
  const float mass = std::max(std::isfinite(rb.mass) ? rb.mass : 1.0f, kMinMass);
  bool massChanged = mass != b.mass;
  b.mass = mass;
  // Bullet sorts bodies into moving and not moving when they are added, so
  // a switch takes the body out and puts it back once it is set up.
  bool putBack = false;
  if (rb.isKinematic != b.kinematic) {
    putBack = b.inWorld;
    RemoveBodyFromBullet(b);
    b.kinematic = rb.isKinematic;
    const int flags = body.getCollisionFlags();
    if (b.kinematic) {
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet must not put a kinematic body to sleep, as it would then miss moves made through
      // the transform.
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // A kinematic body has mass 0 in Bullet, so a switch either way needs the mass written again.
    massChanged = true;
  }
  if (massChanged) {
    if (b.kinematic) {
      body.setMassProps(0, btVector3(0, 0, 0));
    } else {
      // Used while the body has no colliders: mass / 6 is the inertia of a solid unit cube, and a
      // body with none would not turn under torque.
      btVector3 inertia(mass / 6, mass / 6, mass / 6);
      if (body.getCollisionShape() == b.compound.get()) b.compound->calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    b.gravity = !rb.useGravity;  // gravity is stored as a force: apply it again for the new mass
  }
  if (rb.useGravity != b.gravity) {
    b.gravity = rb.useGravity;
    if (b.gravity) {
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(ToBt(gravity));
    } else {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
  }
  // Bullet's damping depends on the step length as well as on the drag, so a new dt_ has to
  // recompute it.
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt_ != b.dampingDt) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.dampingDt = dt_;
    body.setDamping(DampingFor(rb.drag, dt_), DampingFor(rb.angularDrag, dt_));
  }
  if (rb.constraints != b.constraints) {
    b.constraints = rb.constraints;
    // A factor of 0 cancels movement along or about a frozen axis, and 1 leaves it free.
    auto axis = [&](uint32_t flag) { return (b.constraints & flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    body.setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
  }
  const int layer = rb.GetObject().Layer();
  if (layer != b.layer) {
    b.layer = layer;
    if (b.inWorld) RefreshProxy(body);
  }
  if (putBack) AddBodyToBullet(b);
}

// Refills the compound from the body's attached children. Bullet takes a body's origin as its
// centre of mass, so the children are shifted by the new centre and the body's pose is moved the
// other way to keep the object in place.
void WorldImpl::RebuildCompound(BodyProxy& b) {
  btCompoundShape& compound = *b.compound;
  // Where the object is now, so that a moved centre of mass leaves it there.
  const btTransform toObject(btQuaternion::getIdentity(), ToBt(-b.com));
  const btTransform objectPose = b.body->getWorldTransform() * toObject;
  // The interpolation pose is corrected too: leaving it on the old centre would look like movement
  // between two steps.
  const btTransform objectBefore = b.body->getInterpolationWorldTransform() * toObject;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // Centre of mass: the children's centres, weighted by their bulk.
  btVector3 weighted(0, 0, 0);
  float total = 0;
  uint32_t layers = 0;
  for (ColliderProxy* c : colliders_) {
    if (c->body != &b || c->mode != ColliderProxy::Mode::Child) continue;
    // Weights of 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3, and the children end up
    // at -3 and 1 in the compound.
    const float v = Volume(*c->shape);
    weighted += c->childPose.getOrigin() * v;
    total += v;
    layers |= LayerBit(c->layer);
  }
  const btVector3 com = total > 0 ? weighted / total : btVector3(0, 0, 0);
  const btTransform shift(btQuaternion::getIdentity(), -com);
  for (ColliderProxy* c : colliders_)
    if (c->body == &b && c->mode == ColliderProxy::Mode::Child) compound.addChildShape(shift * c->childPose, c->shape.get());
  // Replaces the old centre, which toObject above had to use first to recover the object's pose.
  b.com = ToGlm(com);
  b.childLayers = layers;
  const btTransform toCentre(btQuaternion::getIdentity(), com);
  b.body->setWorldTransform(objectPose * toCentre);
  b.body->setInterpolationWorldTransform(objectBefore * toCentre);

  // A body without children goes back to the empty shape, which collides with nothing.
  btCollisionShape* shape = compound.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&compound) : b.empty.get();
  const bool swapped = b.body->getCollisionShape() != shape;
  if (swapped) b.body->setCollisionShape(shape);
  if (b.inWorld) {
    if (swapped) {
      RefreshProxy(*b.body);
    } else if (btBroadphaseProxy* h = b.body->getBroadphaseHandle()) {
      h->m_collisionFilterGroup = Group(LayerBit(b.layer) | b.childLayers);
    }
    world_->updateSingleAabb(b.body.get());
  }
  // No clamped mass can equal -1, so the call below is sure to set mass and inertia again.
  b.mass = -1;  // inertia follows the new shape
  ApplyBodySettings(b);
  b.compoundDirty = false;
}

void WorldImpl::AddBodyToBullet(BodyProxy& b) {
  if (b.inWorld) return;
  world_->addRigidBody(b.body.get(), Group(LayerBit(b.layer) | b.childLayers), kAllGroups);
  b.inWorld = true;
  if (!b.gravity) b.body->setGravity(btVector3(0, 0, 0));
}

void WorldImpl::RemoveBodyFromBullet(BodyProxy& b) {
  if (!b.inWorld) return;
  // Has to come before the removal, which takes the bounds it searches with.
  WakeAround(*b.body);
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void WorldImpl::TeleportBody(BodyProxy& b) {
  const Transform& t = b.rb.GetTransform();
  const btTransform pose = ToBt(t.Position(), t.Rotation()) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
  // Both poses are set alike so that the jump is not read as speed; a kinematic body would
  // otherwise hit what it meets on arrival. A dynamic body's velocity is left as it is.
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (!b.kinematic) b.body->activate(true);
  if (b.inWorld) world_->updateSingleAabb(b.body.get());
  // Records the transform as taken in, or the next SyncBody would place the body again.
  b.version = t.Version();
}

// The order matters: settings and compound are ready before the body enters Bullet, so it is added
// with its final shape and group, and the teleport comes last because it uses the centre of mass
// the rebuild may have moved.
void WorldImpl::SyncBody(BodyProxy& b) {
  ApplyBodySettings(b);
  if (b.compoundDirty) RebuildCompound(b);
  AddBodyToBullet(b);
  if (b.rb.GetTransform().Version() != b.version) TeleportBody(b);
}

// A null position or rotation keeps the body's current one. Syncing first lets a pending teleport
// land before the move and makes b.com current; poses given here are the object's, and Bullet's
// are at the centre of mass.
void WorldImpl::PlaceMovedBody(BodyProxy& b, const glm::vec3* position, const glm::quat* rotation) {
  SyncBody(b);
  const btTransform toObject(btQuaternion::getIdentity(), ToBt(-b.com));
  const btTransform now = b.body->getWorldTransform() * toObject;
  const glm::vec3 p = position ? *position : ToGlm(now.getOrigin());
  const glm::quat r = rotation ? glm::normalize(*rotation) : ToGlm(now.getRotation());
  const btTransform pose = ToBt(p, r) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
  b.body->setWorldTransform(pose);
  // A kinematic body keeps its last pose as the start of the move, which
  // gives it the velocity that pushes what it meets.
  if (!b.kinematic) {
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  world_->updateSingleAabb(b.body.get());
  b.moved = true;
}

}  // namespace platform::physics
