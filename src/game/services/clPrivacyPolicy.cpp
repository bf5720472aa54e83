/*
 * Subscribes to the privacy-policy notification for as long as the component lives and hands pUrl
 * to the URL opener each time it arrives.
 */
#include "game/services/clPrivacyPolicy.h"

#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "platform/device/url_opener.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clPrivacyPolicy) {
  b.Field("pUrl", &clPrivacyPolicy::pUrl);
  b.Handler(clNotificationNames::NTF_PRIVACY_POLICY, &clPrivacyPolicy::NTF_PRIVACY_POLICY);
}

void clPrivacyPolicy::Start() {
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_PRIVACY_POLICY);
  observing_ = true;
}

void clPrivacyPolicy::OnDestroy() {
  // The flag covers an object destroyed before its Start ran, which has no subscription to remove.
  if (observing_) clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_PRIVACY_POLICY);
  observing_ = false;
}

void clPrivacyPolicy::NTF_PRIVACY_POLICY() { GetScene().GetServices().urlOpener->Open(pUrl); }
