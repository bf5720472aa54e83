// The advertising facade is inert: nothing is ever loaded and the calls
// change nothing.
#include "game/services/clAdManager.h"

#include <gtest/gtest.h>

#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace {

TEST(AdManager, TemplateSetsTheRequestsAndNothingIsEverLoaded) {
  platform::Scene scene;
  platform::Object* o = scene.Instantiate("Managers/AdManager");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Name(), "AdManager");
  auto* ads = o->GetComponent<clAdManager>();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->pRequest.pBanner);
  EXPECT_TRUE(ads->pRequest.pInterstitial);
  EXPECT_FALSE(ads->pRequest.pVideoReward);
  EXPECT_FALSE(ads->pBannerHidden);

  ads->mShowBanner();
  ads->mHideBanner();
  ads->mAvaliate();
  ads->mShowInterstitial();
  ads->mShowVideoReward();
  // The game-over flow relies on this to go straight to its menu.
  EXPECT_FALSE(ads->mIsInterstitialLoaded());
  EXPECT_FALSE(ads->mIsVideoRewardLoaded());
  EXPECT_FALSE(ads->pBannerHidden);
  EXPECT_TRUE(ads->pRequest.pBanner);
}

}  // namespace
