#pragma once
// Developer tool for store pictures: releasing the "a" key saves the
// frame as screenshots/screen_NN.png in the data folder, numbered from 01.
// The frame is saved at the window's own resolution (the renderer draws no
// larger frame than the window's).
#include <filesystem>
#include <string>

#include "platform/scene/component.h"

class clTakeStoreScreenshots : public platform::Component {
 public:
  static inline int DEBUG_storeScreenshotID = 0;

  void LateUpdate() override;

  // "screen_03.png" for 3, "screen_12.png" for 12.
  static std::string mFileName(int aNumber);
  static std::filesystem::path mFolder();
};
