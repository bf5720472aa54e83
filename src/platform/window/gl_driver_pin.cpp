#include "platform/window/gl_driver_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#define EMBERFALL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EMBERFALL_ASAN 1
#endif
#endif

#ifdef EMBERFALL_ASAN
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

// The driver's own libraries, by file name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libglapi.so\n";
}

namespace platform::window {
namespace {

bool IsDriverLibrary(const char* path) {
  for (const char* part : {"/dri/", "libgallium", "libLLVM", "libEGL_mesa.so", "libglapi.so"})
    if (std::strstr(path, part)) return true;
  return false;
}

int PinOne(dl_phdr_info* info, size_t, void*) {
  // RTLD_NOLOAD only raises the flags of a library already loaded; the
  // handle is kept on purpose, so that it is never unloaded.
  if (info->dlpi_name && IsDriverLibrary(info->dlpi_name))
    (void)::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

void PinGlDriverForLeakCheck() { ::dl_iterate_phdr(&PinOne, nullptr); }

}  // namespace platform::window

#else

namespace platform::window {
void PinGlDriverForLeakCheck() {}
}  // namespace platform::window

#endif
