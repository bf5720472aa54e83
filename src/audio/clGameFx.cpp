/*
 * Gives short gameplay feedback: screen flashes, sounds with a minimum gap between plays, and
 * haptic impulses. Static calls leave requests in shared state or act at once, and the live
 * instance's Update fires the pending flash and runs down the cool-downs. Sounds go through the
 * sound manager, and impulses depend on the player's vibration setting.
 */
#include "audio/clGameFx.h"

#include "audio/clSoundManager.h"
#include "frame/clGameDefs.h"
#include "frame/clGameRefs.h"
#include "persistence/clProfileManager.h"
#include "platform/device/haptics.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clGameFx) {}

void clGameFx::Awake() { instance = platform::Handle<clGameFx>(this); }

void clGameFx::OnDestroy() {
  // Another instance may have registered itself before this one is destroyed; its handle must
  // survive.
  if (instance.Get() == this) instance.Reset();
}

void clGameFx::Update() {
  const float dt = GetScene().GetTime().deltaTime;
  // A request waits until the timer has run out. With 0.15 s at 60 frames a second, about nine
  // frames pass between one flash and the next.
  if (screenFlashElapsedTime > 0) {
    screenFlashElapsedTime -= dt;
  } else if (screenFlashRequest) {
    screenFlashRequest = false;
    // Any colour other than cFLASH_RED gives the plain flash.
    mFireParticle(flashColor == cFLASH_RED ? cPARTICLE_FLASH_RED : cPARTICLE_FLASH, glm::vec3(0));
    // Requests made before this runs out collapse into the next flash.
    screenFlashElapsedTime = cSCREEN_FLASH_INTERVAL;
  }
  for (stManagedSound& s : managedSoundsArray)
    if (s.elapsedTime > 0) s.elapsedTime -= dt;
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

// Only a flag and a colour are kept, so the last call before the flash wins: white and then red
// gives one red flash. Both are static, so a request waits for an instance.
void clGameFx::ScreenFlash(int color) {
  screenFlashRequest = true;
  flashColor = color;
}

void clGameFx::PlayManagedSound(int managedSoundID) { mPlayManaged(managedSoundID, false, 1.0f); }

void clGameFx::PlayManagedSound(int managedSoundID, float pitch) { mPlayManaged(managedSoundID, true, pitch); }

void clGameFx::mPlayManaged(int managedSoundID, bool withPitch, float pitch) {
  // While the table is empty even ID 0 is refused, since 0 >= 0.
  if (managedSoundID < 0 || managedSoundID >= static_cast<int>(managedSoundsArray.size())) {
    platform::log::Error(
        "ERROR: Attempt to play invalid managed sound. Have you supplied a clgameDefs const by mistake? value:" +
        std::to_string(managedSoundID));
    return;
  }
  stManagedSound& s = managedSoundsArray[static_cast<size_t>(managedSoundID)];
  // A play that comes too early is dropped, not queued. With a timeCap of 0.1, a second call 0.05
  // s after the first is silent.
  if (s.elapsedTime > 0) return;
  if (clSoundManager* sound = clGameRefs::pSoundManager.Get()) {
    if (withPitch)
      sound->mPlaySound(s.soundID, false, pitch);
    else
      sound->mPlaySound(s.soundID);
  }
  s.elapsedTime = s.timeCap;
}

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

void clGameFx::ManagedHaptic(ImpactFeedback /*level*/) {
  if (managedHapticElapsedTime <= 0) managedHapticElapsedTime = cMANAGED_HAPTIC_COOLDOWN;
}

void clGameFx::Impact(ImpactFeedback level) {
  const clProfileManager* profile = clGameRefs::pProfileManager.Get();
  // Without a profile the player's preference is unknown, so the device stays still.
  if (!profile || !profile->mGetVibration()) return;
  platform::haptics::Device& device = platform::haptics::CurrentDevice();
  if (!device.CanVibrate()) return;
  // The cast carries over the bare number, so both enums must number their strengths alike.
  device.Impact(static_cast<platform::haptics::Strength>(static_cast<int>(level)));
}
