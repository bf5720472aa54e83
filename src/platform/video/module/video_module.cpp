/*
 * Connects the shared module loader to the decoder factory. One slot serves the whole process, and
 * decoders are made through the factory of the module it hands out.
 */
#include "platform/video/module/video_module.h"

namespace platform::video {
namespace {

bool Accepts(void* factory) {
  // Asks for a trial decoder, deleted on return; null means the module refused this interface
  // version.
  std::unique_ptr<Decoder> probe(reinterpret_cast<DecoderFactory>(factory)(kDecoderInterfaceVersion));
  return probe != nullptr;
}

ModuleSlot& Slot() {
  static ModuleSlot slot({EMBERFALL_VIDEO_MODULE_NAME, EMBERFALL_INSTALLED_MODULE_DIR, EMBERFALL_MODULE_DIR,
                          kFfmpegFactoryName, "video module", &Accepts});
  return slot;
}

}  // namespace

std::shared_ptr<const VideoModule> VideoModule::Acquire(std::string& failure) {
  std::shared_ptr<const Module> module = Slot().Acquire(failure);
  if (!module) return nullptr;
  // Each call makes a new wrapper, but the wrappers share ownership of the loaded module.
  return std::make_shared<const VideoModule>(std::move(module));
}

std::unique_ptr<Decoder> VideoModule::NewDecoder() const {
  return std::unique_ptr<Decoder>(factory_(kDecoderInterfaceVersion));
}

void SetVideoModuleFileForTest(std::filesystem::path file) { Slot().SetFileForTest(std::move(file)); }

}  // namespace platform::video
