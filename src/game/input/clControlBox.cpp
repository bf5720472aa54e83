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
  pRegion.pDown = {0, 0, w, h / cDOWN_REGION_HEIGHT_DIVISOR};
  pRegion.pUp = {};
  pEnabled = false;
}

const platform::input::Input* clControlBox::mInput() const {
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
  return i >= 0 && i < static_cast<int>(cCONTROL_KEYCODE.size()) ? cCONTROL_KEYCODE[i] : platform::input::Key::Unknown;
}

bool clControlBox::mIsControlDown(enControlButton aID) const {
  const platform::input::Input* in = mInput();
  if (!pEnabled || !in) return false;
  if (pType == enControlType::Keyboard) {
    const platform::input::Key key = mKey(aID);
    return key != platform::input::Key::Unknown && in->GetKeyDown(key);
  }
  const clGeoFunctions::stRect* rect = mRegion(aID);
  if (!rect) return false;
  if (pType == enControlType::Mouse)
    return in->GetMouseButtonDown(MouseButton::Left) && clGeoFunctions::mPointInRect(in->MousePosition(), *rect);
  if (pType == enControlType::Touch)
    for (const auto& t : in->Touches())
      if (t.phase == TouchPhase::Began && clGeoFunctions::mPointInRect(t.position, *rect)) return true;
  return false;
}

bool clControlBox::mIsControlPress(enControlButton aID, glm::vec2& aTouchPos) const {
  const platform::input::Input* in = mInput();
  if (!pEnabled || !in) return false;
  if (pType == enControlType::Keyboard) {
    const platform::input::Key key = mKey(aID);
    return key != platform::input::Key::Unknown && in->GetKey(key);
  }
  const clGeoFunctions::stRect* rect = mRegion(aID);
  if (!rect) return false;
  if (pType == enControlType::Mouse) {
    if (!in->GetMouseButton(MouseButton::Left) || !clGeoFunctions::mPointInRect(in->MousePosition(), *rect))
      return false;
    aTouchPos = in->MousePosition();
    return true;
  }
  if (pType == enControlType::Touch)
    for (const auto& t : in->Touches()) {
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
      if (!clGeoFunctions::mPointInRect(t.position, *rect)) continue;
      // The finger's own position, for either region.
      aTouchPos = t.position;
      return true;
    }
  return false;
}

bool clControlBox::mIsControlUp(enControlButton aID) const {
  const platform::input::Input* in = mInput();
  if (!pEnabled || !in) return false;
  if (pType == enControlType::Keyboard) {
    const platform::input::Key key = mKey(aID);
    return key != platform::input::Key::Unknown && in->GetKeyUp(key);
  }
  const clGeoFunctions::stRect* rect = mRegion(aID);
  if (!rect) return false;
  if (pType == enControlType::Mouse)
    return in->GetMouseButtonUp(MouseButton::Left) && clGeoFunctions::mPointInRect(in->MousePosition(), *rect);
  if (pType == enControlType::Touch)
    for (const auto& t : in->Touches())
      if (t.phase == TouchPhase::Ended && clGeoFunctions::mPointInRect(t.position, *rect)) return true;
  return false;
}
