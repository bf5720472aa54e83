#pragma once
// The cameras menu components measure and hit-test against.
#include "platform/render/camera.h"

namespace menu_camera {

// The game's main camera (clGameRefs.pMainCamera); null until it exists.
platform::Camera* GameCamera();
// The menu manager's menu camera; null until the manager exists or when it
// has none.
platform::Camera* MenuCamera();

}  // namespace menu_camera
