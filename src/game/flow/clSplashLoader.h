#pragma once
// The splash object of the first scene: it goes once the loader has gone.
#include "platform/scene/component.h"

class clSplashLoader : public platform::Component {
 public:
  static constexpr const char* cLOADER_PATH = "/Loader";
  void Update() override;
};
