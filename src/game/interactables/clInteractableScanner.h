#pragma once
// Carried by the player. Every frame it picks the nearest interactable
// around the player, marks it with a dot, decides whether the player is
// close enough, at the right height, facing it and not behind a wall, and
// if so shows the action label and a gauge and drives the interactable.
// The nearest one is chosen before facing is tested: a nearer tree behind
// the player keeps the one in front from being picked.
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

namespace platform {
class Collider;
class SpriteRenderer;
}  // namespace platform
class clInteractableBase;
class clActionGauge;

class clInteractableScanner : public platform::Component {
 public:
  static constexpr float cSCANNER_HEIGHT = 1.48f;
  // Interactables are found when their detection sphere comes this close.
  static constexpr float cSEEK_RADIUS = 2.0f;
  static constexpr float cSEEK_START_DISTANCE = 100.0f;
  static constexpr float cFACING_MIN_DOT = 0.6f;
  static constexpr float cHEIGHT_BELOW_MARGIN = 0.1f;
  static constexpr float cHEIGHT_ABOVE = 0.25f;
  static constexpr float cDOT_ALPHA_NEAR = 1.0f;
  static constexpr float cDOT_ALPHA_FAR = 0.1f;
  static constexpr float cDOT_SCALE_NEAR = 0.1f;
  static constexpr float cDOT_SCALE_FAR = 9.0f;
  static inline const glm::vec3 cACTION_POS{0, 1, 0};
  static inline const glm::vec3 cGAUGE_POS{0, 1.5f, 0};
  static inline const glm::vec3 cICON_POS{0, 1.75f, 0};

  // The player (a scene link the scanner's own logic does not use).
  platform::Handle<platform::Component> jumper;
  bool showDot = true;
  bool showAction = true;
  bool showProgress = true;
  platform::Handle<platform::Object> dotGameObj;
  platform::Handle<platform::SpriteRenderer> srDot;
  platform::render::SpritePtr spriteDot;
  platform::render::SpritePtr spriteX;
  platform::Handle<platform::Object> actionGameObject;
  platform::Handle<platform::SpriteRenderer> srAction;
  platform::Handle<platform::Object> actionGuageRoot;
  platform::Handle<clActionGauge> actionGuage;
  platform::Handle<platform::SpriteRenderer> srIco;
  platform::Handle<clInteractableBase> currentInteractable;
  bool isPaused = false;
  float resumeDelay = 0;
  bool lockScannerToInteractableUntilOutOfRange = false;
  bool canInteract = true;
  bool wasWithinActionRangeLastFrame = false;

  void Start() override;
  void Update() override;

  // Pausing drops the target and ends a construct lock as walking away
  // does. A pause asked for while the scanner is driving an interactable
  // (a completion that opens a prompt) takes effect once that call has
  // returned.
  void SetPaused(bool theState, float resumeDelay);
  void SetCanInteract(bool theState);

  clInteractableBase* SeekNearestInteractable();
  void SetupNewInteractable(clInteractableBase* interactable);
  void ClearCurrentInteractable();

  // The range tests, on their own.
  static bool mHeightInRange(float scannerHeight, float targetHeight);
  static bool mFacing(const glm::vec3& scannerPos, const glm::vec3& forward, const glm::vec3& targetPos);
  // 0 at the action range, 1 at the visible range, clamped; a zero-width
  // band is a step at the action range.
  static float mDotFade(float distance, float actionRange, float visibleRange);

 private:
  bool mBlockedByWall(const glm::vec3& from, const glm::vec3& to);
  bool mProgressTarget(clInteractableBase& target);
  void mPlaceDot(const clInteractableBase& target, float distance);
  void mShowInRange(const clInteractableBase& target);
  void mShowOutOfRange(clInteractableBase& target);
  void mApplyPause(bool theState, float delay);
  // Clears the lock and tells the locked target it is let go.
  void mReleaseLock();
  void mSetIcon(const platform::render::SpritePtr& sprite);

  uint32_t interactablesLayerMask = 0;
  uint32_t wallsLayerMask = 0;
  glm::vec4 colorOpaqueIcon{1, 1, 1, 1};
  glm::vec4 colorTransparentIcon{1, 1, 1, 0.5f};
  std::vector<platform::Collider*> overlap_;
  bool insideTargetCall_ = false;
  std::optional<std::pair<bool, float>> pendingPause_;
};
