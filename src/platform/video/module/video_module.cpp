#include "platform/video/module/video_module.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>
#include <vector>


namespace platform::video {
namespace {

struct Shared {
  std::mutex mutex;
  std::weak_ptr<const VideoModule> live;
  bool failed = false;
  std::filesystem::path testFile;
};

Shared& shared() {
  static Shared s;
  return s;
}

// Fixed places only: never the working folder, never a name from input.
std::vector<std::filesystem::path> Candidates(const std::filesystem::path& testFile) {
  if (!testFile.empty()) return {testFile};
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) files.push_back(exe.parent_path() / EMBERFALL_VIDEO_MODULE_NAME);
  const std::filesystem::path built = std::filesystem::path(EMBERFALL_MODULE_DIR) / EMBERFALL_VIDEO_MODULE_NAME;
  if (files.empty() || !std::filesystem::equivalent(files.front(), built, ec)) files.push_back(built);
  return files;
}

}  // namespace

std::shared_ptr<const VideoModule> VideoModule::Acquire(std::string& failure) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  if (auto module = s.live.lock()) return module;
  if (s.failed) return nullptr;
  std::string why;
  for (const std::filesystem::path& file : Candidates(s.testFile)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      why = "no " + file.string();
      continue;
    }
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = ::dlerror();
      why = error ? error : "cannot load " + file.string();
      continue;
    }
    auto factory = reinterpret_cast<DecoderFactory>(::dlsym(handle, kFfmpegFactoryName));
    // A module of another build answers null rather than a decoder we misread.
    Decoder* probe = factory ? factory(kDecoderInterfaceVersion) : nullptr;
    if (!probe) {
      ::dlclose(handle);
      why = file.string() + (factory ? " is from another build" : " is not our video module");
      continue;
    }
    delete probe;
    std::shared_ptr<const VideoModule> module(new VideoModule(handle, factory));
    s.live = module;
    return module;
  }
  s.failed = true;
  failure = why;
  return nullptr;
}

VideoModule::~VideoModule() { ::dlclose(handle_); }

std::unique_ptr<Decoder> VideoModule::NewDecoder() const {
  return std::unique_ptr<Decoder>(factory_(kDecoderInterfaceVersion));
}

void SetVideoModuleFileForTest(std::filesystem::path file) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.testFile = std::move(file);
  s.failed = false;
}

}  // namespace platform::video
