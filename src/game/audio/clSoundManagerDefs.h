#pragma once
// Constants and records of the sound manager: the settings file name and
// the on/off flags with volumes for music and sounds.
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
};
