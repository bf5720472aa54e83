#pragma once
// Constants and records of the sound manager: the settings file name and
// the on/off flags with volumes for music and sounds, and how one sound
// plays.
#include <optional>
#include <string>

class clSoundManagerDefs {
 public:
  static inline const std::string cSOUND_DATA_FILENAME = "sound.dat";

  struct stDataInfo {
    bool pCanPlay = true;
    float pVolume = 1.0f;

    stDataInfo() = default;
    stDataInfo(bool aCanPlay, float aVolume) : pCanPlay(aCanPlay), pVolume(aVolume) {}
  };

  struct stCapabilities {
    stDataInfo pMusic;
    stDataInfo pSound;

    stCapabilities() = default;
    // Music and sounds start alike.
    stCapabilities(bool aCanPlay, float aVolume) : pMusic(aCanPlay, aVolume), pSound(aCanPlay, aVolume) {}
  };

  enum class enFade : int { Null = 0, In = 1, Out = 2 };

  // How one sound plays; the defaults play it once, at once, at the sound
  // volume and pitch 1.
  struct stPlayOptions {
    bool pLoop = false;
    float pDelay = 0;  // seconds; a delayed sound starts no fade
    // Unset: the sound volume. pVolume is taken as it is; pVolumePercent,
    // which wins when both are set, is in percent of the sound volume.
    std::optional<float> pVolume = std::nullopt;
    std::optional<float> pVolumePercent = std::nullopt;
    float pPitch = 1;
    enFade pFade = enFade::Null;
    float pFadeFrequency = 0;
    float pFadeAmount = 0;
    // Plays nothing while the same clip, started less than this many seconds
    // ago, sounds at least as loud. A sound limited so never loops.
    std::optional<float> pRepeatLimit = std::nullopt;
  };
};
