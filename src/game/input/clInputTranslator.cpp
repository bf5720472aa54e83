/*
 * Follows the first finger or the held mouse as an offset from an anchor point, and converts pixel
 * offsets into shares of the screen. ProcessInput keeps the state from frame to frame: a press
 * sets the anchor, later frames measure from it and a release clears the offset. Start makes the
 * component the shared instance, which the static TranslateDelta uses for its tablet factor.
 * VerifyNoInput needs no instance and is handed to the menus as a hook in Awake.
 */
#include "game/input/clInputTranslator.h"

#include <algorithm>

#include "game/core/clAuxFunctions.h"
#include "game/core/clInterpolator.h"
#include "game/menus/clMenuHooks.h"
#include "platform/input/input.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clInputTranslator) {
  b.Field("tabletTranslationFactor", &clInputTranslator::tabletTranslationFactor);
  b.Field("fadeDeltaToZero", &clInputTranslator::fadeDeltaToZero);
  b.Field("fadeDeltaFactor", &clInputTranslator::fadeDeltaFactor);
  b.Field("absolutePositioningOnly", &clInputTranslator::absolutePositioningOnly);
}

namespace {

// The portrait screen the game is laid out for, when no input reports one.
constexpr int kDefaultWidth = 768;
constexpr int kDefaultHeight = 1024;

void ScreenSize(const platform::input::Input* input, float& width, float& height) {
  width = static_cast<float>(input ? input->ScreenWidth() : kDefaultWidth);
  height = static_cast<float>(input ? input->ScreenHeight() : kDefaultHeight);
}

bool MouseHeld(const platform::input::Input& input) {
  return input.GetMouseButton(platform::input::MouseButton::Left);
}

}  // namespace

// The static methods have no component to ask for its scene, so they go through the current one;
// the result is null when there is none.
const platform::input::Input* clInputTranslator::mInput() {
  platform::Scene* scene = platform::Scene::Current();
  return scene ? scene->GetServices().input : nullptr;
}

void clInputTranslator::Awake() {
  // The popups' release gate asks the same question the player does.
  clMenuHooks::pVerifyNoInput = &clInputTranslator::VerifyNoInput;
}

void clInputTranslator::Start() {
  instance = this;
  CheckRatio();
  InitInput();
}

void clInputTranslator::OnDestroy() {
  // If another component has since become the instance, destroying this one must leave that
  // instance and the hook in place.
  if (instance.Get() == this) {
    instance.Reset();
    clMenuHooks::pVerifyNoInput = nullptr;
  }
}

void clInputTranslator::CheckRatio() {
  float width = 0, height = 0;
  ScreenSize(GetScene().GetServices().input, width, height);
  ratio = width / height;
  isPhone = ratio < cPHONE_RATIO_LIMIT;
}

void clInputTranslator::InitInput() {
  hadInputLastFrame = false;
  hasInput = false;
  touchDelta = {0, 0};
}

void clInputTranslator::ProcessInput() {
  hasInput = false;
  inputAquiredThisFrame = false;

  const platform::input::Input* input = GetScene().GetServices().input;
  bool havePoint = false;
  glm::vec2 point{0, 0};
  if (input) {
    if (input->TouchCount() > 0) {
      point = input->GetTouch(0).position;
      havePoint = true;
    }
    // On a desktop a held mouse button overrides a finger that is down at the same time.
    if (!clAuxFunctions::mIsMobile() && MouseHeld(*input)) {
      point = input->MousePosition();
      havePoint = true;
    }
  }
  hasInput = havePoint;

  if (hadInputLastFrame && hasInput) {
    // Taken before the anchor moves, or absolute positioning would always give zero. With that
    // option on, the offset is the movement since the last frame; otherwise it counts from the
    // anchor.
    touchDelta = point - touchDownPos;
    if (absolutePositioningOnly) touchDownPos = point;
    if (fadeDeltaToZero) {
      // The factor is limited to 0 … 1 before it serves as a blend weight. The moved anchor shows
      // only in the next frame's offset.
      const float t = std::clamp(fadeDeltaFactor, 0.0f, 1.0f);
      touchDownPos.x = clInterpolator::LerpEx(touchDownPos.x, point.x, t);
      touchDownPos.y = clInterpolator::LerpEx(touchDownPos.y, point.y, t);
    }
  } else if (hadInputLastFrame) {
    hadInputLastFrame = false;
    touchDelta = {0, 0};
  } else if (hasInput) {
    // The offset keeps its value: zero after a release.
    touchDownPos = point;
    // The press frame only sets the anchor, so an offset is first measured in the frame after it.
    hadInputLastFrame = true;
    inputAquiredThisFrame = true;
  }
}

// Each axis is divided by its own screen size: on 768 x 1024, a move of (76.8, 102.4) gives (0.1,
// 0.1), and on a screen that is not a phone this is then scaled by the factor. The ratio is worked
// out anew on each call and stored in the instance, so it follows a change of screen size. Without
// an instance the default factor applies.
glm::vec2 clInputTranslator::TranslateDelta(float dx, float dy) {
  float width = 0, height = 0;
  ScreenSize(mInput(), width, height);
  const float screenRatio = width / height;
  const bool phone = screenRatio < cPHONE_RATIO_LIMIT;
  float factor = cDEFAULT_TABLET_TRANSLATION_FACTOR;
  if (clInputTranslator* self = instance.Get()) {
    self->ratio = screenRatio;
    self->isPhone = phone;
    factor = self->tabletTranslationFactor;
  }
  glm::vec2 out{dx / width, dy / height};
  if (!phone) out *= factor;
  return out;
}

bool clInputTranslator::VerifyNoInput() {
  const platform::input::Input* input = mInput();
  if (!input) return true;
  // Fingers count on a desktop too (a touch screen, or a scripted finger):
  // the steering reads them there, so "no input" must not overlook them.
  if (input->TouchCount() > 0) return false;
  // On mobile the mouse is ignored, as in ProcessInput, so no fingers means no input.
  return clAuxFunctions::mIsMobile() || !MouseHeld(*input);
}
