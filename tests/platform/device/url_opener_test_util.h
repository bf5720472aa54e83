#pragma once
// The desktop's URL opener as a scene's opener, with the start of xdg-open
// written down instead of made. It must outlive every use by the scene.
#include <string>
#include <vector>

#include "platform/device/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

namespace platform::device_test {

class SpawnRecorder {
 public:
  explicit SpawnRecorder(platform::Scene& scene) { scene.GetServices().urlOpener = &opener; }
  SpawnRecorder(const SpawnRecorder&) = delete;
  SpawnRecorder& operator=(const SpawnRecorder&) = delete;

  // The argument lists the opener was started with, in order.
  std::vector<std::vector<std::string>> calls;

 private:
  platform::device::DesktopUrlOpener opener{[this](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    return true;
  }};
};

}  // namespace platform::device_test
