#pragma once
// Turns the finger (or, on a desktop, the mouse with its first button) into
// the steering input: the offset of the finger from where it went down, in
// pixels, and that offset as screen fractions. One in the scene; the player
// steps it once per frame while playing.
#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform::input {
class Input;
}

class clInputTranslator : public platform::Component {
 public:
  // Width / height below this is a phone; wider screens scale offsets up.
  static constexpr float cPHONE_RATIO_LIMIT = 0.75f;
  static constexpr float cDEFAULT_TABLET_TRANSLATION_FACTOR = 1.5f;

  // Set on its first frame.
  static inline platform::Handle<clInputTranslator> instance;

  bool isPhone = true;
  float ratio = 0;
  float tabletTranslationFactor = cDEFAULT_TABLET_TRANSLATION_FACTOR;
  // The down point follows the finger, so a held offset fades out.
  bool fadeDeltaToZero = false;
  float fadeDeltaFactor = 0.2f;
  // The down point jumps to the finger every frame: the offset becomes the
  // motion since the previous frame.
  bool absolutePositioningOnly = false;
  glm::vec2 touchDownPos{0, 0};
  glm::vec2 touchDelta{0, 0};
  bool hadInputLastFrame = false;
  bool hasInput = false;
  bool inputAquiredThisFrame = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ProcessInput();
  void InitInput();
  void CheckRatio();

  // An offset in pixels as fractions of the screen, 1.5 times as much on
  // screens that are not phone-shaped.
  static glm::vec2 TranslateDelta(float dx, float dy);
  // No finger is down and the first mouse button is not held.
  static bool VerifyNoInput();

 private:
  static const platform::input::Input* mInput();
};
