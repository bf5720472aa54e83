#pragma once
// The end-of-run popup: the run's earnings and a collect button. The idle
// manager opens it when a run ends; the button shows only once no finger is
// down, so the last tap of the run cannot collect by accident. Its title is
// the template's for a won run; a lost one reads as game over.
#include <string>

#include "game/core/clCountUp.h"
#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clPopup.h"
#include "platform/render/text_label.h"
#include "platform/scene/handle.h"

class clPopupEndRun : public clPopup {
 public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_BANG = 1;
  static constexpr int STATE_DONE = 2;

  static inline const std::string cTITLE_WON = "LEVEL COMPLETE";

  // An end-of-run popup is open.
  static inline bool isActive = false;

  // Names the run's outcome: won, or lost (knocked out in the city).
  platform::Handle<platform::TextLabel> txtTitle;
  platform::Handle<platform::TextLabel> txtTotalAmount;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<clMenuTouchComponent> buttonB;
  platform::Handle<platform::TextLabel> buttonAText;
  platform::Handle<platform::TextLabel> buttonBText;
  bool hasActivatedButtons = false;
  int currentState = STATE_IDLE;
  // The earnings count up from nothing as the popup opens.
  int64_t earnings = 0;
  clCountUp earningsCount;

  void Start() override;
  void Update() override;

  void SetButtonANotification(const std::string& notificationName) override;
  void SetButtonBNotification(const std::string& notificationName) override;
  void WillCleanup() override { isActive = false; }

  // "$26,500" for 26500.
  static std::string FormatAmount(int64_t amount);
};
