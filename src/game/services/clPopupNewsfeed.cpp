/*
 * Fills the popup with the downloaded promotion picture and answers its button. Start puts the
 * picture on the image and subscribes to the button's notification, and OnDestroy unsubscribes.
 * Both mApplyProfilePicture overloads read the same file from the data folder and report failure
 * by returning false, which Start ignores, so a popup without a picture still works.
 */
#include "game/services/clPopupNewsfeed.h"

#include "game/core/clGameRefs.h"
#include "game/core/clNotificationCenter.h"
#include "game/core/clNotificationNames.h"
#include "game/services/clNewsManager.h"
#include "platform/files/data_dir.h"
#include "platform/files/file_io.h"
#include "platform/log/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clPopupNewsfeed) {
  b.Base<clPopup>();
  b.Field("newsFeedImage", &clPopupNewsfeed::newsFeedImage);
  b.Field("buttonA", &clPopupNewsfeed::buttonA);
  b.Field("buttonB", &clPopupNewsfeed::buttonB);
  b.Handler(clNotificationNames::NTF_BTN_GET_NOW, &clPopupNewsfeed::NTF_BTN_GET_NOW);
}

namespace {
std::filesystem::path PictureFile() { return platform::DataDir() / clNewsManager::cPICTURE_FILENAME; }
}  // namespace

platform::render::TexturePtr clPopupNewsfeed::mLoadPicture(const std::filesystem::path& aFile) {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(aFile, cPHOTO_MAX_BYTES);
  // Having no picture file is normal and passes without a word; only a file that does not decode
  // is logged below.
  if (!bytes) return nullptr;
  auto texture =
      std::make_shared<platform::render::Texture>(cPHOTO_SIZE, cPHOTO_SIZE, platform::render::TextureFormat::RGB565);
  if (!texture->LoadImageData(*bytes)) {
    platform::log::Warning("NF: " + aFile.string() + " is not a picture");
    return nullptr;
  }
  return texture;
}

// Decodes into the caller's own texture, so whatever already uses that texture shows the new
// picture.
bool clPopupNewsfeed::mApplyProfilePicture(platform::render::Texture& aTexture) {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadFile(PictureFile(), cPHOTO_MAX_BYTES);
  return bytes && aTexture.LoadImageData(*bytes);
}

bool clPopupNewsfeed::mApplyProfilePicture(platform::SpriteRenderer& aSprite) {
  platform::render::TexturePtr texture = mLoadPicture(PictureFile());
  // On failure the renderer keeps the sprite it had.
  if (!texture) return false;
  aSprite.sprite = platform::render::MakeSprite(texture);
  return true;
}

void clPopupNewsfeed::Start() {
  if (platform::SpriteRenderer* image = newsFeedImage.Get()) mApplyProfilePicture(*image);
  clNotificationCenter::AddObserver(this, clNotificationNames::NTF_BTN_GET_NOW);
}

// Undoes the subscription made in Start, so the notification center is not left with an observer
// that is gone.
void clPopupNewsfeed::OnDestroy() { clNotificationCenter::RemoveObserver(this, clNotificationNames::NTF_BTN_GET_NOW); }

void clPopupNewsfeed::SetButtonANotification(const std::string& notificationName) {
  mWireButton(buttonA.Get(), notificationName);
}

void clPopupNewsfeed::SetButtonBNotification(const std::string& notificationName) {
  mWireButton(buttonB.Get(), notificationName);
}

void clPopupNewsfeed::NTF_BTN_GET_NOW() { clNewsManager::mOpenStoreURL(clGameRefs::pNewsManager.Get()); }
