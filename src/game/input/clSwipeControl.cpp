/*
 * Moves a strip of blocks by sliding their common parent, the cursor, past the fixed control. Each
 * Update looks for a pointer on the control's collider and then does one of three things: glides
 * towards a target, follows the drag while gathering momentum, or, on release, turns position and
 * momentum into a target block. UpdateBlockOffsets lays out the blocks and derives the cursor's
 * limits, which dragging, release and travel rely on, so it must run after the blocks change. The
 * grip flag is shared by all controls and read by the menus through a hook.
 */
#include "game/input/clSwipeControl.h"

#include <algorithm>
#include <cmath>

#include "game/core/clAuxFunctions.h"
#include "game/core/clGameDefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/menus/clMenuCameraRef.h"
#include "game/menus/clMenuHooks.h"
#include "game/menus/clMenuManager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/scene/component_type.h"
#include "platform/scene/layers.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clSwipeControlBlock) {
  b.Field("index", &clSwipeControlBlock::index);
  b.Field("blockSize", &clSwipeControlBlock::blockSize);
}

PLATFORM_COMPONENT(clSwipeControl) {
  b.Field("verticalControl", &clSwipeControl::verticalControl);
  b.Field("isInputEnabled", &clSwipeControl::isInputEnabled);
  b.Field("touchEventsEnabled", &clSwipeControl::touchEventsEnabled);
  b.Field("touchDownNotification", &clSwipeControl::touchDownNotification);
  b.Field("touchUpNotification", &clSwipeControl::touchUpNotification);
  b.Field("blockSize", &clSwipeControl::blockSize);
  b.Field("blockSpacing", &clSwipeControl::blockSpacing);
  b.Field("overSwipeTolerance", &clSwipeControl::overSwipeTolerance);
  b.Field("screenToSwipeRatio", &clSwipeControl::screenToSwipeRatio);
  b.Field("momentumDecay", &clSwipeControl::momentumDecay);
  b.Field("momentumAcc", &clSwipeControl::momentumAcc);
  b.Field("momentumIndexFlingMultiplier", &clSwipeControl::momentumIndexFlingMultiplier);
  b.Field("autoControlMaxSpeed", &clSwipeControl::autoControlMaxSpeed);
  b.Field("autoControlAccelFactor", &clSwipeControl::autoControlAccelFactor);
  b.Field("autoControlSnapDistance", &clSwipeControl::autoControlSnapDistance);
  b.Field("scaleMode", &clSwipeControl::scaleMode);
  b.Field("scalePivotOffset", &clSwipeControl::scalePivotOffset);
  b.Field("scaleDownDistance", &clSwipeControl::scaleDownDistance);
  b.Field("scaleInvisibleDistance", &clSwipeControl::scaleInvisibleDistance);
  b.Field("hintMinIndex", &clSwipeControl::hintMinIndex);
  b.Field("hintMaxIndex", &clSwipeControl::hintMaxIndex);
  b.Field("blocks", &clSwipeControl::blocks);
  b.Field("poolActiveIndex", &clSwipeControl::poolActiveIndex);
}

namespace {

// Rounds halves to the even neighbour, as the fling count does.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Stands in for a zero span, for instance when the invisible distance equals the scale-down
// distance.
float Divisor(float v) { return v == 0 ? clSwipeControl::cMIN_DIVISOR : v; }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace

// The grip flag is static and could outlive its control, so it is cleared here when the last
// created control no longer exists.
bool clSwipeControl::SwipeControlHasInputLock() {
  if (!lastKnownInstance) {
    swipeControlHasGrip = false;
    return false;
  }
  return swipeControlHasGrip;
}

void clSwipeControl::Awake() {
  isRollOverStateOn = false;
  // With auto control off, the first Update without a touch goes through mReleased, which travels
  // to the nearest block and so gives the blocks their first scales.
  cursorAutoControl = false;
  isIdle = true;
  // The cursor has to exist before the blocks are adopted, because mAdopt hangs them under it.
  platform::Object& c = GetScene().CreateObject("Cursor", &GetTransform());
  c.SetLayer(GetObject().Layer());
  c.GetTransform().SetLocalPosition({0, 0, 0});
  cursor = c.GetHandle();
  const platform::input::Input* input = GetScene().GetServices().input;
  const float screenHeight = input ? static_cast<float>(input->ScreenHeight()) : cREFERENCE_SCREEN_HEIGHT;
  // Scaled in place, so this must run once per control. On a screen 1536 pixels high the ratio
  // halves from 0.01 to 0.005, and a drag over the same share of the screen moves the strip
  // equally far.
  screenToSwipeRatio *= cREFERENCE_SCREEN_HEIGHT / std::max(1.0f, screenHeight);
  mDropMissingBlocks();
  for (size_t i = 0; i < blocks.size(); ++i) mAdopt(*blocks[i].Get(), static_cast<int>(i));
  UpdateBlockOffsets();
  activeIndex = 0;
  const int layer = platform::LayerFromName(clGameDefs::cLAYERMASK_SWIPE_CONTROL);
  if (layer >= 0) GetObject().SetLayer(layer);
  layerMask = platform::LayerMask({clGameDefs::cLAYERMASK_SWIPE_CONTROL});
  lastKnownInstance = this;
  clMenuHooks::pSwipeControlHasInputLock = &clSwipeControl::SwipeControlHasInputLock;
}

void clSwipeControl::OnDestroy() {
  // An older control going away leaves the lock alone, since it belongs to the control created
  // last.
  if (lastKnownInstance.Get() == this) {
    lastKnownInstance.Reset();
    swipeControlHasGrip = false;
  }
}

platform::Transform* clSwipeControl::mCursor() const {
  platform::Object* c = cursor.Get();
  return c ? &c->GetTransform() : nullptr;
}

// Run before code that dereferences the handles unchecked or numbers a new block by the current
// count.
void clSwipeControl::mDropMissingBlocks() {
  std::erase_if(blocks, [](const platform::Handle<clSwipeControlBlock>& b) { return !b; });
}

void clSwipeControl::mAdopt(clSwipeControlBlock& block, int index) {
  block.index = index;
  block.blockSize = blockSize;
  if (platform::Transform* c = mCursor()) block.GetTransform().SetParent(c, false);
}

float clSwipeControl::mStep(const clSwipeControlBlock& block) const {
  return verticalControl ? block.blockSize.y + blockSpacing.y : block.blockSize.x + blockSpacing.x;
}

clSwipeControlBlock* clSwipeControl::AppendBlock() {
  mDropMissingBlocks();
  const int index = BlockCount();
  platform::Object& o = GetScene().CreateObject("SwipeBlock" + std::to_string(index));
  o.SetLayer(GetObject().Layer());
  clSwipeControlBlock* block = o.AddComponent<clSwipeControlBlock>();
  mAdopt(*block, index);
  blocks.emplace_back(block);
  UpdateBlockOffsets();
  return block;
}

// The object must already carry a clSwipeControlBlock; its index and size are overwritten by the
// strip's. Null or a missing component is logged and returns null with the strip unchanged.
clSwipeControlBlock* clSwipeControl::AppendCustomBlock(platform::Object* vGo) {
  if (!vGo) {
    platform::log::Error("Cannot add a null object to the swipe control!");
    return nullptr;
  }
  clSwipeControlBlock* block = vGo->GetComponent<clSwipeControlBlock>();
  if (!block) {
    platform::log::Error("Unable to get swipe control block script from object: " + vGo->Name());
    return nullptr;
  }
  mDropMissingBlocks();
  mAdopt(*block, BlockCount());
  blocks.emplace_back(block);
  UpdateBlockOffsets();
  return block;
}

// Places the blocks one after another, to the right or downwards, changing only the strip's axis.
// The cursor travels the opposite way: four horizontal blocks of step 1 sit at 0, 1, 2 and 3, and
// without hints the cursor runs from cursorMax 0 to cursorMin -3. On a vertical strip cursorMin is
// +3 instead.
void clSwipeControl::UpdateBlockOffsets() {
  mDropMissingBlocks();
  float sum = 0;
  for (auto& h : blocks) {
    clSwipeControlBlock& b = *h.Get();
    glm::vec3 p = b.GetTransform().LocalPosition();
    if (verticalControl)
      p.y = -sum;
    else
      p.x = sum;
    b.GetTransform().SetLocalPosition(p);
    // Travel and snap negate this stored offset to find the cursor position that centres the
    // block.
    b.originalPosition = p;
    sum += mStep(b);
  }
  const int n = BlockCount();
  // Without blocks there is nothing to travel to: the strip stays at 0.
  if (n == 0) {
    cursorMax = cursorMin = 0;
    return;
  }
  // The limits take the last block's step for all of them, so they fit strips whose blocks share
  // one size.
  const float s = mStep(*blocks.back().Get());
  const float sign = verticalControl ? 1.0f : -1.0f;
  cursorMax = 0;
  if (hintMinIndex != 0) cursorMax = sign * s * static_cast<float>(std::min(hintMinIndex, n - 1));
  if (hintMaxIndex <= 0) {
    cursorMin = sign * (sum - s);
  } else {
    const int d = hintMaxIndex < n - 1 ? hintMaxIndex + 1 : n;
    cursorMin = sign * (sum - s * static_cast<float>(d));
  }
}

// cursorMax is the end at the first block and cursorMin the end at the last, whatever their sign,
// so the vertical comparisons are reversed. With limits -3 to 0 and a tolerance of 1, a horizontal
// 1.4 becomes 1. Hitting a stop also clears the momentum, so a push against the end does not build
// up a fling.
void clSwipeControl::CapCursorPositionVector(glm::vec3& p) {
  const float t = overSwipeTolerance;
  if (!verticalControl) {
    if (p.x > cursorMax + t) {
      p.x = cursorMax + t;
      momentum = 0;
    } else if (p.x < cursorMin - t) {
      p.x = cursorMin - t;
      momentum = 0;
    }
  } else {
    if (p.y < cursorMax - t) {
      p.y = cursorMax - t;
      momentum = 0;
    } else if (p.y > cursorMin + t) {
      p.y = cursorMin + t;
      momentum = 0;
    }
  }
}

int clSwipeControl::GetNearestIndex() const {
  // The control stays put while the blocks move with the cursor, so its own world position marks
  // the centre.
  const float centre = mAxis(GetTransform().Position());
  int best = -1;
  float bestD = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const clSwipeControlBlock* b = blocks[i].Get();
    if (!b) continue;
    const float d = std::abs(mAxis(b->GetTransform().Position()) - centre);
    if (best < 0 || d < bestD) best = static_cast<int>(i), bestD = d;
  }
  return best;
}

// Only sets the target; Update does the moving. A block at offset 2 is centred by a cursor at -2.
// An index out of range is ignored.
void clSwipeControl::TravelToBlockIndex(int idx) {
  if (idx < 0 || idx >= BlockCount() || !blocks[idx]) return;
  cursorTargetPosition = -blocks[idx]->originalPosition;
  if (hintMinIndex != 0 || hintMaxIndex != 0) {
    // Horizontal limits run min <= x <= max, vertical max <= y <= min.
    const float lo = verticalControl ? cursorMax : cursorMin;
    const float hi = verticalControl ? cursorMin : cursorMax;
    const float v = mAxis(cursorTargetPosition);
    // std::clamp needs its bounds in order, and the hint indices can make the two limits cross,
    // hence the min and max.
    const float clamped = std::clamp(v, std::min(lo, hi), std::max(lo, hi));
    if (clamped != v) {
      mSetAxis(cursorTargetPosition, clamped);
      momentum = 0;
    }
  }
  cursorAutoControl = true;
  isIdle = false;
  // This is the speed the glide starts with; Update adds to it from there.
  autoControlCurrentSpeed = autoControlMaxSpeed;
}

// Jumps without a glide. As auto control ends up off and momentum at zero, the next Update without
// a touch passes through mReleased, which settles on the nearest block and brings activeIndex and
// the scales up to date.
void clSwipeControl::SnapToBlockIndex(int idx) {
  if (idx < 0 || idx >= BlockCount() || !blocks[idx]) return;
  cursorTargetPosition = -blocks[idx]->originalPosition;
  if (platform::Transform* c = mCursor()) c->SetLocalPosition(cursorTargetPosition);
  cursorAutoControl = false;
  momentum = 0;
}

void clSwipeControl::UpdateBlockScales() {
  const glm::vec3 centre = GetTransform().Position();
  const float pivot = mAxis(centre) + (verticalControl ? scalePivotOffset.y : scalePivotOffset.x);
  const float down = scaleDownDistance;
  const float invisible = scaleInvisibleDistance;
  for (auto& h : blocks) {
    clSwipeControlBlock* b = h.Get();
    if (!b) continue;
    platform::Object& o = b->GetObject();
    const float d = std::abs(pivot - mAxis(b->GetTransform().Position()));
    // Switched-off blocks are still measured in each pass, which is how they come back when they
    // move into range.
    if (d > invisible) {
      if (o.ActiveSelf()) o.SetActive(false);
      continue;
    }
    if (!o.ActiveSelf()) o.SetActive(true);
    const glm::vec3 zero{0, 0, 0}, half{0.5f, 0.5f, 0.5f}, one{1, 1, 1};
    switch (scaleMode) {
      // Shrinks in two stretches that meet at half size. With distances 4 and 5, a block at 0 has
      // scale 1, at 2 it has 0.75, at 4 it has 0.5, at 4.5 it has 0.25 and at 5 it has 0.
      case SCALE_MODE::SCALE_DEFAULT:
        if (d > down)
          o.GetTransform().SetLocalScale(Lerp(zero, half, 1 - (d - down) / Divisor(invisible - down)));
        else
          o.GetTransform().SetLocalScale(Lerp(half, one, 1 - d / Divisor(down)));
        break;
      // Full size up to the scale-down distance, then straight down to nothing: with 4 and 5, a
      // block at 4.5 has scale 0.5.
      case SCALE_MODE::SCALE_BORDER:
        o.GetTransform().SetLocalScale(d > down ? Lerp(zero, one, 1 - (d - down) / Divisor(invisible - down)) : one);
        break;
      case SCALE_MODE::SCALE_NONE:
        break;
    }
  }
}

bool clSwipeControl::mHitTest(glm::vec2& screen, bool& lifted) {
  lifted = false;
  // The camera is looked up again each frame until one is found. The error is logged once, and
  // only when a menu manager exists.
  if (!pCamera) {
    pCamera = menu_camera::MenuCamera();
    if (!pCamera) {
      if (!reportedNoCamera_ && clMenuManager::GetInstance()) {
        platform::log::Error("No Menu Camera Found!");
        reportedNoCamera_ = true;
      }
      return false;
    }
  }
  const platform::Camera* camera = pCamera.Get();
  const platform::input::Input* input = GetScene().GetServices().input;
  if (!camera || !input) return false;
  // Before a grip the ray meets the default layers, so another collider in front can take the
  // press. During a grip only the swipe layer counts, so colliders on other layers do not
  // interrupt the drag.
  const uint32_t mask = swipeControlHasGrip ? layerMask : platform::physics::kDefaultRaycastLayers;
  const platform::Collider2D* own = GetObject().GetComponent<platform::Collider2D>();
  auto hits = [&](const glm::vec2& at) {
    const platform::Ray r = camera->ScreenPointToRay(at);
    auto hit = platform::physics2d::GetRayIntersection(GetScene(), platform::physics::Ray{r.origin, r.direction},
                                                       platform::physics::kInfinity, mask);
    return hit && own && hit->collider == own;
  };
  bool hit = false;
  if (input->TouchCount() > 0) {
    const platform::input::Touch& touch = input->GetTouch(0);
    if (hits(touch.position)) {
      hit = true;
      screen = touch.position;
      lifted = touch.phase == platform::input::TouchPhase::Ended;
    }
  }
  // Where the mouse plays finger 0 it was tested just above.
  if (!clAuxFunctions::mIsMobile() && !input->MouseActsAsTouch() &&
      input->GetMouseButton(platform::input::MouseButton::Left) && hits(input->MousePosition())) {
    hit = true;
    screen = input->MousePosition();
  }
  return hit;
}

// Picks the block to rest on. A strip pulled past an end returns to that end's block; otherwise
// the nearest block is shifted by a count that grows with momentum.
void clSwipeControl::mReleased() {
  const int n = BlockCount();
  if (n == 0) {
    // Nothing to rest on but the start.
    cursorTargetPosition = {0, 0, 0};
    cursorAutoControl = true;
    isIdle = false;
    autoControlCurrentSpeed = autoControlMaxSpeed;
    return;
  }
  const platform::Transform* c = mCursor();
  const float at = c ? mAxis(c->LocalPosition()) : 0;
  int target;
  if (verticalControl) {
    if (at < cursorMax)
      target = 0;
    else if (at > cursorMin)
      target = n - 1;
    else {
      // With a multiplier of 0.005, a momentum of 30 gives 1.5, which rounds to 2 blocks. Upward
      // motion leads to later blocks.
      const int k = RoundHalfEven(std::abs(momentum) * 10 * momentumIndexFlingMultiplier);
      target = GetNearestIndex() + (momentum > 0 ? k : -k);
    }
  } else {
    if (at > cursorMax)
      target = 0;
    else if (at < cursorMin)
      target = n - 1;
    else {
      // Two blocks per unit of momentum: -0.75 gives 1.5, rounded to 2 blocks further on, while
      // 0.25 gives 0.5, rounded to 0.
      const int k = RoundHalfEven(std::abs(momentum) * 10 / 5);
      target = GetNearestIndex() + (momentum < 0 ? k : -k);
    }
  }
  TravelToBlockIndex(std::clamp(target, 0, n - 1));
}

void clSwipeControl::Update() {
  if (!isInputEnabled) return;
  platform::Transform* c = mCursor();
  if (!c) return;
  mDropMissingBlocks();
  const float dt = GetScene().GetTime().deltaTime;

  glm::vec2 screen{0, 0};
  bool lifted = false;
  const bool hit = mHitTest(screen, lifted);
  // Pixels go straight through the cursor's inverse transform. Only differences between frames are
  // used, and screenToSwipeRatio turns them into strip units.
  const glm::vec3 local = c->InverseTransformPoint(glm::vec3(screen, 0));
  const glm::vec2 pointer{local.x, local.y};
  if (hit) {
    swipeControlHasGrip = true;
    if (!isRollOverStateOn) {
      isRollOverStateOn = true;
      // A new press stops a running glide. Storing the pointer now makes this frame's delta zero,
      // so the strip does not jump to the finger.
      cursorAutoControl = false;
      isIdle = false;
      lastScreenTouchPosition = pointer;
      if (touchEventsEnabled && !touchDownNotification.empty())
        clNotificationCenter::PostNotification(this, touchDownNotification);
    } else if (lifted && touchEventsEnabled && !touchUpNotification.empty()) {
      clNotificationCenter::PostNotification(this, touchUpNotification);
    }
  } else {
    // Sliding off the collider counts as a release just as lifting does.
    isRollOverStateOn = false;
    swipeControlHasGrip = false;
  }

  if (cursorAutoControl) {
    if (!isIdle) {
      glm::vec3 p = c->LocalPosition();
      const float target = mAxis(cursorTargetPosition);
      float v = mAxis(p);
      // Covers a share of the remaining distance: speed 7 with a 0.02 s frame closes 14 percent of
      // it. Such steps need not land exactly on the target, so the snap distance ends the glide.
      v += (target - v) * autoControlCurrentSpeed * dt;
      if (std::abs(target - v) < autoControlSnapDistance) {
        v = target;
        isIdle = true;
      }
      mSetAxis(p, v);
      CapCursorPositionVector(p);
      autoControlCurrentSpeed += autoControlAccelFactor * dt;
      c->SetLocalPosition(p);
      // Read after the cursor has moved, since the nearest block is found from world positions.
      // Without blocks the -1 becomes 0.
      if (isIdle) activeIndex = std::max(0, GetNearestIndex());
    }
  } else if (isRollOverStateOn) {
    const float delta = mAxis(glm::vec3(pointer - lastScreenTouchPosition, 0));
    glm::vec3 p = c->LocalPosition();
    mSetAxis(p, mAxis(p) + delta * screenToSwipeRatio);
    // Keeps the division below defined when no time has passed.
    const float step = dt > 0 ? dt : cMIN_DELTA_TIME;
    // A decaying sum of pointer speed: with the default factors, a delta of 20 in 0.02 s adds 0.1,
    // and the decay leaves 0.085. A finger held still loses 15 percent of the momentum per frame,
    // so pausing before the release weakens the fling.
    momentum = (momentum + delta / step * momentumAcc) * momentumDecay;
    CapCursorPositionVector(p);
    c->SetLocalPosition(p);
    lastScreenTouchPosition = pointer;
  } else {
    // Runs for a single frame per release, because it switches auto control on.
    mReleased();
  }

  if (poolActiveIndex && !isIdle) {
    poolActiveIndexIntervalAcc += dt;
    if (poolActiveIndexIntervalAcc > cACTIVE_INDEX_INTERVAL) {
      poolActiveIndexIntervalAcc = 0;
      activeIndex = std::max(0, GetNearestIndex());
    }
  }
  // At rest the blocks keep the scales they already have.
  if (isIdle) return;
  UpdateBlockScales();
}
