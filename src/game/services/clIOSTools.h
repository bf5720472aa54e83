#pragma once
// The iOS build's native helpers. Not an iOS build: every call is empty,
// except the network check, which asks the device rather than claim a
// network that may not be there.
#include <string>

#include "platform/render/texture.h"

class clIOSTools {
 public:
  enum class ImpactFeedback : int { Light = 0, Midium = 1, Heavy = 2 };

  static bool mGetNetworkAvailability();
  static std::string mGetCountryCode() { return {}; }
  static std::string mGetLanguageCode() { return {}; }
  static std::string mGetGameCenterID(const std::string& /*aID*/) { return {}; }
  static long mGetFreeMemory() { return 0; }
  static void mCallFacebook() {}
  static void mAddNotification(const std::string&, const std::string&, const std::string&, const std::string&,
                               const std::string&) {}
  static void mShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/) {}
  static void mShareMedia(const std::string&, const std::string&, const platform::render::Texture&) {}
  static void mInAppRateSystem() {}
  // iOS's own impulse; nothing here (the game's go through clGameFx).
  static void Impact(ImpactFeedback feedback);
};
