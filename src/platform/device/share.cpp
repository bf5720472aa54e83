/*
 * Turns an image into a time-named PNG on disk, and gives the desktop's answer to a share request.
 * The two halves are separate: saving returns a path, while Share only logs the path it is given
 * and writes nothing.
 */
#include "platform/device/share.h"

#include <cstdio>

#include "platform/files/file_io.h"
#include "platform/log/log.h"

namespace platform::device {

bool DesktopShareSheet::Share(const ShareRequest& request) {
  log::Info("No share sheet on this device; the picture stays at " + request.file.string());
  return false;
}

// Zero padding makes names sort by time. Two pictures from the same second get the same name, so
// the later one replaces the earlier.
std::string ShareScreenshotFileName(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d-%02d%02d%02d.png", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::filesystem::path SaveShareScreenshot(const render::Image& image, const std::filesystem::path& folder,
                                          const DateTime& localTime) {
  if (image.Empty()) {
    log::Warning("no picture to share");
    return {};
  }
  std::error_code ec;
  // The error is not checked here: without a folder the write below fails and gives the empty
  // result.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / ShareScreenshotFileName(localTime);
  const std::vector<uint8_t> png = render::EncodePng(image);
  if (png.empty() || !WriteFileAtomic(file, png)) {
    log::Warning("could not save the picture to share as " + file.string());
    return {};
  }
  return file;
}

}  // namespace platform::device
