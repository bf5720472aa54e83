#pragma once
// The advertising facade. The game keeps its call sites (banner at start,
// evaluation at game over, interstitial and rewarded-video checks), but no
// advertising service is built in: every call is empty and nothing is ever
// loaded.
#include "platform/scene/component.h"

class clAdManager : public platform::Component {
 public:
  // Which kinds of advert the game would ask for; set on the template.
  struct stRequest {
    bool pBanner = false;
    bool pInterstitial = false;
    bool pVideoReward = false;
  };

  stRequest pRequest;
  bool pBannerHidden = false;

  void mShowBanner() {}
  void mHideBanner() {}
  void mAvaliate() {}
  void mShowInterstitial() {}
  void mShowVideoReward() {}
  bool mIsInterstitialLoaded() const { return false; }
  bool mIsVideoRewardLoaded() const { return false; }
};
