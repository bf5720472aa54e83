#pragma once
// Keeps the player visible: a building standing between the main camera
// and the player is drawn with the see-through material until it no
// longer blocks. Checked on the fifth frame, then every 30 frames, so a
// building that stops blocking stays see-through for up to half a second.
#include <vector>

#include "platform/physics/query_types.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/transform.h"

class clTransparentBuilding : public platform::Component {
 public:
  static constexpr int cFIRST_FRAME_DELAY = 5;
  static constexpr int cFRAME_DELAY = 30;
  static constexpr const char* cTAG_BUILDINGS_ROOT = "BuildingsRoot";
  static constexpr const char* cLAYER_WALLS = "PlayerWalls";

  platform::Handle<platform::Transform> camTransform;
  platform::render::MaterialPtr transpMaterial;
  // The materials the see-through building had, one per submesh.
  std::vector<platform::render::MaterialPtr> originalMaterial;
  // A weak handle: the building may be destroyed while it is see-through.
  platform::Handle<platform::MeshRenderer> currentRenderer;
  int frameDelay = cFIRST_FRAME_DELAY;

  void Start() override;
  void Update() override;
  // The city hides with the building still see-through: give it back.
  void OnDisable() override;

  // The renderer of the first hit that belongs to a building (its parent
  // or grandparent tagged "BuildingsRoot"), or null. Hits on objects
  // without a parent are passed over.
  static platform::MeshRenderer* mFindBlocking(const std::vector<platform::physics::RaycastHit>& hits);
  // Whether an object is part of a building: its parent or grandparent is
  // tagged "BuildingsRoot".
  static bool mIsBuildingPart(const platform::Transform& t);
  // What stands between `from` and `to` on the walls layer, triggers
  // ignored; null for a ray of no length.
  platform::MeshRenderer* mCastForBlocking(const glm::vec3& from, const glm::vec3& to);
  // Acts on one check's result.
  void mApply(platform::MeshRenderer* blocking);

 private:
  void mRestore();
};
