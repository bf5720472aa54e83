/*
 * Stores placement as local position, rotation and scale, and works out the world matrix and
 * rotation only when something reads them. A change to a local value goes through MarkDirty, which
 * flags the whole subtree and tells its watchers; the next world read then rebuilds from the
 * topmost stale ancestor down. World-space setters convert into the parent's space and end in the
 * local ones. The scheme rests on one invariant: under a dirty transform, every descendant is
 * dirty too.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/scene/object.h"

namespace platform {

glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. QuatToEuler reads its angles out of a matrix built in this
  // same order, so the two must change together.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
  glm::quat q = glm::normalize(qIn);
  // Rotation matrix of y * x * z; m[col][row].
  glm::mat3 m = glm::mat3_cast(q);
  // In this order the element is -sin(x). Rounding can push it just past 1, where asin would give
  // NaN, hence the clamp.
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Only y - z (or y + z when x is -90) can be recovered here: angles (90, 30, 10) come back as
    // (90, 20, 0).
    z = 0;
  }
  glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    e[i] = std::fmod(e[i], 360.0f);
    // Brings angles into 0 to 360, so -90 becomes 270. The next line turns a tiny negative such as
    // -0.0001, now 359.9999, into 0.
    if (e[i] < 0) e[i] += 360.0f;
    if (e[i] >= 359.9995f) e[i] = 0;
  }
  return e;
}

std::weak_ptr<char> Transform::LifetimeToken() const { return owner_.LifetimeToken(); }

// Doesn't stop at an already dirty transform, since the version must count each change and
// watchers must hear of it. The next link is read after the callback returns, so a callback must
// not unwatch itself.
void Transform::MarkDirty() {
  ++version_;
  dirty_ = true;
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformChanged();
  for (Transform* c : children_) c->MarkDirty();
}

TransformWatcher::~TransformWatcher() {
  if (watched_) watched_->Unwatch(*this);
}

// Clears the watchers' links so that a watcher outliving this transform doesn't reach back into it
// from its own destructor.
Transform::~Transform() {
  for (TransformWatcher* w = watchers_; w;) {
    TransformWatcher* next = w->nextWatcher_;
    w->watched_ = nullptr;
    w->nextWatcher_ = nullptr;
    w = next;
  }
}

void Transform::Watch(TransformWatcher& w) {
  if (w.watched_ == this) return;
  if (w.watched_) w.watched_->Unwatch(w);
  w.watched_ = this;
  w.nextWatcher_ = watchers_;
  watchers_ = &w;
}

void Transform::Unwatch(TransformWatcher& w) {
  if (w.watched_ != this) return;
  // Walks the links themselves rather than the nodes, so removing the head needs no special case.
  for (TransformWatcher** p = &watchers_; *p; p = &(*p)->nextWatcher_)
    if (*p == &w) {
      *p = w.nextWatcher_;
      break;
    }
  w.watched_ = nullptr;
  w.nextWatcher_ = nullptr;
}

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    if (parent_) {
      // This call also refreshes the parent's cached rotation, which the next line reads.
      world_ = parent_->LocalToWorld() * local;
      worldRotation_ = parent_->Rotation() * localRotation_;
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

// Leaves the cached world values alone; SetParent calls MarkDirty once the new parent is in place.
void Transform::Detach() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Refuse cycles: a transform cannot go under its own descendant.
  if (parent && (parent == this || parent->IsChildOf(this))) return;
  // World placement must be read before detaching, while the old parent still defines it.
  glm::vec3 wp = Position();
  glm::quat wr = Rotation();
  glm::vec3 ws = LossyScale();
  owner_.BeforeReparent();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      // For an unrotated parent at x = 10 with scale 2, a child at world x = 14 gets local x = 2,
      // and a world scale of 1 becomes 0.5. An axis where the parent's scale is zero keeps the
      // world scale, avoiding a division by zero.
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = glm::inverse(parent_->Rotation()) * wr;
      glm::vec3 ps = parent_->LossyScale();
      localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  owner_.AfterReparent();
}

// An empty path gives this transform, and empty parts are skipped, so "A//B" equals "A/B". Among
// children of the same name the first wins, with no backtracking if the rest of the path fails
// below it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      if (!cur) return nullptr;
      continue;
    }
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Counts a transform as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
// Setting what is already there changes nothing, and tells nobody: much
// game code places things every frame whether they moved or not.
void Transform::SetLocalPosition(const glm::vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  // Normalized before comparing, because the stored value is normalized too.
  const glm::quat n = glm::normalize(q);
  if (n == localRotation_) return;
  localRotation_ = n;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }
// Makes no comparison, so even an equal scale raises the version and notifies watchers.
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }
glm::quat Transform::Rotation() const {
  LocalToWorld();
  return worldRotation_;
}
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
// A per-axis product up the chain that ignores rotations, so it is only approximate under rotated
// parents with uneven scale.
glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  if (!parent_) {
    SetLocalPosition(p);
  } else if (p != Position()) {
    SetLocalPosition(parent_->InverseTransformPoint(p));
  }
}
void Transform::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 u = up;
  // With the default up, looking straight up or down would make the cross product vanish, so z
  // takes over.
  if (std::fabs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
  // Forward is +z: build a basis whose third column is dir.
  glm::vec3 right = glm::normalize(glm::cross(u, dir));
  glm::vec3 newUp = glm::cross(dir, right);
  glm::mat3 m(right, newUp, dir);
  SetRotation(glm::quat_cast(m));
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(p, 1));
}
// Directions use rotation alone, so scale and position don't affect them and length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(Rotation()) * d;
}

}  // namespace platform
