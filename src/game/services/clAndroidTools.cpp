#include "game/services/clAndroidTools.h"

#include "platform/device/connectivity.h"
#include "platform/device/share.h"
#include "platform/files/data_dir.h"

bool clAndroidTools::mIsConnected() { return platform::device::IsConnected(); }

std::filesystem::path clAndroidTools::ShareScreenshot(const platform::render::Texture& screenTexture,
                                                      const std::string& messageTxt, const std::string& subjectTxt) {
  return ShareScreenshot(screenTexture.ToImage(), messageTxt, subjectTxt);
}

std::filesystem::path clAndroidTools::ShareScreenshot(const platform::render::Image& screen,
                                                      const std::string& messageTxt, const std::string& subjectTxt) {
  const std::filesystem::path file = platform::device::SaveShareScreenshot(screen, platform::DataDir());
  if (file.empty()) return {};
  platform::device::CurrentShareSheet().Share({file, cSHARE_MIME_TYPE, messageTxt, subjectTxt});
  return file;
}
