#pragma once
// Turns touches on this object's 2D collider into named notifications: a
// touch-down when a finger (or the mouse) comes onto it, a touch-up when it
// is released over it. Grows a little while pressed, and with a pressed
// sprite its face shows that one meanwhile (a button sunk into its lip).
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/core/clNotification.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clMenuTouchComponent : public platform::Component {
 public:
  enum class RollOverType : int { SCALE = 0, TEXTURE = 1 };

  static inline const std::string HASHTABLE_STR = "dataStr";
  static inline const std::string HASHTABLE_STR2 = "dataStr2";
  static constexpr float cROLLOVER_SCALE = 1.1f;

  bool useGameCamera = false;
  bool isInputEnabled = true;
  bool previousInputEnableState = true;
  bool rolloverEnabled = true;
  RollOverType rollOverType = RollOverType::SCALE;
  bool isRollOverStateOn = false;
  bool touchEventsEnabled = true;
  std::string touchDownNotification;
  std::string touchUpNotification;
  std::string touchNotificationHash;
  std::string touchNotificationHash2;
  bool requestWasByMouseClick = false;
  bool debugTouchUp = false;
  // Where a key or pad focus starts on this button's screen.
  bool focusFirst = false;
  glm::vec2 lastTouchPosition{-5000, 5000};
  glm::vec3 restScale{1, 1, 1};
  glm::vec3 rolloverScale{1.1f, 1.1f, 1.1f};
  platform::Handle<platform::Camera> pCamera;
  platform::render::SpritePtr pressedSprite;
  platform::Handle<platform::SpriteRenderer> face;

  void Awake() override;
  void Update() override;

  void SetInputEnabled(bool state);
  // What a finger's tap on the button posts (its touch-down, then its
  // touch-up), for a key or a pad pressing it.
  void mPressAsTap();
  void RestorePreviousInputState();

  // The data sent with this button's notifications: the two data strings,
  // or nothing when the first is empty.
  std::optional<clNotification::tData> mNotificationData() const;

 private:
  platform::Collider2D* mCollider() const;
  bool mIsOwnCollider(const platform::Collider2D* c) const;
  // The collider under a screen point, and the world point it was hit at.
  platform::Collider2D* mColliderAtScreenPoint(const glm::vec2& screen, glm::vec2& world) const;
  void mPost(const std::string& name);
  void mRolloverScale(bool on);
  void mShowPressed(bool on);
  platform::render::SpritePtr restSprite_;
  platform::Handle<platform::Collider2D> collider_;
};
