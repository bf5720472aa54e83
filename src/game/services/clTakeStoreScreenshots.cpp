/*
 * Watches for the key release after the frame's updates and has the renderer save a numbered
 * picture.
 */
#include "game/services/clTakeStoreScreenshots.h"

#include "platform/files/data_dir.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clTakeStoreScreenshots) {}

// Pads to two digits only: 7 gives "screen_07.png", 100 gives "screen_100.png".
std::string clTakeStoreScreenshots::mFileName(int aNumber) {
  return (aNumber < 10 ? "screen_0" : "screen_") + std::to_string(aNumber) + ".png";
}

std::filesystem::path clTakeStoreScreenshots::mFolder() { return platform::DataDir() / "screenshots"; }

void clTakeStoreScreenshots::LateUpdate() {
  const platform::Services& services = GetScene().GetServices();
  if (!services.input || !services.input->GetKeyUp(platform::input::Key::A)) return;
  // The counter is static, so numbering carries on across scenes but starts again with each
  // launch. A number is used up even when saving fails.
  ++DEBUG_storeScreenshotID;
  const std::filesystem::path file = mFolder() / mFileName(DEBUG_storeScreenshotID);
  if (!services.renderer) {
    platform::log::Warning("no renderer, no store screenshot " + file.string());
    return;
  }
  std::error_code ec;
  // The error code overload keeps a folder that cannot be made from throwing.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (services.renderer->SaveScreenshot(file)) platform::log::Info("Store screenshot written to " + file.string());
}
