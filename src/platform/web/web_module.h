#pragma once
// The web module (platform/module/module.h), loaded by the first download
// or address check and unloaded when the last of them is done. When it
// cannot be loaded the reason is logged once, downloads fail and every
// address is refused.
#include <filesystem>
#include <memory>

#include "platform/module/module.h"
#include "platform/web/web_backend.h"

namespace platform::web {

class WebModule {
 public:
  // The loaded module, or null (after one warning in the process).
  static std::shared_ptr<const WebModule> Acquire();

  explicit WebModule(std::shared_ptr<const Module> module)
      : module_(std::move(module)),
        backend_(*reinterpret_cast<WebFactory>(module_->Factory())(kWebInterfaceVersion)) {}

  // Valid while this module is held.
  const WebBackend& Backend() const { return backend_; }

 private:
  std::shared_ptr<const Module> module_;
  const WebBackend& backend_;
};

// Tests only: load the module from `file` from now on (empty: the usual
// places again), forgetting an earlier failure.
void SetWebModuleFileForTest(std::filesystem::path file);

}  // namespace platform::web
