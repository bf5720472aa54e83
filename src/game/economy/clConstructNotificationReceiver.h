#pragma once
// Routes the page buttons' notifications to the construct under inspection,
// as that kind's button code. One instance stands in the scene that holds
// the constructs.
#include <string>

#include "platform/scene/component.h"

class clConstructNotificationReceiver : public platform::Component {
 public:
  struct stRoute {
    const char* name;
    int code;
  };
  static const stRoute cROUTES[14];

  // Only a receiver whose location is shown listens, so a press is routed
  // once even with a receiver in every location.
  void OnEnable() override;
  void OnDisable() override;

  void NTF_CONSTRUCT_HOME_PAGE_L() { Route(0); }
  void NTF_CONSTRUCT_HOME_PAGE_R() { Route(1); }
  void NTF_CONSTRUCT_GENERATOR_BUILD() { Route(0); }
  void NTF_CONSTRUCT_GENERATOR_UPGRADE() { Route(1); }
  void NTF_CONSTRUCT_GENERATOR_COLLECT() { Route(2); }
  void NTF_CONSTRUCT_PERK_BUILD() { Route(0); }
  void NTF_CONSTRUCT_PERK_UPGRADE() { Route(1); }
  void NTF_CONSTRUCT_CRAFTER_BUILD() { Route(0); }
  void NTF_CONSTRUCT_CRAFTER_CRAFT() { Route(1); }
  void NTF_CONSTRUCT_CRAFTER_PAGE_L() { Route(2); }
  void NTF_CONSTRUCT_CRAFTER_PAGE_R() { Route(3); }
  void NTF_CONSTRUCT_TRADER_TRADE() { Route(0); }
  void NTF_CONSTRUCT_TRADER_PAGE_L() { Route(1); }
  void NTF_CONSTRUCT_TRADER_PAGE_R() { Route(2); }

 private:
  static void Route(int code);
  bool observing = false;
};
