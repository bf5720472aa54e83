#pragma once
// The boot loader in the first scene: it creates the long-lived managers,
// one step per frame, fades the screen to black, hands over to the game
// manager and removes itself.
#include <string>

#include <glm/vec3.hpp>

#include "platform/gui/gui.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

class clLoader : public platform::Component {
 public:
  enum class enPrgCtrl : int { Null = 0, Title = 1, Logo = 2 };
  enum class enTitleCtrl : int { Null = 0, FadeIn = 1, Load = 2, FadeOut = 3 };

  struct stLoadStep {
    int pOuter = 0;  // the boot step, 0 … 10
    int pInner = 0;  // frames spent in the audio step
  };
  struct stGUITransform {
    glm::vec3 position{0, 0, 0};    // fractions of the screen
    glm::vec3 localScale{1, 1, 1};
  };
  struct stGUITexture {
    bool enabled = false;
    std::shared_ptr<platform::render::Texture> texture;
    stGUITransform transform;
  };
  struct stGUIText {
    bool enabled = false;
    std::string text;
    stGUITransform transform;
  };

  static inline const std::string cBOOT_PATH = "Boot";  // the first scene
  static constexpr int cLOAD_STEP_COUNT = 10;
  static constexpr int cFONT_SIZE_DEFAULT = 60;
  static inline const std::string cSPLASH_TITLE_PATH = "SplashScreens/Splash_iPhone6";
  static inline const glm::vec3 cPARTICLE_WARM_UP_POSITION{50, 0, -50};
  static constexpr float cFADE_OUT_TIME = 0.5f;
  // Under the screen fader (a lower depth draws on top), over the world.
  static constexpr int cSPLASH_DEPTH = 10;
  // The progress bar's height over the bottom, in screen heights.
  static constexpr float cPROGRESS_BAR_HEIGHT = 0.1f;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  enTitleCtrl pTitleCtrl = enTitleCtrl::Null;
  stLoadStep pLoadStep;
  stGUITexture pSplashTitle;
  stGUIText pText;

  // Whether the first scene and every template that boot and the first
  // world are built from load. Each that does not gets one "ERROR: " line
  // saying what is missing; without them the game would wait for ever.
  static bool mCheckResources();

  // The first scene is one template: the loader stands at the top of the
  // scene ("/Loader"), where the splash looks for it.
  void Awake() override;
  void Start() override;
  void Update() override;
  // The title picture over the screen while it is enabled, cropped to the
  // screen's shape rather than stretched, with the boot's progress under it.
  void OnGUI() override;
  // Where the picture goes: its transform's share of the screen, widened
  // or heightened to the picture's own shape (the rest is cut off).
  static platform::gui::Rect mSplashRect(const stGUITransform& t, glm::vec2 screen, glm::vec2 picture);

 private:
  void mLoadStep();
  void mFadeOut();
  void mSetProgress(int aValue) { pText.text = std::to_string(aValue); }
};
