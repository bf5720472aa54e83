#pragma once
// Full-screen coloured overlays whose alpha runs from one value to another
// over a time, drawn in the immediate-mode GUI pass. Callers poll mFade
// every frame of a fade and move on when it returns false. Each overlay is
// known by its GUI depth; the instance lives only while it has overlays.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clScreenFader : public platform::Component {
 public:
  enum class enFadeState : int { Null = 0, Fading = 1, Done = 2 };

  struct stFadeGUIAlpha {
    float pBegin = 0;
    float pCurrent = 0;
    float pEnd = 0;
  };
  struct stFadeGUI {
    int pDepth = 0;
    stFadeGUIAlpha pAlpha;
  };
  struct stFade {
    bool pEnabled = false;
    enFadeState pSate = enFadeState::Null;
    float pDuration = 0;
    float pFrequency = 0;
    float pTime = 0;
    platform::render::TexturePtr pTexture;
    stFadeGUI pGUI;
  };
  struct stTexture {
    glm::vec4 pColor{0, 0, 0, 0};
    platform::render::TexturePtr pT2D;
  };

  static constexpr int cTEXTURE_WIDTH = 128;
  static constexpr int cTEXTURE_HEIGHT = 128;
  static constexpr int cTEXTURE_SIZE = cTEXTURE_WIDTH * cTEXTURE_HEIGHT;
  static constexpr float cFROZEN_STEP = 0.016f;

  static inline platform::Handle<clScreenFader> pInstance;

  bool pEnabled = false;
  std::vector<stFade> pFadeList;
  std::vector<stTexture> pTextureList;

  // Starts or polls the fade at aGUIDepth: true while it runs, false once
  // it is done (and then, with aKillWhenDone, the overlay is removed).
  static bool mFade(int aGUIDepth, const glm::vec4& aColor, float aAlphaBegin, float aAlphaEnd, float aDuration,
                    bool aKillWhenDone);
  static void mFadeKill(int aGUIDepth);
  // The instance: the one in the scene, or a new object "ScreenFader".
  // Null only without a scene.
  static clScreenFader* Instance();

  platform::render::TexturePtr mGetTexture(const glm::vec4& aColor);
  void mAddFade(int aGUIDepth, const glm::vec4& aColor, float aAlphaBegin, float aAlphaEnd, float aDuration);
  void mUpdateFade(stFade& aFade, float aAlphaBegin, float aAlphaEnd, float aDuration);
  void mDelFade(int aGUIDepth);
  // The first fade at that depth, or null.
  stFade* mFindFade(int aGUIDepth);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  static void mSetDuration(stFade& aFade, float aDuration);
};
