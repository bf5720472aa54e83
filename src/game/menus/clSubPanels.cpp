/*
 * Passes a screen's spring-in and spring-out on to its pivots, and switches its touch buttons on
 * or off as observers are registered and unregistered.
 */
#include "game/menus/clSubPanels.h"

#include "game/menus/clMenuTouchComponent.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"

PLATFORM_COMPONENT(clSubPanels) {
  b.Base<clSubMenu>();
  b.Field("pivots", &clSubPanels::pivots);
  b.Field("springInDelay", &clSubPanels::springInDelay);
  b.Field("withShadow", &clSubPanels::withShadow);
}

void clSubPanels::SpringInComponents() {
  for (auto& p : pivots)
    if (clMenuPositionComponent* pivot = p.Get()) pivot->SpringToShowingPosition(springInDelay);
  if (withShadow) AttachShadow();
}

void clSubPanels::SpringOutComponents() {
  // Leaving uses no delay; springInDelay applies only on the way in. Empty pivot handles are
  // skipped.
  for (auto& p : pivots)
    if (clMenuPositionComponent* pivot = p.Get()) pivot->SpringToHiddenPosition(0);
  if (withShadow) RemoveShadow();
}

void clSubPanels::mSetButtonsEnabled(bool enabled) {
  for (clMenuTouchComponent* button : GetObject().GetComponentsInChildren<clMenuTouchComponent>(true))
    button->SetInputEnabled(enabled);
}
