#pragma once
// A swipeable strip of blocks (a carousel), horizontal or vertical. The
// player drags it; on release a fling carries it on by a number of blocks
// that grows with the swipe speed, and it glides to rest with one block
// centred. Blocks far from the centre shrink and vanish. While a finger
// holds a strip, menu buttons ignore touches (SwipeControlHasInputLock,
// plugged into clMenuHooks when a control is created).
//
// The object needs a 2D collider over the swipe area. The blocks hang
// under a child "Cursor" that the control moves.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/input/clSwipeControlBlock.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clSwipeControl : public platform::Component {
 public:
  enum class SCALE_MODE : int { SCALE_DEFAULT = 0, SCALE_BORDER = 1, SCALE_NONE = 2 };

  static constexpr float cREFERENCE_SCREEN_HEIGHT = 768;
  static constexpr float cACTIVE_INDEX_INTERVAL = 0.05f;
  static constexpr float cMIN_DELTA_TIME = 0.0001f;
  static constexpr float cMIN_DIVISOR = 0.0001f;

  bool verticalControl = false;
  bool isInputEnabled = true;
  bool touchEventsEnabled = false;
  std::string touchDownNotification;
  std::string touchUpNotification;
  glm::vec2 blockSize{1, 1};
  glm::vec2 blockSpacing{0, 0};
  float overSwipeTolerance = 1;
  float screenToSwipeRatio = 0.01f;
  float momentumDecay = 0.85f;
  float momentumAcc = 0.0001f;
  float momentumIndexFlingMultiplier = 0.005f;
  float autoControlMaxSpeed = 7;
  float autoControlAccelFactor = 0.5f;
  float autoControlSnapDistance = 0.008f;
  SCALE_MODE scaleMode = SCALE_MODE::SCALE_DEFAULT;
  glm::vec2 scalePivotOffset{0, 0};
  float scaleDownDistance = 4;
  float scaleInvisibleDistance = 5;
  int hintMinIndex = 0;
  int hintMaxIndex = 0;
  std::vector<platform::Handle<clSwipeControlBlock>> blocks;
  int activeIndex = 0;
  bool poolActiveIndex = false;

  platform::Handle<platform::Object> cursor;
  bool isRollOverStateOn = false;
  bool cursorAutoControl = false;
  bool isIdle = true;
  float cursorMax = 0;
  float cursorMin = 0;
  glm::vec2 lastScreenTouchPosition{0, 0};
  float momentum = 0;
  glm::vec3 cursorTargetPosition{0, 0, 0};
  float autoControlCurrentSpeed = 0;
  float poolActiveIndexIntervalAcc = 0;
  uint32_t layerMask = 0;
  platform::Handle<platform::Camera> pCamera;

  static inline platform::Handle<clSwipeControl> lastKnownInstance;
  static inline bool swipeControlHasGrip = false;

  // A finger holds a swipe control; false (and cleared) once the last
  // created control is gone.
  static bool SwipeControlHasInputLock();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  clSwipeControlBlock* AppendBlock();
  clSwipeControlBlock* AppendCustomBlock(platform::Object* vGo);
  void TravelToBlockIndex(int idx);
  void SnapToBlockIndex(int idx);
  int GetActiveIndex() const { return activeIndex; }
  // The block nearest the control's centre along the axis (the first of
  // equals); -1 without blocks.
  int GetNearestIndex() const;
  void UpdateBlockOffsets();
  void UpdateBlockScales();
  void CapCursorPositionVector(glm::vec3& cursorPos);

  int BlockCount() const { return static_cast<int>(blocks.size()); }

 private:
  void mDropMissingBlocks();
  void mAdopt(clSwipeControlBlock& block, int index);
  float mAxis(const glm::vec3& v) const { return verticalControl ? v.y : v.x; }
  void mSetAxis(glm::vec3& v, float value) const { (verticalControl ? v.y : v.x) = value; }
  float mStep(const clSwipeControlBlock& block) const;
  // This frame's pointer on the control, if any, in screen pixels.
  bool mHitTest(glm::vec2& screen, bool& lifted);
  void mReleased();
  platform::Transform* mCursor() const;

  bool reportedNoCamera_ = false;
};
