/*
 * Tells whether a control went down, is held or went up by reading the input at the moment of the
 * call; it remembers no press between calls. The constructor picks touch or mouse and sizes the
 * lower region, while keyboard reading needs pType to be set from outside. The public questions
 * all go through mIsControl, which answers false until the box is enabled.
 */
#include "game/input/clControlBox.h"

#include "game/core/clAuxFunctions.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace {
using platform::input::MouseButton;
using platform::input::TouchPhase;
}  // namespace

clControlBox::clControlBox(const platform::input::Input* input) : input_(input) {
  pType = clAuxFunctions::mIsMobile() ? enControlType::Touch : enControlType::Mouse;
  const platform::input::Input* in = mInput();
  const float w = in ? static_cast<float>(in->ScreenWidth()) : 0;
  const float h = in ? static_cast<float>(in->ScreenHeight()) : 0;
  // Measured once, at construction: a screen 1200 high gives a region 1000 high, and a later
  // change of size does not reach it. Without an input the region has no size.
  pRegion.pDown = {0, 0, w, h / cDOWN_REGION_HEIGHT_DIVISOR};
  pRegion.pUp = {};
  pEnabled = false;
}

const platform::input::Input* clControlBox::mInput() const {
  // The scene is looked up on each call, so a box without its own input follows a change of scene.
  if (input_) return input_;
  platform::Scene* scene = platform::Scene::Current();
  return scene ? scene->GetServices().input : nullptr;
}

const clGeoFunctions::stRect* clControlBox::mRegion(enControlButton aID) const {
  switch (aID) {
    case enControlButton::RegionDown:
      return &pRegion.pDown;
    case enControlButton::RegionUp:
      return &pRegion.pUp;
    default:
      return nullptr;
  }
}

platform::input::Key clControlBox::mKey(enControlButton aID) const {
  const int i = static_cast<int>(aID);
  // The id is used as an index into the key table, so one outside it gives Unknown, which
  // mIsControl answers with false.
  return i >= 0 && i < static_cast<int>(cCONTROL_KEYCODE.size()) ? cCONTROL_KEYCODE[i] : platform::input::Key::Unknown;
}

bool clControlBox::mIsControl(enControlButton aID, enEdge aEdge, glm::vec2* aTouchPos) const {
  const platform::input::Input* in = mInput();
  if (!pEnabled || !in) return false;
  if (pType == enControlType::Keyboard) {
    const platform::input::Key key = mKey(aID);
    if (key == platform::input::Key::Unknown) return false;
    switch (aEdge) {
      case enEdge::Down: return in->GetKeyDown(key);
      case enEdge::Held: return in->GetKey(key);
      case enEdge::Up: return in->GetKeyUp(key);
    }
    return false;
  }
  const clGeoFunctions::stRect* rect = mRegion(aID);
  if (!rect) return false;
  if (pType == enControlType::Mouse) {
    const bool button = aEdge == enEdge::Down   ? in->GetMouseButtonDown(MouseButton::Left)
                        : aEdge == enEdge::Held ? in->GetMouseButton(MouseButton::Left)
                                                : in->GetMouseButtonUp(MouseButton::Left);
    // The position is written only together with a true answer; on false the caller's value stays
    // as it was.
    if (!button || !clGeoFunctions::mPointInRect(in->MousePosition(), *rect)) return false;
    if (aTouchPos) *aTouchPos = in->MousePosition();
    return true;
  }
  // The first finger that fits both phase and region answers, so one finger can hold the lower
  // region while another holds the upper.
  if (pType == enControlType::Touch)
    for (const auto& t : in->Touches()) {
      const bool ended = t.phase == TouchPhase::Ended;
      // A finger is held from its Began frame on. A canceled one is neither held nor up, so a hold
      // can end without an Up.
      const bool phase = aEdge == enEdge::Down   ? t.phase == TouchPhase::Began
                         : aEdge == enEdge::Held ? !ended && t.phase != TouchPhase::Canceled
                                                 : ended;
      if (!phase || !clGeoFunctions::mPointInRect(t.position, *rect)) continue;
      // The finger's own position, for either region.
      if (aTouchPos) *aTouchPos = t.position;
      return true;
    }
  return false;
}

bool clControlBox::mIsControlDown(enControlButton aID) const { return mIsControl(aID, enEdge::Down, nullptr); }

bool clControlBox::mIsControlPress(enControlButton aID, glm::vec2& aTouchPos) const {
  return mIsControl(aID, enEdge::Held, &aTouchPos);
}

bool clControlBox::mIsControlUp(enControlButton aID) const { return mIsControl(aID, enEdge::Up, nullptr); }
