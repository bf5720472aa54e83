#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/log/log.h"

namespace platform::audio {
namespace {

bool IsSoundFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".wav" || ext == ".ogg";
}

}  // namespace

std::vector<ClipPtr> AudioDevice::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;  // a dangling link is skipped, not a failed folder
    if (it->is_regular_file(entryError) && IsSoundFile(it->path())) files.push_back(it->path());
  }
  if (ec) {
    log::Warning("Audio folder not read: " + folder.string() + ": " + ec.message());
    return {};
  }
  // The game addresses clips by index, so the order must not depend on the
  // file system: by clip name, then by file name for a stem used twice.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    const std::string sa = a.stem().string(), sb = b.stem().string();
    return sa != sb ? sa < sb : a.filename().string() < b.filename().string();
  });
  std::vector<ClipPtr> clips;
  for (const auto& file : files)
    if (auto clip = LoadClip(file)) clips.push_back(std::move(clip));
  return clips;
}

}  // namespace platform::audio
