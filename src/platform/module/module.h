#pragma once
// A module of this build: a library opened on first use and closed when
// its last holder lets go, so that a game that never needs it never maps
// it or what it links. It is looked for beside the executable, then in
// the installed module folder of the executable's prefix, then in the
// build's output folder; no other place is ever tried.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class Module {
 public:
  Module(void* handle, void* factory) : handle_(handle), factory_(factory) {}
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The factory the module was opened for, already accepted by the probe.
  void* Factory() const { return factory_; }

 private:
  void* handle_;
  void* factory_;
};

struct ModuleFile {
  const char* fileName;      // e.g. "libemberfall_web_curl.so"
  const char* installedDir;  // relative to the executable's folder, e.g. "../lib/emberfall"
  const char* builtDir;      // the build's output folder
  const char* factoryName;   // the one symbol the module shows
  const char* what;          // for the reason, e.g. "web module"
  // True when the factory is of this build; a module of another one answers
  // no rather than be called through a different table.
  bool (*accepts)(void* factory);
};

// One module file, shared by everyone who acquires it.
class ModuleSlot {
 public:
  explicit ModuleSlot(ModuleFile file) : file_(file) {}

  // The loaded module, or null when it cannot be loaded; `failure` then says
  // why, but only the first time (later calls fail quietly, untried).
  std::shared_ptr<const Module> Acquire(std::string& failure);

  // Tests only: load from `file` from now on (empty: the usual places
  // again), forgetting an earlier failure. A module still held stays in use.
  void SetFileForTest(std::filesystem::path file);

 private:
  const ModuleFile file_;
  std::mutex mutex_;
  std::weak_ptr<const Module> live_;
  bool failed_ = false;
  std::filesystem::path testFile_;
};

}  // namespace platform
