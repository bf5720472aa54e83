/*
 * Finds the player through the engine each frame, tests whether the marker lies ahead and passes
 * the answer on to the three handles; with no engine or no player, the last visible state stays.
 */
#include "game/world/clBikeParticles.h"

#include "game/core/clEngineParts.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clBikeParticles) {
  b.Field("particles", &clBikeParticles::particles);
  b.Field("txt", &clBikeParticles::txt);
  b.Field("sr", &clBikeParticles::sr);
}

bool clBikeParticles::mIsAhead(const glm::vec3& playerPos, const glm::vec3& playerForward, const glm::vec3& markerPos) {
  const glm::vec3 d = markerPos - playerPos;
  return d.x * playerForward.x + d.y * playerForward.y + d.z * playerForward.z > 0;
}

// An empty handle is skipped, and a setter runs only when the state differs, so a steady frame
// changes nothing.
void clBikeParticles::mShow(bool on) {
  if (platform::Object* p = particles.Get(); p && p->ActiveSelf() != on) p->SetActive(on);
  if (platform::TextLabel* t = txt.Get(); t && t->Enabled() != on) t->SetEnabled(on);
  if (platform::SpriteRenderer* s = sr.Get(); s && s->Enabled() != on) s->SetEnabled(on);
}

void clBikeParticles::Update() {
  const clEngineParts* engine = clEngineParts::mFind(*this);
  const platform::Component* player = engine ? engine->mPlayer() : nullptr;
  if (!player) return;
  const platform::Transform& p = player->GetTransform();
  mShow(mIsAhead(p.Position(), p.Forward(), GetTransform().Position()));
}
