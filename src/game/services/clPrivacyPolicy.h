#pragma once
// Opens the privacy-policy page when a menu button posts
// "NTF_PRIVACY_POLICY", with the desktop's URL opener.
#include <string>

#include "platform/scene/component.h"

class clPrivacyPolicy : public platform::Component {
 public:
  // The ad-mediation provider's page; set on the template where it differs.
  std::string pUrl = "https://example.com/home/privacy-policy/";

  void Start() override;
  void OnDestroy() override;
  void NTF_PRIVACY_POLICY();

 private:
  bool observing_ = false;
};
