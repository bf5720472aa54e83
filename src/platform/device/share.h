#pragma once
// Sharing a picture with the device's share sheet. The picture is saved
// as a PNG in a folder (the data folder for the game) and handed on with
// its type and texts. The desktop has no share sheet: the default one logs
// where the file is and reports that nothing was shared.
#include <filesystem>
#include <string>

#include "platform/render/image.h"
#include "platform/time/date_time.h"

namespace platform::device {

inline constexpr const char* kPngMimeType = "image/png";

struct ShareRequest {
  std::filesystem::path file;
  std::string mimeType;  // of the file as written: kPngMimeType for our screenshots
  std::string text;
  std::string subject;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Whether the request was handed to a share sheet.
  virtual bool Share(const ShareRequest& request) = 0;
};

// The sheet in use: the override when set, else the desktop's (none).
ShareSheet& CurrentShareSheet();
// Null restores the default. The caller keeps `sheet` alive while set.
void SetShareSheetOverride(ShareSheet* sheet);

// "2026-12-23-143005.png" for 23 December 2026, 14:30:05.
std::string ShareScreenshotFileName(const DateTime& localTime);

// Writes `image` as PNG into `folder` (created when missing), named after
// the local time now. The path written, or empty with a "WARNING: " line.
std::filesystem::path SaveShareScreenshot(const render::Image& image, const std::filesystem::path& folder);

}  // namespace platform::device
