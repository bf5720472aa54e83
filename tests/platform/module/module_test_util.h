#pragma once
// Files a module loader must refuse, each with the reason its one warning
// names: none there, not a library, a library without our factory.
#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/files_test_util.h"

namespace platform::module_test {

struct UnloadableModule {
  const char* what;
  std::filesystem::path file;
  std::string reason;
};

// kind: the module's name in the warning ("video", "web").
inline std::vector<UnloadableModule> UnloadableModules(const std::filesystem::path& folder, const std::string& kind) {
  const auto text = folder / "text.so";
  files_test::WriteRaw(text, std::string(4000, 'x'));
  Dl_info libc{};
  ::dladdr(reinterpret_cast<void*>(&::gnu_get_libc_version), &libc);
  const std::string other = libc.dli_fname ? libc.dli_fname : "";
  return {
      {"missing", folder / "nothing.so", "no " + (folder / "nothing.so").string()},
      {"not a library", text, text.string()},
      {"another library", other, other + " is not our " + kind + " module"},
  };
}

}  // namespace platform::module_test
