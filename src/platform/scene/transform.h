#pragma once
// Position, rotation and scale of an object, local to its parent, y up,
// forward +z. Euler angles are degrees, applied z, then x, then y.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/handle.h"

namespace platform {

class Object;
class Transform;

// Told at once when a transform, or one above it, changes: systems that
// mirror transforms (physics) keep a list of what moved instead of looking
// at everything.
class TransformWatcher {
 public:
  virtual void TransformChanged() = 0;

 protected:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  ~TransformWatcher();

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return owner_; }
  std::weak_ptr<char> LifetimeToken() const;
  Handle<Transform> GetHandle() { return Handle<Transform>(this); }

  // Hierarchy
  Transform* Parent() const { return parent_; }
  // Keeps the world placement unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<Transform*>& Children() const { return children_; }
  // A path of child names below this transform, "A/B/C".
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform* ancestor) const;
  int SiblingIndex() const;

  // Local space
  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetLocalScale(const glm::vec3& s);

  // World space
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  const glm::mat4& LocalToWorld() const;

  // Counts every change; renderers and physics compare it to skip work.
  uint64_t Version() const { return version_; }
  // A watcher watches one transform at a time; watching moves it here.
  void Watch(TransformWatcher& w);
  void Unwatch(TransformWatcher& w);

 private:
  friend class Object;
  friend class Scene;
  void MarkDirty();
  void Detach();

  Object& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
  mutable glm::mat4 world_{1};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
  TransformWatcher* watchers_ = nullptr;
};

// Euler degrees (z, then x, then y) to a rotation and back.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace platform
