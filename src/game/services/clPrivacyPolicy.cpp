#include "game/services/clPrivacyPolicy.h"

#include "game/core/clNotificationCenter.h"
#include "platform/device/url_opener.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"

PLATFORM_COMPONENT(clPrivacyPolicy) {
  b.Field("pUrl", &clPrivacyPolicy::pUrl);
  b.Handler("NTF_PRIVACY_POLICY", &clPrivacyPolicy::NTF_PRIVACY_POLICY);
}

void clPrivacyPolicy::Start() {
  clNotificationCenter::AddObserver(this, cNOTIFICATION);
  observing_ = true;
}

void clPrivacyPolicy::OnDestroy() {
  if (observing_) clNotificationCenter::RemoveObserver(this, cNOTIFICATION);
  observing_ = false;
}

void clPrivacyPolicy::NTF_PRIVACY_POLICY() { GetScene().GetServices().urlOpener->Open(pUrl); }
