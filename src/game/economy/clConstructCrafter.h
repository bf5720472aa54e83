#pragma once
// The workbench: built once from materials, then turns recipes the player
// pages through into one unit of a thing each.
#include <vector>

#include "game/economy/clConstruct.h"
#include "game/economy/clConstructBuildableRenderer.h"
#include "platform/templates/field_value.h"

class clConstructCrafterRenderer : public clConstructBuildableRenderer {
 public:
  platform::Handle<platform::TextLabel> txtCraft;
  platform::Handle<platform::SpriteRenderer> srGeneratedThingIcon;
  platform::Handle<platform::SpriteRenderer> srLeftBtn;
  platform::Handle<platform::SpriteRenderer> srRightBtn;
  platform::Handle<platform::SpriteRenderer> srCraftBtn;
  platform::Handle<clMenuTouchComponent> tcBtnCraft;
  platform::Handle<clMenuTouchComponent> tcBtnLeft;
  platform::Handle<clMenuTouchComponent> tcBtnRight;
};

class clConstructCrafter : public clConstructWithCost {
 public:
  static constexpr int cBUTTON_BUILD = 0;
  static constexpr int cBUTTON_CRAFT = 1;
  static constexpr int cBUTTON_LEFT = 2;
  static constexpr int cBUTTON_RIGHT = 3;

  // One recipe: the costs (parallel arrays) for one unit of generatedThing.
  struct stCraftingPlan {
    std::vector<eThing> requirements;
    std::vector<int> requirementsAmount;
    eThing generatedThing = eThing::RES_WOOD;
  };

  bool needsBuildingFirst = true;
  int pageIndex = 0;
  std::vector<stCraftingPlan> craftingPages;
  eThing generatedThing = eThing::RES_WOOD;
  platform::Handle<clConstructCrafterRenderer> vr;
  platform::Handle<platform::Object> worldNotBuiltRoot;
  platform::Handle<platform::Object> worldBuiltRoot;
  bool useBuildReminder = false;
  platform::Handle<platform::Object> buildReminder;

  // Level 0 with needsBuildingFirst: requirements hold the build cost.
  bool IsUnbuilt() const { return level == 0 && needsBuildingFirst; }
  // A built crafter with no recipe has nothing to craft.
  bool HasRecipe() const { return !craftingPages.empty(); }

  void ButtonPressReceived(int buttonCode) override;
  void Init() override;
  void ProcessConstruct() override;
  void OnConstructEnabled() override;
  void OnEnterConstruct() override;

  void UpdateInventoryContainerFilter();
  void UpdateCrafterParameters();
  void UpdateRenderAssets();
  bool ValidatePlayerHasTheResourcesToInteract();
  void BuildCrafter();
  void AttemptCraft();
  void PageLeft();
  void PageRight();

 protected:
  void OnProfileDataLoaded() override { UpdateCrafterParameters(); }

 private:
  // The build cost as placed, kept for when the cost list shows a recipe.
  std::vector<eThing> buildRequirements;
  std::vector<int> buildRequirementsAmount;
  bool buildCostCaptured = false;
  void CaptureBuildCost();
};

namespace platform {
// {"requirements": [..], "requirementsAmount": [..], "generatedThing": n}
template <>
struct FieldTraits<clConstructCrafter::stCraftingPlan> {
  static bool Read(const FieldValue& v, clConstructCrafter::stCraftingPlan& out, FieldContext& ctx);
};
}  // namespace platform
