#pragma once
// Reads what a sound file says about itself (rate, channels, length) from
// its headers, without decoding it: WAV (RIFF) and Ogg Vorbis.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::audio {

struct ClipInfo {
  int frequency = 0;
  int channels = 0;
  int64_t samples = 0;
};

// Fills `error` with a short reason when the file is unreadable or of a kind
// it does not know.
std::optional<ClipInfo> ReadClipInfo(const std::filesystem::path& path, std::string& error);

}  // namespace platform::audio
