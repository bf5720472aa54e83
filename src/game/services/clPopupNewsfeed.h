#pragma once
// The newsfeed popup: the promotion picture ("newsfeed.jpg" in the data
// folder, when there is one) and a button that leads to the promoted game's
// store page. Caption, message and button texts are not used.
#include <filesystem>

#include "game/menus/clMenuTouchComponent.h"
#include "game/menus/clPopup.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/handle.h"

class clPopupNewsfeed : public clPopup {
 public:
  static constexpr int cPHOTO_SIZE = 512;
  // A picture file larger than this is not read.
  static constexpr size_t cPHOTO_MAX_BYTES = 8 * 1024 * 1024;

  platform::Handle<platform::SpriteRenderer> newsFeedImage;
  platform::Handle<clMenuTouchComponent> buttonA;
  platform::Handle<clMenuTouchComponent> buttonB;

  void Start() override;
  void OnDestroy() override;
  void SetButtonANotification(const std::string& notificationName) override;
  void SetButtonBNotification(const std::string& notificationName) override;

  void NTF_BTN_GET_NOW();

  // "newsfeed.jpg" decoded into a new 512 x 512 RGB 5-6-5 texture; null when
  // the file is missing or does not decode.
  static platform::render::TexturePtr mLoadPicture(const std::filesystem::path& aFile);
  // The same picture put on a texture or a sprite renderer; false when there is none.
  static bool mApplyProfilePicture(platform::render::Texture& aTexture);
  static bool mApplyProfilePicture(platform::SpriteRenderer& aSprite);
};
