/*
 * Registers the three request switches through accessors, because they sit inside the nested
 * pRequest, and pBannerHidden directly as a member.
 */
#include "game/services/clAdManager.h"

#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clAdManager) {
  b.Field("pRequest.pBanner", [](clAdManager& m) -> auto& { return m.pRequest.pBanner; });
  b.Field("pRequest.pInterstitial", [](clAdManager& m) -> auto& { return m.pRequest.pInterstitial; });
  b.Field("pRequest.pVideoReward", [](clAdManager& m) -> auto& { return m.pRequest.pVideoReward; });
  b.Field("pBannerHidden", &clAdManager::pBannerHidden);
}
