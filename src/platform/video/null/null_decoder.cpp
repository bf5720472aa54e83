/*
 * Stands in where video cannot be decoded: Open logs the path and always fails.
 */
#include "platform/video/null/null_decoder.h"

#include "platform/log/log.h"

namespace platform::video {

bool NullDecoder::Open(const std::filesystem::path& file) {
  log::Warning("no video playback here, not playing " + file.string());
  return false;
}

}  // namespace platform::video
