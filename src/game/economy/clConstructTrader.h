#pragma once
// A market stall: one deal, or pages of deals, giving things from the main
// inventory for an amount of another. The radio perk makes every deal
// larger.
#include <vector>

#include "game/economy/clConstruct.h"
#include "platform/templates/field_value.h"

class clConstructTraderRenderer : public platform::Component {
 public:
  platform::Handle<platform::Object> inventoryContainer;  // carries the clInventoryContainer
  platform::Handle<platform::TextLabel> txtTitle;
  platform::Handle<platform::TextLabel> txtTrade;
  std::vector<platform::Handle<platform::TextLabel>> txtRequirementsAmount;
  std::vector<platform::Handle<platform::SpriteRenderer>> srRequirementsIcon;
  platform::Handle<platform::SpriteRenderer> srGeneratedThingIcon;
  platform::Handle<platform::TextLabel> txtGeneratedThingAmount;
  platform::Handle<platform::SpriteRenderer> srTradeBtn;
  platform::Handle<clMenuTouchComponent> tcBtnTrade;
  platform::Handle<clMenuTouchComponent> tcBtnLeft;
  platform::Handle<clMenuTouchComponent> tcBtnRight;
};

class clConstructTrader : public clConstructWithCost {
 public:
  static constexpr int cBUTTON_TRADE = 0;
  static constexpr int cBUTTON_LEFT = 1;
  static constexpr int cBUTTON_RIGHT = 2;
  // Each radio level adds this share of a cost (single precision, rounded down).
  static constexpr float cRADIO_COST_FACTOR = 0.9f;

  struct stTradingPage {
    std::vector<eThing> requirements;
    std::vector<int> requirementsAmount;
    eThing generatedThing = eThing::RES_WOOD;
  };

  bool hasTradingPages = false;
  int pageIndex = 0;
  std::vector<stTradingPage> tradingPages;
  eThing generatedThing = eThing::RES_WOOD;
  int generatedThingAmount = 1;
  bool affectedByRadioDeals = true;
  platform::Handle<clConstructTraderRenderer> vr;

  // The deal arithmetic at radio level R: b + ⌊(0.9 × R) × b⌋ for a cost,
  // base × (1 + R) for the product.
  static int ScaledCost(int aBase, int aRadioLevel);
  static int ScaledProduct(int aBase, int aRadioLevel);
  // False while the trader has pages but none is configured.
  bool HasDeal() const { return !hasTradingPages || !tradingPages.empty(); }

  void ButtonPressReceived(int buttonCode) override;
  void Init() override;
  void ProcessConstruct() override;
  void OnConstructEnabled() override;
  void OnEnterConstruct() override;

  void UpdateTraderParameters();
  void UpdateInventoryContainerFilter();
  void UpdateRenderAssets();
  bool ValidatePlayerHasTheResourcesToInteract();
  void AttemptTrade();
  void PageLeft();
  void PageRight();

 private:
  int baseGeneratedThingAmount = 1;
  std::vector<int> baseRequiredThingAmount;
  bool generatedThingBaseValueIsBuffered = false;
};

namespace platform {
template <>
struct FieldTraits<clConstructTrader::stTradingPage> {
  static bool Read(const FieldValue& v, clConstructTrader::stTradingPage& out, FieldContext& ctx);
};
}  // namespace platform
