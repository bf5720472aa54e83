#pragma once
// The page of a construct that is built from a cost before it is used (the
// crafter, the generators and the perks): what their pages all carry is the
// preview shown until the construct stands and the page shown after, the
// title and build texts, the cost rows, the build button and the view of the
// main inventory. Each kind's renderer adds its own texts and buttons.
#include <vector>

#include "game/economy/clConstruct.h"

class clConstructBuildableRenderer : public platform::Component {
 public:
  platform::Handle<platform::Object> inventoryContainer;  // carries the clInventoryContainer
  platform::Handle<platform::Object> rootPreview;
  platform::Handle<platform::Object> rootBuilt;
  platform::Handle<platform::TextLabel> txtTitle;
  platform::Handle<platform::TextLabel> txtBuild;
  platform::Handle<platform::TextLabel> txtBuildPurpose;
  platform::Handle<platform::TextLabel> txtCostTitle;
  std::vector<platform::Handle<platform::TextLabel>> txtRequirementsAmount;
  std::vector<platform::Handle<platform::SpriteRenderer>> srRequirementsIcon;
  platform::Handle<platform::SpriteRenderer> srBuildBtn;
  platform::Handle<clMenuTouchComponent> tcBtnBuild;

  // The preview until the construct is built, the built page after.
  void ShowBuiltPage(bool built);
};
