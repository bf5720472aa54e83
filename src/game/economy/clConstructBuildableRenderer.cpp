/*
 * Registers the parts shared by the pages of buildable constructs and swaps between the preview
 * and the built page. The derived renderers fill in the rest.
 */
#include "game/economy/clConstructBuildableRenderer.h"

#include "game/menus/clMenuTouchComponent.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clConstructBuildableRenderer) {
  using R = clConstructBuildableRenderer;
  b.Field("inventoryContainer", &R::inventoryContainer);
  b.Field("rootPreview", &R::rootPreview);
  b.Field("rootBuilt", &R::rootBuilt);
  b.Field("txtTitle", &R::txtTitle);
  b.Field("txtBuild", &R::txtBuild);
  b.Field("txtBuildPurpose", &R::txtBuildPurpose);
  b.Field("txtCostTitle", &R::txtCostTitle);
  b.Field("txtRequirementsAmount", &R::txtRequirementsAmount);
  b.Field("srRequirementsIcon", &R::srRequirementsIcon);
  b.Field("srBuildBtn", &R::srBuildBtn);
  b.Field("tcBtnBuild", &R::tcBtnBuild);
}

// Exactly one root is meant to show at a time. ShowObject skips a missing root and one already in
// the wanted state, so repeated calls with the same value change nothing.
void clConstructBuildableRenderer::ShowBuiltPage(bool built) {
  clConstructWithCost::ShowObject(rootPreview, !built);
  clConstructWithCost::ShowObject(rootBuilt, built);
}
