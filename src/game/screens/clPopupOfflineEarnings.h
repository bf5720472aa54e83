#pragma once
// The offline-earnings popup: money earned while the game was closed, with
// two collect buttons. Nothing opens it while offline earnings are not
// offered; the opener sets offlineEarningsBaseAmount before the request.
#include <cstdint>
#include <string>

#include "game/core/clCountUp.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clPopup.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"

class clPopupOfflineEarnings : public clPopup {
 public:
  static inline int64_t offlineEarningsBaseAmount = 0;

  platform::Handle<platform::TextLabel> txtYouEarned;
  platform::Handle<platform::TextLabel> txtAmount;
  platform::Handle<platform::TextLabel> txtWhileOffline;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<clMenuTouchComponent> buttonB;
  platform::Handle<platform::TextLabel> buttonAText;
  platform::Handle<platform::TextLabel> buttonBText;
  bool didShowPromo = false;
  clCountUp amountCount;  // the amount counts up from nothing

  void Start() override;
  void Update() override;

  void SetButtonANotification(const std::string& notificationName) override;
  void SetButtonBNotification(const std::string& notificationName) override;
  void WillCleanup() override;
  void OnCrossPromoFail();
};
