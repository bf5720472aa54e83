/*
 * Loads a shared library on demand and hands out one shared Module for it. Acquire returns the
 * live module if someone still holds it, otherwise tries the candidate files in order and keeps
 * the first whose factory is accepted. The slot holds only a weak pointer, so the last holder's
 * release closes the library.
 */
#include "platform/module/module.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

#include "platform/files/executable_folder.h"

namespace platform {
namespace {

// Fixed places only: never the working folder, never a name from input.
std::vector<std::filesystem::path> Candidates(const ModuleFile& m, const std::filesystem::path& testFile) {
  if (!testFile.empty()) return {testFile};
  std::vector<std::filesystem::path> files;
  if (const std::filesystem::path exe = ExecutableFolder(); !exe.empty()) {
    files.push_back(exe / m.fileName);
    files.push_back((exe / m.installedDir / m.fileName).lexically_normal());
  }
  // Run from the build folder, this is the file already listed first, so it is not tried twice. If
  // either is missing, equivalent reports an error and returns false, and the path is added.
  const std::filesystem::path built = std::filesystem::path(m.builtDir) / m.fileName;
  std::error_code ec;
  if (files.empty() || !std::filesystem::equivalent(files.front(), built, ec)) files.push_back(built);
  return files;
}

}  // namespace

// Nothing obtained through the factory may be used after this, as its code may be unmapped.
Module::~Module() { ::dlclose(handle_); }

std::shared_ptr<const Module> ModuleSlot::Acquire(std::string& failure) {
  // Held through the whole load, so two threads cannot both open the module.
  std::lock_guard lock(mutex_);
  if (auto module = live_.lock()) return module;
  if (failed_) return nullptr;
  std::string why;
  for (const std::filesystem::path& file : Candidates(file_, testFile_)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      why = "no " + file.string();
      continue;
    }
    // RTLD_NOW makes a missing symbol fail here, where the next candidate can be tried, not at a
    // later call.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = ::dlerror();
      why = error ? error : "cannot load " + file.string();
      continue;
    }
    void* factory = ::dlsym(handle, file_.factoryName);
    if (!factory || !file_.accepts(factory)) {
      ::dlclose(handle);
      why = file.string() + (factory ? " is from another build" : " is not our " + std::string(file_.what));
      continue;
    }
    auto module = std::make_shared<const Module>(handle, factory);
    live_ = module;
    return module;
  }
  // `why` holds the reason of the last candidate tried; earlier ones are overwritten.
  failed_ = true;
  failure = why;
  return nullptr;
}

void ModuleSlot::SetFileForTest(std::filesystem::path file) {
  std::lock_guard lock(mutex_);
  testFile_ = std::move(file);
  failed_ = false;
}

}  // namespace platform
