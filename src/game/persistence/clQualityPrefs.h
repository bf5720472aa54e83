#pragma once
// The drawing quality chosen on the options screen, kept in "quality.dat"
// in the data folder (one byte: 1 high, 0 low) beside the profile, whose
// layout stays as it is. Low draws without shadows, for weak machines. A
// missing or unreadable file means high.
#include <string>

#include "platform/render/renderer.h"

namespace platform {
class Scene;
}

class clQualityPrefs {
 public:
  static inline const std::string cDATA_FILENAME = "quality.dat";

  static platform::render::Quality mLoad();
  static bool mSave(platform::render::Quality aQuality);
  // Hands the stored choice to the scene's renderer, when it has one.
  static void mApply(platform::Scene& aScene);
  // The quality in force: the renderer's, else the stored choice.
  static platform::render::Quality mCurrent(platform::Scene& aScene);
  // Switches the scene's renderer to the other quality and stores it;
  // returns the quality now in force.
  static platform::render::Quality mToggle(platform::Scene& aScene);
};
