// The step, and the contact and trigger calls that follow it.
#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/world_impl.h"
#include "platform/scene/object.h"

namespace platform::physics {
namespace {

// Points closer than this count as touching, like a contact offset: resting
// bodies hover around zero and must not flicker between enter and exit.
constexpr float kContactOffset = 0.01f;

// Takes the phase as numbered in DeliverTo: 0 enter, 1 stay, 2 exit. Exactly one hook runs.
void Call(Component& k, bool trigger, int phase, Collider& other, const Collision& collision) {
  if (trigger) {
    if (phase == 0) k.OnTriggerEnter(other);
    else if (phase == 1) k.OnTriggerStay(other);
    else k.OnTriggerExit(other);
  } else {
    if (phase == 0) k.OnCollisionEnter(collision);
    else if (phase == 1) k.OnCollisionStay(collision);
    else k.OnCollisionExit(collision);
  }
}

// The record as one side of the contact sees it, with `other` as what it hit. The caller passes a
// velocity already signed for that side; flip turns the normals for the second side. The count
// must not exceed 4.
Collision MakeCollision(Collider& other, const glm::vec3& relativeVelocity, const std::array<ContactPoint, 4>& contacts,
                        int count, bool flip) {
  Collision c;
  c.collider = Handle<Collider>(&other);
  c.rigidbody = Handle<Rigidbody>(other.AttachedRigidbody());
  c.relativeVelocity = relativeVelocity;
  c.contactCount = count;
  for (int i = 0; i < count; ++i) {
    c.contacts[i] = contacts[i];
    if (flip) c.contacts[i].normal = -c.contacts[i].normal;
  }
  return c;
}

}  // namespace

void WorldImpl::Step(float dt) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  // Set before the sync, because body damping is worked out from the step length.
  dt_ = dt;
  SyncForStep();
  // The solver changes velocities on impact, so the speed at which bodies met has to be noted
  // before the step.
  for (BodyProxy* b : bodies_) b->preStepVelocity = ToGlm(b->body->getLinearVelocity());
  // With zero substeps Bullet takes one step of exactly dt and keeps no leftover time of its own.
  world_->stepSimulation(dt, 0);
  // Poses are written first, so hooks see where things are now. The events are complete before the
  // first hook runs, since a hook may remove colliders that the contact lists point to.
  WriteBack();
  CollectContacts();
  BuildEvents();
  DeliverEvents();
}

void WorldImpl::WriteBack() {
  bool any = false;
  for (BodyProxy* b : bodies_) {
    // A body is written back if PlaceMovedBody moved it, even a kinematic one, or if it is dynamic
    // and awake. Sleeping bodies leave their transforms alone.
    b->moved = b->inWorld && (b->moved || (!b->kinematic && b->body->isActive()));
    if (!b->moved) continue;
    any = true;
    const btTransform pose = b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-b->com));
    Transform& t = b->rb.GetTransform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    // Noting the version after our own write keeps the next SyncBody from taking it for a
    // teleport.
    b->version = t.Version();
  }
  if (!any) return;
  // Colliders riding on a written body moved with it: children are already
  // in place, triggers follow now.
  for (ColliderProxy* c : Riders()) {
    if (!c->body || !c->body->moved) continue;
    const uint64_t v = c->collider.GetTransform().Version();
    if (c->mode == ColliderProxy::Mode::Standalone && c->objectInWorld && v != c->version) {
      c->object->setWorldTransform(StandalonePose(*c));
      world_->updateSingleAabb(c->object.get());
    }
    // Marks the move as seen, so the next sync does not work out an unchanged pose again.
    c->version = v;
  }
  // Cleared only now, because the loop over the riders reads the flags.
  for (BodyProxy* b : bodies_) b->moved = false;
}

bool WorldImpl::EventAllowed(const ColliderProxy& a, const ColliderProxy& b) const {
  if (a.body == b.body) return false;  // both static, or parts of one body
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return true;
  // Two kinematic bodies, or a kinematic body and a static collider, meet without a collision
  // event.
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

void WorldImpl::CollectContacts() {
  current_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while the bounds overlap, even if its points are apart. The first
    // touching point decides whether there is a contact and which colliders it belongs to.
    int first = -1;
    for (int p = 0; p < points && first < 0; ++p)
      if (m->getContactPoint(p).getDistance() < kContactOffset) first = p;
    if (first < 0) continue;
    const btManifoldPoint& fp = m->getContactPoint(first);
    ColliderProxy* c0 = Resolve(m->getBody0(), fp.m_index0);
    ColliderProxy* c1 = Resolve(m->getBody1(), fp.m_index1);
    if (!c0 || !c1 || c0 == c1 || !EventAllowed(*c0, *c1)) continue;
    // Bullet may give the two in either order. Putting the lower id first gives a pair the same
    // key in every step: ids 7 and 3 make a = 3, b = 7, with 3 in the key's high half.
    const bool swap = c0->id > c1->id;
    Pair pair;
    pair.a = swap ? c1 : c0;
    pair.b = swap ? c0 : c1;
    pair.key = (static_cast<uint64_t>(pair.a->id) << 32) | pair.b->id;
    pair.trigger = c0->trigger || c1->trigger;
    for (int p = first; p < points && pair.count < 4; ++p) {
      const btManifoldPoint& mp = m->getContactPoint(p);
      if (mp.getDistance() >= kContactOffset) continue;
      // The stored normal points from b towards a, whichever way Bullet ordered them. That suits
      // a's record; b's is flipped on delivery.
      ContactPoint& cp = pair.contacts[pair.count++];
      cp.point = ToGlm((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 to body 0.
      cp.normal = ToGlm(swap ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB);
      cp.separation = mp.getDistance();
    }
    current_.push_back(pair);
  }
  // Sorting puts equal keys side by side for the merge below and gives BuildEvents the order it
  // relies on.
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // One entry per pair of colliders, however many manifolds they share.
  size_t w = 0;
  // Packs the list in place, with w as the write position: keys 5, 5, 9 become 5, 9. Contacts of
  // equal keys are joined up to four, so 3 and 2 give 4.
  for (size_t r = 0; r < current_.size(); ++r) {
    if (w > 0 && current_[w - 1].key == current_[r].key) {
      Pair& into = current_[w - 1];
      for (int k = 0; k < current_[r].count && into.count < 4; ++k) into.contacts[into.count++] = current_[r].contacts[k];
    } else {
      current_[w++] = current_[r];
    }
  }
  current_.resize(w);
}

// Bullet works out a kinematic body's velocity from its move during the step, so that one is read
// afterwards. A dynamic body gives its velocity from before the impact.
glm::vec3 WorldImpl::VelocityOf(const ColliderProxy& c) const {
  if (!c.body) return glm::vec3(0);
  return c.body->kinematic ? ToGlm(c.body->body->getLinearVelocity()) : c.body->preStepVelocity;
}

void WorldImpl::BuildEvents() {
  events_.clear();
  auto add = [&](const Pair& p, Phase phase) {
    Event& e = events_.emplace_back();
    e.phase = phase;
    e.trigger = p.trigger;
    e.a = Handle<Collider>(&p.a->collider);
    e.b = Handle<Collider>(&p.b->collider);
    e.idA = p.a->id;
    e.idB = p.b->id;
    if (phase != Phase::Exit) {
      // The speed of b as seen from a; DeliverEvents negates it for b.
      e.relativeVelocity = VelocityOf(*p.b) - VelocityOf(*p.a);
      e.contacts = p.contacts;
      e.count = p.count;
    }
  };
  // Walks both sorted lists side by side. Previous keys 3, 5 and current keys 5, 8 give exit 3,
  // stay 5, enter 8.
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
      add(previous_[i++], Phase::Exit);
    } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
      add(current_[j++], Phase::Enter);
    } else if (previous_[i].trigger != current_[j].trigger) {
      // A collider became a trigger, or stopped being one, while touching: end the old kind of
      // contact and begin the new.
      add(previous_[i++], Phase::Exit);
      add(current_[j++], Phase::Enter);
    } else {
      add(current_[j++], Phase::Stay);
      ++i;
    }
  }
  // This step's pairs become the ones to compare with next time, and the old storage is reused.
  previous_.swap(current_);
}

// Tells whether both colliders can still take part in a call. A destroyed one has a null handle;
// one that left the world and came back has a new id, so old events do not reach it. Exits on
// removal skip the id test, as one side has already left the world.
bool WorldImpl::Holds(const Guard& g) const {
  Collider* a = g.a.Get();
  Collider* b = g.b.Get();
  if (!a || !b) return false;
  if (!g.registered) return true;
  const ColliderProxy* pa = a->Proxy();
  const ColliderProxy* pb = b->Proxy();
  return pa && pb && pa->world == this && pb->world == this && pa->id == g.idA && pb->id == g.idB;
}

void WorldImpl::DeliverTo(Collider& self, Object* selfBodyObject, Collider& other, Phase phase, bool trigger,
                          const Collision& collision, const Guard& guard, std::vector<Handle<Component>>& scratch) {
  // The collider's own object hears first, then its body's object, unless they are the same.
  Handle<Object> receivers[2] = {Handle<Object>(&self.GetObject()),
                                 Handle<Object>(selfBodyObject != &self.GetObject() ? selfBodyObject : nullptr)};
  const int p = phase == Phase::Enter ? 0 : phase == Phase::Stay ? 1 : 2;
  for (auto& r : receivers) {
    Object* o = r.Get();
    if (!o) continue;
    // Hooks may add or destroy components: walk handles taken beforehand.
    scratch.clear();
    for (auto& comp : o->Components()) scratch.emplace_back(comp.get());
    for (auto& h : scratch) {
      // Checked before each call, since the hook just run may have removed either collider.
      if (!Holds(guard)) return;
      Component* k = h.Get();
      if (k && k->IsActiveAndEnabled()) Call(*k, trigger, p, other, collision);
    }
  }
}

void WorldImpl::DeliverEvents() {
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& e = events_[i];
    Guard g{e.a, e.b, e.idA, e.idB, true};
    if (!Holds(g)) continue;
    Collider& a = *e.a.Get();
    Collider& b = *e.b.Get();
    {
      Rigidbody* body = a.AttachedRigidbody();
      const Collision forA = MakeCollision(b, e.relativeVelocity, e.contacts, e.count, false);
      DeliverTo(a, body ? &body->GetObject() : nullptr, b, e.phase, e.trigger, forA, g, scratch_);
    }
    // The hooks on a's side may have removed either collider.
    if (!Holds(g)) continue;
    {
      Rigidbody* body = b.AttachedRigidbody();
      const Collision forB = MakeCollision(a, -e.relativeVelocity, e.contacts, e.count, true);
      DeliverTo(b, body ? &body->GetObject() : nullptr, a, e.phase, e.trigger, forB, g, scratch_);
    }
  }
  events_.clear();
}

void WorldImpl::SendExitsOnRemoval(ColliderProxy& c, Handle<Rigidbody> body, std::vector<Pair> pairs) {
  // The collider has left the world but is still alive: both sides hear
  // that the contact ended, unless their object is on its way out. Calls
  // may destroy the others, so hold them by handle from here on.
  struct Other {
    Handle<Collider> collider;
    bool trigger;
  };
  std::vector<Other> others;
  others.reserve(pairs.size());
  for (const Pair& p : pairs) others.push_back({Handle<Collider>(p.a == &c ? &p.b->collider : &p.a->collider), p.trigger});
  // A list of its own: a hook called from DeliverEvents can remove a collider and lead here while
  // scratch_ is still being walked.
  std::vector<Handle<Component>> scratch;
  const std::array<ContactPoint, 4> none{};
  const Handle<Collider> self(&c.collider);
  for (const Other& o : others) {
    Guard g{self, o.collider, 0, 0, false};
    if (!Holds(g)) continue;
    Collider& other = *o.collider.Get();
    // Held from before the first delivery, whose hooks may destroy this body.
    Handle<Rigidbody> otherBody(other.AttachedRigidbody());
    if (!c.collider.GetObject().Destroying()) {
      const Collision col = MakeCollision(other, glm::vec3(0), none, 0, false);
      Rigidbody* rb = body.Get();
      DeliverTo(c.collider, rb ? &rb->GetObject() : nullptr, other, Phase::Exit, o.trigger, col, g, scratch);
    }
    if (!Holds(g)) continue;
    if (!other.GetObject().Destroying()) {
      Collision col = MakeCollision(c.collider, glm::vec3(0), none, 0, false);
      // RemoveCollider has cleared the collider's link to its body, so fill in the one it had.
      col.rigidbody = body;
      Rigidbody* rb = otherBody.Get();
      DeliverTo(other, rb ? &rb->GetObject() : nullptr, c.collider, Phase::Exit, o.trigger, col, g, scratch);
    }
  }
}

}  // namespace platform::physics
