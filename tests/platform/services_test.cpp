// The device services a scene starts with, and which scene's services the
// game reaches from code that has no component at hand.
#include "platform/services.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/device/connectivity.h"
#include "platform/device/haptics.h"
#include "platform/device/share.h"
#include "platform/device/social.h"
#include "platform/device/url_opener.h"
#include "platform/scene/scene.h"
#include "platform/time/clock.h"
#include "platform/time/clock_test_util.h"
#include "platform/video/decoder.h"

namespace {

// The casts give null for a null pointer as well as for another type, so each of them checks both
// that the service is set and which one it is. Audio and input start null, so they have to be set
// before use.
TEST(Services, AFreshSceneHasTheDesktopsOwnDeviceServices) {
  platform::Scene scene;
  const platform::Services& s = scene.GetServices();
  EXPECT_NE(dynamic_cast<platform::SystemClock*>(s.clock), nullptr);
  EXPECT_NE(dynamic_cast<platform::device::RouteConnectivity*>(s.connectivity), nullptr);
  EXPECT_NE(dynamic_cast<platform::device::DesktopShareSheet*>(s.share), nullptr);
  EXPECT_NE(dynamic_cast<platform::social::LocalService*>(s.social), nullptr);
  EXPECT_NE(dynamic_cast<platform::haptics::NoVibrationDevice*>(s.haptics), nullptr);
  EXPECT_NE(dynamic_cast<platform::device::DesktopUrlOpener*>(s.urlOpener), nullptr);
  EXPECT_EQ(s.video, platform::video::Backend::Default);
  EXPECT_EQ(s.audio, nullptr);
  EXPECT_EQ(s.input, nullptr);
}

TEST(Services, AServiceReplacedInOneSceneIsNotSeenByAnother) {
  platform::time_test::FixedClock clock(42);
  platform::Scene first;
  first.GetServices().clock = &clock;
  // Made after the first scene's clock was changed, so it also shows that a new scene does not
  // take over an earlier scene's services.
  platform::Scene second;
  EXPECT_EQ(first.GetServices().clock->NowLocalTicks(), 42);
  EXPECT_NE(second.GetServices().clock, &clock);
}

TEST(Services, CodeWithoutASceneAtHandReachesTheNewestLivingScenes) {
  // Declared outside the block so the clocks outlive the scenes that point at them.
  platform::time_test::FixedClock one(1), two(2);
  // With no scene alive there are still services to reach, with the system clock; the last line
  // checks this again once a is gone.
  EXPECT_NE(dynamic_cast<const platform::SystemClock*>(platform::CurrentServices().clock), nullptr);
  {
    platform::Scene a;
    a.GetServices().clock = &one;
    EXPECT_EQ(platform::CurrentServices().clock->NowLocalTicks(), 1);
    // On the heap so that it can be destroyed while the older scene a still lives.
    auto b = std::make_unique<platform::Scene>();
    b->GetServices().clock = &two;
    EXPECT_EQ(platform::CurrentServices().clock->NowLocalTicks(), 2);
    b.reset();
    // The scene made last is gone: its services are reached no more.
    EXPECT_NE(platform::CurrentServices().clock, &two);
  }
  EXPECT_NE(dynamic_cast<const platform::SystemClock*>(platform::CurrentServices().clock), nullptr);
}

}  // namespace
