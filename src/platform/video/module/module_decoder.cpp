/*
 * Chooses the real decoder on the first open and forwards every later call to it. Before that,
 * queries answer as for a closed file.
 */
#include "platform/video/module/module_decoder.h"

#include <string>

#include "platform/log/log.h"
#include "platform/video/null/null_decoder.h"

namespace platform::video {

bool ModuleDecoder::Open(const std::filesystem::path& file) {
  if (!decoder_) {
    std::string failure;
    module_ = VideoModule::Acquire(failure);
    // A module that yields no decoder leads to the null decoder as well.
    if (module_) decoder_ = module_->NewDecoder();
    if (!decoder_) {
      module_.reset();
      // The replacement stays for this object's lifetime: later opens find decoder_ set and do not
      // ask for the module again.
      decoder_ = std::make_unique<NullDecoder>();
      // The reason once, in place of the null backend's own line.
      if (!failure.empty()) {
        log::Warning("no video playback here (" + failure + "), not playing " + file.string());
        return false;
      }
    }
  }
  // Reached with an empty `failure` too, in which case the null decoder answers for itself.
  return decoder_->Open(file);
}

void ModuleDecoder::Close() {
  if (decoder_) decoder_->Close();
}

bool ModuleDecoder::IsOpen() const { return decoder_ && decoder_->IsOpen(); }
bool ModuleDecoder::ReadFrame(Frame& out) { return decoder_ && decoder_->ReadFrame(out); }
bool ModuleDecoder::Rewind() { return decoder_ && decoder_->Rewind(); }
int ModuleDecoder::Width() const { return decoder_ ? decoder_->Width() : 0; }
int ModuleDecoder::Height() const { return decoder_ ? decoder_->Height() : 0; }
double ModuleDecoder::Duration() const { return decoder_ ? decoder_->Duration() : 0; }
const char* ModuleDecoder::Name() const { return decoder_ ? decoder_->Name() : "ffmpeg"; }

}  // namespace platform::video
