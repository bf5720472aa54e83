/*
 * Picks the backend behind the Decoder interface: Null gets a NullDecoder, Default and FFmpeg both
 * a ModuleDecoder.
 */
#include "platform/video/decoder.h"

#include "platform/video/module/module_decoder.h"
#include "platform/video/null/null_decoder.h"

namespace platform::video {

std::unique_ptr<Decoder> CreateDecoder(Backend backend) {
  if (backend == Backend::Null) return std::make_unique<NullDecoder>();
  return std::make_unique<ModuleDecoder>();
}

}  // namespace platform::video
