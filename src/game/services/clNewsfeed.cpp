/*
 * Drives the promotion panel as a one-way sequence in which each Update runs one state: Idle polls
 * the news manager, Show reveals the panel, Input plays the video and waits for a tap. The video
 * player, made in Awake, writes its pictures into a texture that the screen's sprite shares, so
 * nothing is copied between them here. No state leads back to Idle, so the panel is prepared once
 * in this component's life. The manager is looked up afresh in each state, never kept.
 */
#include "game/services/clNewsfeed.h"

#include "game/core/clGameRefs.h"
#include "game/menus/clMenuCameraRef.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics2d_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/scene/transform.h"
#include "game/services/clNewsManager.h"
#include "game/world/clMenuCamera.h"

PLATFORM_COMPONENT(clNewsfeed) {
  b.Field("pRoot", &clNewsfeed::pRoot);
  b.Field("pVideoScreen", &clNewsfeed::pVideoScreen);
  b.Field("pCaption", &clNewsfeed::pCaption);
}

void clNewsfeed::Awake() {
  pVideoPlayer = std::make_unique<platform::video::VideoPlayer>(GetScene().GetServices().video);
  // Taps go to what lies under the panel until it shows.
  if (platform::Collider2D* c = GetObject().GetComponent<platform::Collider2D>()) c->SetEnabled(false);
}

void clNewsfeed::Start() { pPrgCtrl = enPrgCtrl::Idle; }

void clNewsfeed::Update() {
  switch (pPrgCtrl) {
    case enPrgCtrl::Idle: mIdle(); break;
    case enPrgCtrl::Show: mShowPanel(); break;
    case enPrgCtrl::Input: mInput(); break;
    default: break;
  }
}

void clNewsfeed::mIdle() {
  // No news manager is the normal case: the newsfeed is off.
  clNewsManager* news = clGameRefs::pNewsManager.Get();
  // Asked again every frame until both answers are yes; mCanShow is only reached once the manager
  // is ready.
  if (!news || !news->mItsReady() || !news->mCanShow()) return;
  const platform::Camera* camera = menu_camera::MenuCamera();
  // An orthographic camera's size is half the view's height. With size 5 and aspect 0.5 the view
  // is 5 wide, so x becomes -(2.5 - 0.93) = -1.57, just inside the left edge.
  const float width = camera ? 2.0f * camera->orthographicSize * camera->Aspect() : 0.0f;
  const bool notched = clMenuCamera::isIphoneX;
  const float margin = notched ? cMARGIN_NOTCHED : cMARGIN;
  platform::Transform& t = GetTransform();
  t.SetLocalPosition({-(width * 0.5f - margin), notched ? cY_NOTCHED : cY, t.LocalPosition().z});

  auto texture = std::make_shared<platform::render::Texture>(cVIDEO_SIZE, cVIDEO_SIZE,
                                                             platform::render::TextureFormat::RGB565);
  pVideoPlayer->SetTarget(texture);
  pVideoPlayer->SetLoop(true);
  // A failed open is only logged: the panel still shows the title and still takes taps.
  if (!pVideoPlayer->Open(news->mGetVideoFilePath()))
    platform::log::Warning("NF: the promoted game's video cannot be played");
  if (platform::SpriteRenderer* screen = pVideoScreen.Get())
    screen->sprite = platform::render::MakeSprite(texture, cVIDEO_PIXELS_PER_UNIT);
  if (platform::TextLabel* caption = pCaption.Get()) caption->text = news->mGetGameTitle();
  pPrgCtrl = enPrgCtrl::Show;
}

void clNewsfeed::mShowPanel() {
  if (platform::Object* root = pRoot.Get()) root->SetActive(true);
  if (platform::Collider2D* c = GetObject().GetComponent<platform::Collider2D>()) c->SetEnabled(true);
  pVideoPlayer->Play();
  // The manager may have gone since the panel got ready.
  if (clNewsManager* news = clGameRefs::pNewsManager.Get()) news->mShow();
  // The first press is looked for in the next Update, not in the frame that switched the collider
  // on.
  pPrgCtrl = enPrgCtrl::Input;
}

bool clNewsfeed::mPressed(glm::vec2& aScreen) const {
  const platform::input::Input* input = GetScene().GetServices().input;
  if (!input) return false;
  if (input->TouchCount() > 0 && input->GetTouch(0).phase == platform::input::TouchPhase::Began) {
    aScreen = input->GetTouch(0).position;
    return true;
  }
  // When the mouse is already reported as a touch, the branch above has handled it.
  if (!input->MouseActsAsTouch() && input->GetMouseButtonDown(platform::input::MouseButton::Left)) {
    aScreen = input->MousePosition();
    return true;
  }
  return false;
}

void clNewsfeed::mInput() {
  // Comes before the early returns below so the video advances on frames without a press. Unscaled
  // time keeps it running while game time is slowed or stopped.
  pVideoPlayer->Update(GetScene().GetTime().unscaledDeltaTime);
  glm::vec2 screen;
  if (!mPressed(screen)) return;
  const platform::Camera* camera = menu_camera::MenuCamera();
  if (!camera) return;
  const platform::Ray r = camera->ScreenPointToRay(screen);
  auto hit = platform::physics2d::GetRayIntersection(GetScene(), platform::physics::Ray{r.origin, r.direction});
  // The hit is matched by object name, so the collider's object needs a name that no other
  // touchable object in the scene shares.
  if (!hit || !hit->object || hit->object->Name() != GetObject().Name()) return;
  clNewsManager::mOpenStoreURL(clGameRefs::pNewsManager.Get());
}
