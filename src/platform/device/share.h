#pragma once
// Sharing a picture with the device's share sheet, one of the scene's
// services (platform/services.h). The picture is saved as a PNG in a folder
// (the data folder for the game) and handed on with its type and texts. The
// desktop has no share sheet: its own logs where the file is and reports
// that nothing was shared.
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

class DesktopShareSheet final : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override;
};

// "2026-12-23-143005.png" for 23 December 2026, 14:30:05.
std::string ShareScreenshotFileName(const DateTime& localTime);

// Writes `image` as PNG into `folder` (created when missing), named after
// `localTime`. The path written, or empty with a "WARNING: " line.
std::filesystem::path SaveShareScreenshot(const render::Image& image, const std::filesystem::path& folder,
                                          const DateTime& localTime);

}  // namespace platform::device
