/*
 * Returns the social service in use: an unowned override, or a local one built on first use.
 */
#include "platform/device/social.h"

namespace platform::social {
namespace {
Service* gOverride = nullptr;
}  // namespace

Service& CurrentService() {
  static LocalService local;
  return gOverride ? *gOverride : local;
}

void SetServiceOverride(Service* service) { gOverride = service; }

}  // namespace platform::social
