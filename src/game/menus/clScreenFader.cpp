/*
 * Keeps a list of fades keyed by GUI depth and draws each as a texture stretched over the screen.
 * mFade finds or creates the instance, then adds, restarts or polls the fade at the given depth.
 * Update advances the running fades and marks them Done, which the next mFade call reports as
 * false, and OnGUI draws whatever alpha Update left. When the list is empty, Update destroys the
 * object, and a later mFade builds a new one.
 */
#include "game/menus/clScreenFader.h"

#include <algorithm>
#include <cmath>

#include "game/core/clInterpolator.h"
#include "platform/gui/gui.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clScreenFader) {}

clScreenFader* clScreenFader::Instance() {
  // One that has destroyed itself this frame is gone at the frame's end.
  auto alive = [](const clScreenFader* f) { return f && !f->GetObject().Destroying(); };
  if (clScreenFader* f = pInstance.Get(); alive(f)) return f;
  platform::Scene* scene = platform::Scene::Current();
  if (!scene) return nullptr;
  clScreenFader* f = nullptr;
  for (clScreenFader* found : scene->FindObjectsOfType<clScreenFader>())
    if (alive(found)) {
      f = found;
      break;
    }
  if (!f) f = scene->CreateObject("ScreenFader").AddComponent<clScreenFader>();
  pInstance = f;
  return f;
}

void clScreenFader::Awake() {
  if (!pInstance) pInstance = this;
}

void clScreenFader::Start() { pEnabled = true; }

void clScreenFader::OnDestroy() {
  // A replacement may already have taken pInstance while this one waited to be destroyed, so only
  // its own reference is cleared.
  if (pInstance.Get() == this) pInstance.Reset();
}

void clScreenFader::OnApplicationQuit() {
  if (pInstance.Get() == this) pInstance.Reset();
}

// An existing fade restarts only when the begin or end alpha differs from the stored one. A new
// colour or duration alone is ignored, so callers can repeat the same call each frame without
// resetting progress. A finished fade that is not killed stays on screen at its end alpha.
bool clScreenFader::mFade(int aGUIDepth, const glm::vec4& aColor, float aAlphaBegin, float aAlphaEnd,
                          float aDuration, bool aKillWhenDone) {
  clScreenFader* self = Instance();
  if (!self) return false;
  stFade* fade = self->mFindFade(aGUIDepth);
  if (!fade) {
    self->mAddFade(aGUIDepth, aColor, aAlphaBegin, aAlphaEnd, aDuration);
    return true;
  }
  if (fade->pGUI.pAlpha.pBegin != aAlphaBegin || fade->pGUI.pAlpha.pEnd != aAlphaEnd) {
    self->mUpdateFade(*fade, aAlphaBegin, aAlphaEnd, aDuration);
    return true;
  }
  if (fade->pSate == enFadeState::Fading) return true;
  if (fade->pSate == enFadeState::Done && aKillWhenDone) self->mDelFade(aGUIDepth);
  return false;
}

void clScreenFader::mFadeKill(int aGUIDepth) {
  // Reads pInstance directly, since Instance() would create a fader just to delete nothing from
  // it.
  if (clScreenFader* f = pInstance.Get()) f->mDelFade(aGUIDepth);
}

clScreenFader::stFade* clScreenFader::mFindFade(int aGUIDepth) {
  for (stFade& f : pFadeList)
    if (f.pGUI.pDepth == aGUIDepth) return &f;
  return nullptr;
}

platform::render::TexturePtr clScreenFader::mGetTexture(const glm::vec4& aColor) {
  // The list shares ownership, so a texture outlives its fades and is reused for the same colour
  // until the fader goes. The key is the colour as passed, before clamping.
  for (const stTexture& t : pTextureList)
    if (t.pColor == aColor) return t.pT2D;
  auto texture = std::make_shared<platform::render::Texture>(cTEXTURE_WIDTH, cTEXTURE_HEIGHT);
  texture->name = "ScreenFader";
  texture->Fill(glm::clamp(aColor, glm::vec4(0), glm::vec4(1)));
  pTextureList.push_back({aColor, texture});
  return texture;
}

void clScreenFader::mSetDuration(stFade& aFade, float aDuration) {
  // A fade of no length (or a nonsense one) is over on its first step;
  // 1 / 0 would leave its progress infinite or undefined.
  const bool timed = std::isfinite(aDuration) && aDuration > 0;
  // A pDuration of 0 is what Update tests to jump straight to the end.
  aFade.pDuration = timed ? aDuration : 0;
  aFade.pFrequency = timed ? 1 / aDuration : 0;
}

void clScreenFader::mAddFade(int aGUIDepth, const glm::vec4& aColor, float aAlphaBegin, float aAlphaEnd,
                             float aDuration) {
  stFade f;
  f.pEnabled = true;
  f.pSate = enFadeState::Fading;
  mSetDuration(f, aDuration);
  f.pTime = 0;
  f.pTexture = mGetTexture(aColor);
  f.pGUI.pDepth = aGUIDepth;
  // In order begin, current, end: the current alpha starts at begin so that a draw before the
  // first Update shows the right value.
  f.pGUI.pAlpha = {aAlphaBegin, aAlphaBegin, aAlphaEnd};
  pFadeList.push_back(std::move(f));
}

void clScreenFader::mUpdateFade(stFade& aFade, float aAlphaBegin, float aAlphaEnd, float aDuration) {
  aFade.pEnabled = true;
  aFade.pSate = enFadeState::Fading;
  mSetDuration(aFade, aDuration);
  aFade.pTime = 0;
  aFade.pGUI.pAlpha.pBegin = aAlphaBegin;
  aFade.pGUI.pAlpha.pEnd = aAlphaEnd;
}

void clScreenFader::mDelFade(int aGUIDepth) {
  for (auto it = pFadeList.rbegin(); it != pFadeList.rend(); ++it) {
    if (it->pGUI.pDepth == aGUIDepth) {
      // A reverse iterator's base() points one element past it, so stepping on first makes base()
      // name the matched element. The erase invalidates the iterators, hence the immediate return.
      pFadeList.erase(std::next(it).base());
      return;
    }
  }
}

void clScreenFader::Update() {
  if (!pEnabled) return;
  const platform::Time& time = GetScene().GetTime();
  // With the time scale at 0 a fixed step keeps fades moving while the game is paused. A 0.5
  // second fade has frequency 2, so each frozen frame adds 2 * 0.016 = 0.032 and progress reaches
  // 1 on the 32nd.
  const float dt = time.timeScale == 0 ? cFROZEN_STEP : time.deltaTime;
  for (stFade& f : pFadeList) {
    if (!f.pEnabled) continue;
    f.pTime = f.pDuration > 0 ? f.pTime + f.pFrequency * dt : 1;
    stFadeGUIAlpha& a = f.pGUI.pAlpha;
    a.pCurrent = clInterpolator::LerpEx(a.pBegin, a.pEnd, std::clamp(f.pTime, 0.0f, 1.0f));
    const bool rising = a.pEnd >= a.pBegin;
    // The end is reached from below or from above depending on direction, so the comparison flips
    // for a falling alpha.
    if (rising ? a.pCurrent >= a.pEnd : a.pCurrent <= a.pEnd) {
      f.pEnabled = false;
      a.pCurrent = a.pEnd;
      f.pSate = enFadeState::Done;
    }
  }
  if (pFadeList.empty()) {
    // Released before the destroy request, so the handle does not keep naming a dying fader.
    if (pInstance.Get() == this) pInstance.Reset();
    GetScene().Destroy(&GetObject());
  }
}

void clScreenFader::OnGUI() {
  const glm::vec2 screen = platform::gui::ScreenSize();
  const int depth = platform::gui::Depth();
  for (const stFade& f : pFadeList) {
    // Written as a negated test so that a NaN alpha is skipped too.
    if (!(f.pGUI.pAlpha.pCurrent > 0) || !f.pTexture) continue;
    platform::gui::SetDepth(f.pGUI.pDepth);
    platform::gui::SetColor({1, 1, 1, f.pGUI.pAlpha.pCurrent});
    platform::gui::DrawTexture({0, 0, screen.x, screen.y}, f.pTexture.get());
  }
  platform::gui::SetColor({1, 1, 1, 1});
  // Other drawers in this pass keep their own depth.
  platform::gui::SetDepth(depth);
}
