#pragma once
// What the player feeds on every bonus hit of a streak: the HUD's streak
// indicator (screens/clVisualFeverLevel derives from it), set on the
// player's template.
#include "platform/scene/component.h"

class clFeverIndicator : public platform::Component {
 public:
  virtual void FeedFeverLevel() = 0;
};
