/*
 * Wires up the default services: a new Services points at one shared set of desktop objects, and
 * code without a component reaches the current scene's set, or a desktop fallback, through
 * CurrentServices.
 */
#include "platform/services.h"

#include "platform/device/connectivity.h"
#include "platform/device/haptics.h"
#include "platform/device/share.h"
#include "platform/device/social.h"
#include "platform/device/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/time/clock.h"
#include "platform/video/decoder.h"

namespace platform {
namespace {

// The desktop's own services keep no state, so one of each serves every scene.
struct Desktop {
  SystemClock clock;
  device::RouteConnectivity connectivity;
  device::DesktopShareSheet share;
  social::LocalService social;
  haptics::NoVibrationDevice haptics;
  device::DesktopUrlOpener urlOpener;
};

// Built on first use, so a Services made during start-up still finds it ready.
Desktop& DesktopServices() {
  static Desktop desktop;
  return desktop;
}

}  // namespace

Services::Services()
    : clock(&DesktopServices().clock),
      connectivity(&DesktopServices().connectivity),
      share(&DesktopServices().share),
      social(&DesktopServices().social),
      haptics(&DesktopServices().haptics),
      urlOpener(&DesktopServices().urlOpener),
      video(video::Backend::Default) {}

const Services& CurrentServices() {
  // Its audio, renderer, physics and input stay null, so callers must check those four.
  static const Services desktop;
  const Scene* scene = Scene::Current();
  return scene ? scene->GetServices() : desktop;
}

}  // namespace platform
