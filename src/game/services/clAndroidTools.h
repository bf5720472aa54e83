#pragma once
// The bridge to the phone-side plug-in of the Android build. This is not
// an Android build: the locale codes and ids answer as off Android, the
// social page and the publisher's advert do nothing, and the calls that
// have a desktop meaning take it: the internet check asks the device, and
// a shared screenshot is saved in the data folder and handed to the
// device's share sheet (on the desktop there is none, so it stays there).
#include <filesystem>
#include <string>

#include "platform/render/image.h"
#include "platform/render/texture.h"

class clAndroidTools {
 public:
  static inline const std::string cPLUGIN_CLASS = "com.dunmarsh.nativebridge.AndroidTools";
  static inline const std::string cNOT_ON_ANDROID = "Not on Android Platform when requesting locale";
  // What the share intent is told the file is: the screenshot is a PNG.
  static inline const std::string cSHARE_MIME_TYPE = "image/png";

  // Whether the device has a network beyond itself (platform::device).
  static bool mIsConnected();
  static std::string mGetAndroidLocaleLanguageCode() { return cNOT_ON_ANDROID; }
  static std::string mGetAndroidLocaleCountryCode() { return cNOT_ON_ANDROID; }
  static std::string mGetGoogleLeaderboardID() { return {}; }
  static void mCallFacebook() {}
  static void mCallPellworthInterstitiel() {}
  // The platform level of the Android build; 0 elsewhere.
  static int mGetSDKLevel() { return 0; }

  // Saves the picture as "yyyy-MM-dd-HHmmss.png" in the data folder and
  // offers it to the share sheet with the two texts. The file written, or
  // empty (and a warning) when there was nothing to save.
  static std::filesystem::path ShareScreenshot(const platform::render::Texture& screenTexture,
                                               const std::string& messageTxt, const std::string& subjectTxt);
  static std::filesystem::path ShareScreenshot(const platform::render::Image& screen, const std::string& messageTxt,
                                               const std::string& subjectTxt);
};
