#pragma once
// The player's corner of the shelter: the main inventory and a few panels
// leafed through with two arrows. No cost, level or production.
#include <vector>

#include "game/economy/clConstruct.h"

class clConstructHomeRenderer : public platform::Component {
 public:
  std::vector<platform::Handle<platform::Object>> pages;
  platform::Handle<platform::Object> inventoryContainer;  // carries the clInventoryContainer
  platform::Handle<clMenuTouchComponent> tcBtnLeft;
  platform::Handle<clMenuTouchComponent> tcBtnRight;
};

class clConstructHome : public clConstruct {
 public:
  static constexpr int cBUTTON_LEFT = 0;
  static constexpr int cBUTTON_RIGHT = 1;

  int pageIndex = 0;
  platform::Handle<clConstructHomeRenderer> vr;

  void ButtonPressReceived(int buttonCode) override;
  void OnConstructEnabled() override;
  void OnEnterConstruct() override;

  void UpdateHomePage();
  void UpdateRenderAssets() {}
  void PageLeft();
  void PageRight();
};
