/*
 * Turns static calls from gameplay into flashes, sounds and vibration. ScreenFlash only leaves a
 * static request, which Update takes up once the flash interval has run out and OnGUI then draws
 * as a fading tint. A managed sound goes out at once and arms a timer in its table entry, which
 * Update counts down. StartHapticRoll sets a roll up on the instance, Update steps it, and its
 * pulses pass through Impact, where the player's preference is checked.
 */
#include "game/audio/clGameFx.h"

#include "game/audio/clSoundManager.h"
#include "game/core/clGameDefs.h"
#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "platform/device/haptics.h"
#include "platform/gui/gui.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clGameFx) {}

void clGameFx::Awake() { instance = platform::Handle<clGameFx>(this); }

void clGameFx::OnDestroy() {
  // Only the component still registered clears the handle, so destroying an older one late leaves
  // a newer instance in place.
  if (instance.Get() == this) instance.Reset();
}

namespace {
const glm::vec3 kFlashWhite{1, 1, 0.92f};
const glm::vec3 kFlashRed{0.9f, 0.08f, 0.05f};
}  // namespace

void clGameFx::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  // Counted down before a flash may start below, so a new flash keeps its full time in its first
  // frame.
  if (flashTimeLeft_ > 0) flashTimeLeft_ -= dt;
  // The frame that uses up the interval starts nothing; a waiting request is taken on the next
  // one.
  if (screenFlashElapsedTime > 0) {
    screenFlashElapsedTime -= dt;
  } else if (screenFlashRequest) {
    screenFlashRequest = false;
    const bool red = flashColor == cFLASH_RED;
    mFireParticle(red ? cPARTICLE_FLASH_RED : cPARTICLE_FLASH, glm::vec3(0));
    flashRgb_ = red ? kFlashRed : kFlashWhite;
    flashTimeLeft_ = cSCREEN_FLASH_TIME;
    // Requests made before this runs out collapse into the next flash.
    screenFlashElapsedTime = cSCREEN_FLASH_INTERVAL;
  }
  for (stManagedSound& s : managedSoundsArray)
    if (s.elapsedTime > 0) s.elapsedTime -= dt;
  if (managedHapticElapsedTime > 0) managedHapticElapsedTime -= dt;
  mStepHapticRoll(dt);
}

glm::vec4 clGameFx::FlashTint() const {
  // Linear fade: with 0.1 s of the 0.3 s left, alpha is 0.45 * 0.1 / 0.3 = 0.15.
  const float alpha = flashTimeLeft_ > 0 ? cSCREEN_FLASH_ALPHA * flashTimeLeft_ / cSCREEN_FLASH_TIME : 0;
  return {flashRgb_, alpha};
}

void clGameFx::OnGUI() {
  const glm::vec4 tint = FlashTint();
  if (!(tint.a > 0)) return;
  const glm::vec2 screen = platform::gui::ScreenSize();
  const glm::vec4 colour = platform::gui::Color();
  const int depth = platform::gui::Depth();
  platform::gui::SetDepth(cSCREEN_FLASH_GUI_DEPTH);
  platform::gui::SetColor(tint);
  platform::gui::DrawTexture({0, 0, screen.x, screen.y}, nullptr);
  // Colour and depth outlive this call, so both are put back or later GUI drawing would inherit
  // the tint.
  platform::gui::SetColor(colour);
  platform::gui::SetDepth(depth);
}

void clGameFx::mStepHapticRoll(float dt) {
  // Asked before and after the pulse: before, so a target of 0 gives no pulse; after, so the roll
  // is disabled in the frame of its last one.
  const auto counted = [this] {
    return hapticRollMode == eHapticRollMode::TARGET_COUNT && hapticRollCounter >= hapticRollTargetCount;
  };
  if (hapticRollMode == eHapticRollMode::DISABLED) return;
  if (!counted()) {
    hapticRollElapsedTime += dt;
    // Frame times summed to the interval may fall a rounding short of it.
    if (hapticRollElapsedTime + 1e-5f < hapticRollTargetTime) return;
    // The overshoot is dropped, not carried over: an interval of 0.1 s at 0.03 s a frame pulses
    // every 0.12 s.
    hapticRollElapsedTime = 0;
    Impact(hapticRollIntensity);
    if (hapticWithSound) HapticSound(hapticRollIntensity);
    ++hapticRollCounter;
  }
  if (counted()) hapticRollMode = eHapticRollMode::DISABLED;
}

platform::Handle<platform::Object> clGameFx::mFireParticle(const std::string& aParticle,
                                                            const glm::vec3& aPosition) {
  // Looked up afresh: the engine is gone between worlds.
  platform::Transform* parent = clGameRefs::pEngine.pTransform.Get();
  platform::Object* effect = GetScene().Instantiate(clGameDefs::cPREFAB_PARTICLE_PATH + aParticle, parent);
  if (!effect) return {};
  effect->SetName(aParticle);
  effect->GetTransform().SetPosition(aPosition);
  return effect->GetHandle();
}

// Calls made before the next flash merge into one request with the last colour.
void clGameFx::ScreenFlash(int color) {
  screenFlashRequest = true;
  flashColor = color;
}

void clGameFx::PlayManagedSound(int managedSoundID, float pitch) {
  // The id indexes managedSoundsArray, not the sound manager's list; while the table is empty,
  // every id ends here.
  if (managedSoundID < 0 || managedSoundID >= static_cast<int>(managedSoundsArray.size())) {
    platform::log::Error(
        "Attempt to play invalid managed sound. Have you supplied a clgameDefs const by mistake? value:" +
        std::to_string(managedSoundID));
    return;
  }
  stManagedSound& s = managedSoundsArray[static_cast<size_t>(managedSoundID)];
  if (s.elapsedTime > 0) return;
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) sound->mPlaySound(s.soundID, {.pPitch = pitch});
  // Armed even when there was no sound manager to play it.
  s.elapsedTime = s.timeCap;
}

// Replaces a running roll and starts its count anew. The first pulse comes one interval later, not
// at once, and theCount matters only in TARGET_COUNT mode.
void clGameFx::StartHapticRoll(eHapticRollMode mode, float interval, int theCount, ImpactFeedback theIntensity,
                               bool withSound) {
  clGameFx* fx = instance.Get();
  if (!fx) return;
  fx->hapticRollMode = mode;
  fx->hapticRollTargetTime = interval;
  fx->hapticRollTargetCount = theCount;
  fx->hapticRollIntensity = theIntensity;
  fx->hapticWithSound = withSound;
  fx->hapticRollCounter = 0;
  fx->hapticRollElapsedTime = 0;
}

void clGameFx::StopHapticRoll() {
  if (clGameFx* fx = instance.Get()) fx->hapticRollMode = eHapticRollMode::DISABLED;
}

void clGameFx::ChangeHapticRollIntensity(ImpactFeedback theIntensity) {
  if (clGameFx* fx = instance.Get()) fx->hapticRollIntensity = theIntensity;
}

void clGameFx::ManagedHaptic(ImpactFeedback level) {
  if (managedHapticElapsedTime > 0) return;
  // Armed before Impact decides, so a pulse that the preference suppresses still uses up the
  // cool-down.
  managedHapticElapsedTime = cMANAGED_HAPTIC_COOLDOWN;
  Impact(level);
}

void clGameFx::Impact(ImpactFeedback level) {
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  if (!profile || !profile->mGetVibration()) return;
  platform::haptics::Device& device = *platform::CurrentServices().haptics;
  if (!device.CanVibrate()) return;
  // The cast goes by number, so the values of ImpactFeedback must stay in step with the platform's
  // Strength.
  device.Impact(static_cast<platform::haptics::Strength>(static_cast<int>(level)));
}
