#include "game/screens/clPopupDebugFeatures.h"

#include "game/menus/clLocStrings.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clPopupDebugFeatures) {
  b.Base<clPopupOk>();
  b.Field("txtLanguage", &clPopupDebugFeatures::txtLanguage);
  b.Field("txtCohorts", &clPopupDebugFeatures::txtCohorts);
}

void clPopupDebugFeatures::Update() {
  clPopupOk::Update();
  // The language command runs underneath; show where it has got to.
  if (platform::TextLabel* t = txtLanguage.Get()) t->text = clLocStrings::mGet(clLocStrings::cLST_COUNTRY);
}
