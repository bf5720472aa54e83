/*
 * Loads the web module through one process-wide slot and wraps it in a WebModule, whose holders
 * keep it loaded.
 */
#include "platform/web/web_module.h"

#include <string>

#include "platform/log/log.h"

namespace platform::web {
namespace {

// A factory that returns null for our version is refused here, since WebModule's constructor
// dereferences its result unchecked.
bool Accepts(void* factory) { return reinterpret_cast<WebFactory>(factory)(kWebInterfaceVersion) != nullptr; }

ModuleSlot& Slot() {
  static ModuleSlot slot({EMBERFALL_WEB_MODULE_NAME, EMBERFALL_INSTALLED_MODULE_DIR, EMBERFALL_MODULE_DIR,
                          kCurlFactoryName, "web module", &Accepts});
  return slot;
}

}  // namespace

std::shared_ptr<const WebModule> WebModule::Acquire() {
  std::string failure;
  std::shared_ptr<const Module> module = Slot().Acquire(failure);
  // Checked apart from the null module, so the warning depends only on a reported reason.
  if (!failure.empty()) log::Warning("no downloads here, every web address is refused (" + failure + ")");
  if (!module) return nullptr;
  return std::make_shared<const WebModule>(std::move(module));
}

void SetWebModuleFileForTest(std::filesystem::path file) { Slot().SetFileForTest(std::move(file)); }

}  // namespace platform::web
