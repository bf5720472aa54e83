#pragma once
// Engine-internal: the Bullet side of the physics world and its records of
// colliders and bodies. Only the physics sources include this.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/query_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

namespace platform::physics {

class WorldImpl;
struct BodyProxy;

// What a Bullet object's user index says its user pointer is.
enum ProxyTag : int { kTagNone = 0, kTagCollider = 1, kTagBody = 2 };

struct ColliderProxy final : TransformWatcher {
  explicit ColliderProxy(Collider& c) : collider(c) {}
  enum class Mode { None, Standalone, Child };
  // Puts it in its world's list of colliders to bring up to date.
  void TransformChanged() override;

  Collider& collider;
  WorldImpl* world = nullptr;  // set while registered
  uint32_t id = 0;             // new at every registration
  BodyProxy* body = nullptr;   // the body it moves with
  Mode mode = Mode::None;

  std::unique_ptr<btTriangleMesh> mesh;  // before the shape that reads it
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone: static colliders and triggers
  bool objectInWorld = false;

  // What the Bullet side was last built from.
  ShapeDesc desc;
  glm::vec3 scale{1, 1, 1};
  glm::vec3 localCenter{0, 0, 0};
  bool builtConvexOnly = false;
  bool trigger = false;
  int layer = 0;
  uint64_t version = ~0ull;
  const Transform* parent = nullptr;  // to notice a move to another body
  btTransform childPose = btTransform::getIdentity();  // in the body object's frame, unscaled
  uint32_t queryStamp = 0;
  bool queued = false;  // in the world's list of moved colliders
};

struct BodyProxy {
  explicit BodyProxy(Rigidbody& r);

  Rigidbody& rb;
  WorldImpl* world = nullptr;
  uint32_t id = 0;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  bool compoundDirty = true;

  // What was applied to the Bullet body.
  bool kinematic = false;
  bool gravity = true;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0;
  float dampingDt = 0;
  uint32_t constraints = 0;
  int layer = 0;
  uint32_t childLayers = 0;  // layer bits of its colliders, for query masks
  glm::vec3 com{0, 0, 0};    // centre of mass, in the object's frame
  uint64_t version = ~0ull;

  bool moved = false;  // MovePosition / MoveRotation placed it; write back after the step
  glm::vec3 preStepVelocity{0, 0, 0};
};

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // From the components.
  void AddCollider(ColliderProxy& c);
  // From a destructor, with nobody left to tell: no exit calls.
  void RemoveCollider(ColliderProxy& c, bool sendExits = true);
  void AddBody(BodyProxy& b);
  void RemoveBody(BodyProxy& b);
  // Brings one body's settings up to date (before a call on it).
  void ApplyBodySettings(BodyProxy& b);
  void PlaceMovedBody(BodyProxy& b, const glm::vec3* position, const glm::quat* rotation);

  // Takes in every change since the last call.
  void Sync();
  // Before a step: what moved, the bodies and what rides on them, the static
  // colliders near a body, and a slice of the rest (for a big world; a
  // small one is looked at whole), so that a layer, trigger or shape edit
  // far from every body is taken in within kSyncSlices steps.
  void SyncForStep();
  // Before a query of the box lo..hi: what moved, the bodies and what rides
  // on them, and the static colliders whose bounds touch the box. Leaves
  // the Bullet objects there, in broadphase order, in Nearby(). A shape
  // edited elsewhere that now reaches into the box is seen once a step's
  // slice has come to it.
  void SyncAround(const glm::vec3& lo, const glm::vec3& hi);
  const std::vector<btCollisionObject*>& Nearby() const { return nearby_; }
  void Queue(ColliderProxy& c);
  // Takes in the colliders that moved, are new or were detached.
  void SyncQueued();
  void Step(float dt);

  // Queries.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    uint32_t layerMask, QueryTriggers triggers);
  void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                  QueryTriggers triggers, std::vector<RaycastHit>& out);
  // Fills `out` (when given) with each collider once; sets `any` on a find.
  void OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers,
                     std::vector<Collider*>* out, bool* any);

  // Layers.
  bool LayersCollide(int a, int b) const;
  void SetLayerCollision(int a, int b, bool collide);

  // Filtering: whether Bullet should look at a pair at all.
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  // The collider a Bullet object (and child index, for a body) stands for.
  ColliderProxy* Resolve(const btCollisionObject* o, int childIndex) const;
  bool AcceptForQuery(const ColliderProxy& c, uint32_t layerMask, QueryTriggers triggers) const;

  void SetGravity(const glm::vec3& g);
  glm::vec3 gravity{0, -9.81f, 0};

 private:
  struct FilterCallback : btOverlapFilterCallback {
    const WorldImpl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  struct Pair {
    uint64_t key = 0;
    ColliderProxy* a = nullptr;  // the lower id
    ColliderProxy* b = nullptr;
    bool trigger = false;
    std::array<ContactPoint, 4> contacts{};  // normals point from b to a
    int count = 0;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Event {
    Phase phase = Phase::Enter;
    bool trigger = false;
    Handle<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    glm::vec3 relativeVelocity{0, 0, 0};  // b's minus a's
    std::array<ContactPoint, 4> contacts{};
    int count = 0;
  };

  // Sync
  // True when anything about it had changed.
  bool SyncCollider(ColliderProxy& c);
  void CollectAround(const btVector3& lo, const btVector3& hi);
  // Syncs the static colliders in nearby_; true when any changed.
  bool SyncNearbyStatics();
  void SyncBody(BodyProxy& b);
  void DetachCollider(ColliderProxy& c);
  void AttachCollider(ColliderProxy& c);
  void RebuildCompound(BodyProxy& b);
  void AddBodyToBullet(BodyProxy& b);
  void RemoveBodyFromBullet(BodyProxy& b);
  void TeleportBody(BodyProxy& b);
  void RefreshProxy(btCollisionObject& o);
  // Bullet leaves sleeping bodies where they are when their support goes:
  // wake every body near o's bounds.
  void WakeAround(const btCollisionObject& o);
  BodyProxy* FindBody(Collider& c, const BodyProxy* exclude) const;
  btTransform StandalonePose(const ColliderProxy& c) const;
  btTransform ChildPose(const ColliderProxy& c) const;
  int StandaloneFlags(const ColliderProxy& c) const;

  // Contacts
  void WriteBack();
  void CollectContacts();
  void BuildEvents();
  void DeliverEvents();
  // Both sides of a call must still be there before each component's turn.
  struct Guard {
    Handle<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    bool registered = true;  // also still in the world, with the same registration
  };
  bool Holds(const Guard& g) const;
  void DeliverTo(Collider& self, Object* selfBodyObject, Collider& other, Phase phase, bool trigger,
                 const Collision& collision, const Guard& guard, std::vector<Handle<Component>>& scratch);
  void SendExitsOnRemoval(ColliderProxy& c, Handle<Rigidbody> body, std::vector<Pair> pairs);
  glm::vec3 VelocityOf(const ColliderProxy& c) const;
  bool EventAllowed(const ColliderProxy& a, const ColliderProxy& b) const;

  float RayLength(const glm::vec3& origin, float maxDistance) const;
  void CastAlongNearby(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  FilterCallback filter_;
  std::unique_ptr<btSphereShape> querySphere_;
  std::unique_ptr<btCollisionObject> queryObject_;

  std::array<uint32_t, 32> layerRows_{};
  std::vector<ColliderProxy*> colliders_;
  std::vector<BodyProxy*> bodies_;
  std::vector<ColliderProxy*> queued_;  // moved, new or detached since they were last synced
  std::vector<ColliderProxy*> riders_;  // colliders that move with a body
  bool ridersDirty_ = true;
  std::vector<btCollisionObject*> nearby_;  // what SyncAround found
  size_t sliceCursor_ = 0;
  size_t addedSinceRebalance_ = 0;  // static objects put in Bullet's tree since it was last rebuilt
  void RebalanceIfGrown();
  const std::vector<ColliderProxy*>& Riders();
  uint32_t nextId_ = 1;
  uint32_t queryStamp_ = 0;
  float dt_ = 0.02f;

  std::vector<Pair> previous_, current_;
  std::vector<Event> events_;
  std::vector<Handle<Component>> scratch_;
};

}  // namespace platform::physics
