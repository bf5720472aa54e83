#pragma once
// Short gameplay feedback reached through static calls: a full-screen
// flash, rate-limited ("managed") sounds through the sound manager, and
// haptics. One instance lives in the boot scene for the whole game; the
// statics work without it, the flash, the cool-downs and the haptic rolls
// need it. A flash fires its effect and tints the whole screen for a moment
// over the game and the HUD (under the fades); a roll gives its pulses
// through Impact, so only where the player allows vibration.
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"

class clGameFx : public platform::Component {
 public:
  enum class eHapticRollMode : int { DISABLED = -1, ENDLESS = 0, TARGET_COUNT = 1 };
  // Impulse strengths of the device's haptics.
  enum class ImpactFeedback : int { Light = 0, Midium = 1, Heavy = 2 };

  struct stManagedSound {
    int soundID = 0;         // sound index in the sound manager
    float timeCap = 0;       // minimum seconds between two plays
    float elapsedTime = 0;   // seconds left before the next play is allowed
  };

  static constexpr int cFLASH_WHITE = 0;
  static constexpr int cFLASH_RED = 1;
  static constexpr float cSCREEN_FLASH_INTERVAL = 0.15f;
  static constexpr float cMANAGED_HAPTIC_COOLDOWN = 0.3f;
  // The tint: its alpha at the start, fading to nothing over the time.
  static constexpr float cSCREEN_FLASH_ALPHA = 0.45f;
  static constexpr float cSCREEN_FLASH_TIME = 0.3f;
  // Over the HUD and the joystick, under the screen fades (-10).
  static constexpr int cSCREEN_FLASH_GUI_DEPTH = -5;
  static inline const std::string cPARTICLE_FLASH = "Flash";
  static inline const std::string cPARTICLE_FLASH_RED = "FlashRed";

  static constexpr int cMANAGED_SOUND_COIN = 0;
  static constexpr int cMANAGED_SOUND_COIN_DROP = 1;
  static constexpr int cMANAGED_SOUND_ENEMY_HIT = 2;
  static constexpr int cMANAGED_SOUND_ENEMY_DIES = 3;
  static constexpr int cMANAGED_SOUND_WOOD_DESTROYED = 4;
  static constexpr int cMANAGED_SOUND_METAL_BARREL_IMPACT = 5;
  static constexpr int cMANAGED_SOUND_BULLET_ON_METAL = 6;
  static constexpr int cMANAGED_SOUND_BULLET_ON_WOOD = 7;
  static constexpr int cMANAGED_SOUND_BULLET_ON_BODY = 8;
  static constexpr int cMANAGED_SOUND_THUMP = 9;
  static constexpr int cMANAGED_SOUND_BULLET_ON_METAL_HEAVY = 10;
  static constexpr int cMANAGED_SOUND_ELECTRIC = 11;
  static constexpr int cMANAGED_SOUND_JUNK_DESTROYED = 12;
  static constexpr int cMANAGED_SOUND_BULLET_ON_RAY = 13;
  static constexpr int cMANAGED_SOUND_EXPLOSION_NUCLEAR = 14;
  static constexpr int cMANAGED_SOUND_EXPLOSION_SMALL = 15;
  static constexpr int cMANAGED_SOUND_EXPLOSION_BIG = 16;
  static constexpr int cMANAGED_SOUND_RICOCHET = 17;
  static constexpr int cMANAGED_SOUND_SWORD = 18;
  static constexpr int cMANAGED_SOUND_SHOOT_ARROW = 19;
  static constexpr int cMANAGED_SOUND_BURN = 20;

  static inline platform::Handle<clGameFx> instance;

  eHapticRollMode hapticRollMode = eHapticRollMode::DISABLED;
  float hapticRollElapsedTime = 0;
  float hapticRollTargetTime = 0;
  int hapticRollCounter = 0;
  int hapticRollTargetCount = 0;
  bool hapticWithSound = false;
  ImpactFeedback hapticRollIntensity = ImpactFeedback::Light;
  float screenFlashElapsedTime = 0;
  float managedHapticElapsedTime = 0;

  static inline bool screenFlashRequest = false;
  static inline int flashColor = cFLASH_WHITE;
  // No sound of this game is rate-limited yet, so the table starts empty.
  static inline std::vector<stManagedSound> managedSoundsArray;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnGUI() override;

  static void ScreenFlash(int color);
  static void PlayManagedSound(int managedSoundID, float pitch = 1.0f);
  static void StartHapticRoll(eHapticRollMode mode, float interval, int theCount, ImpactFeedback theIntensity,
                              bool withSound);
  static void StopHapticRoll();
  static void ChangeHapticRollIntensity(ImpactFeedback theIntensity);
  // One impulse on the device, only while the player's vibration
  // preference is on (no profile yet: off).
  static void Impact(ImpactFeedback level);

  // One impulse unless one was given less than the cool-down ago.
  void ManagedHaptic(ImpactFeedback level);
  void HapticSound(ImpactFeedback /*feedback*/) {}
  // The named particle under the run's engine object, or a scene root
  // between worlds; nothing when the template is missing.
  platform::Handle<platform::Object> mFireParticle(const std::string& aParticle, const glm::vec3& aPosition);

  // The tint drawn now (alpha 0 when none).
  glm::vec4 FlashTint() const;

 private:
  // One frame of the roll: a pulse each interval (at most one a frame);
  // a counted roll stops after its last.
  void mStepHapticRoll(float dt);

  float flashTimeLeft_ = 0;
  glm::vec3 flashRgb_{1, 1, 1};
};
