/*
 * Answers the connection check from the current services and turns a picture into a saved, shared
 * file. The texture overload converts to an image and hands over to the image overload, which does
 * the saving and sharing.
 */
#include "game/services/clAndroidTools.h"

#include "platform/device/connectivity.h"
#include "platform/device/share.h"
#include "platform/files/data_dir.h"
#include "platform/services.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

bool clAndroidTools::mIsConnected() { return platform::CurrentServices().connectivity->IsConnected(); }

std::filesystem::path clAndroidTools::ShareScreenshot(const platform::render::Texture& screenTexture,
                                                      const std::string& messageTxt, const std::string& subjectTxt) {
  return ShareScreenshot(screenTexture.ToImage(), messageTxt, subjectTxt);
}

std::filesystem::path clAndroidTools::ShareScreenshot(const platform::render::Image& screen,
                                                      const std::string& messageTxt, const std::string& subjectTxt) {
  const platform::Services& services = platform::CurrentServices();
  // Saving comes first because the share request carries the file's path. The local time goes into
  // the file name.
  const std::filesystem::path file = platform::device::SaveShareScreenshot(
      screen, platform::DataDir(), platform::DateTimeFromTicks(services.clock->NowLocalTicks()));
  // Without a file the share sheet is not opened, and the caller gets the empty path.
  if (file.empty()) return {};
  services.share->Share({file, cSHARE_MIME_TYPE, messageTxt, subjectTxt});
  return file;
}
