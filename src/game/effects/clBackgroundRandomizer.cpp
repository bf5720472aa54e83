/*
 * Fills a grid with copies of one template at start. RandomizeBg gets the template from
 * PrefabForLevel, using level 0 when there is no profile manager, loads it once and then goes
 * through the grid cell by cell, parenting each copy to this object.
 */
#include "game/effects/clBackgroundRandomizer.h"

#include "game/core/clGameRefs.h"
#include "game/persistence/clProfileManager.h"
#include "platform/random/random.h"
#include "platform/scene/component_type.h"
#include "platform/scene/scene.h"
#include "platform/templates/template.h"

PLATFORM_COMPONENT(clBackgroundRandomizer) {
  b.Field("prefabs", &clBackgroundRandomizer::prefabs);
  b.Field("rowCount", &clBackgroundRandomizer::rowCount);
  b.Field("columnCount", &clBackgroundRandomizer::columnCount);
  b.Field("columnSpace", &clBackgroundRandomizer::columnSpace);
  b.Field("rowSpace", &clBackgroundRandomizer::rowSpace);
  b.Field("matrixOrig", &clBackgroundRandomizer::matrixOrig);
}

void clBackgroundRandomizer::Awake() { instance = platform::Handle<clBackgroundRandomizer>(this); }

void clBackgroundRandomizer::Start() { RandomizeBg(); }

const platform::TemplateRef* clBackgroundRandomizer::PrefabForLevel(int aLevel) const {
  if (prefabs.empty()) return nullptr;
  // The % operator keeps the sign of the level: with 3 templates, level 7 gives 1, while level -1
  // gives -1 + 3 = 2.
  const int count = static_cast<int>(prefabs.size());
  // Wrapped into the list even for a negative index from a damaged profile.
  const int index = ((aLevel % count) + count) % count;
  return &prefabs[static_cast<size_t>(index)];
}

void clBackgroundRandomizer::RandomizeBg() {
  const clProfileManager* profiles = clGameRefs::pProfileManager.Get();
  const platform::TemplateRef* prefab = PrefabForLevel(profiles ? profiles->mGetLevel() : 0);
  if (!prefab || prefab->Empty()) return;
  const auto prefabTemplate = platform::templates::Load(prefab->path);
  if (!prefabTemplate) return;
  platform::Random& rng = platform::random();
  platform::Transform& self = GetTransform();
  for (int i = 0; i < rowCount; ++i) {
    for (int j = 0; j < columnCount; ++j) {
      if (rng.Range(0, 4) == 0) continue;
      // With the default spacing and origin, row 2 and column 3 give x = -50 + 20 = -30 and z = -5
      // + 30 = 25, with y somewhere from -125 to 25.
      const glm::vec3 position =
          matrixOrig + glm::vec3(rowSpace * static_cast<float>(i), rng.Range(-100.0f, 50.0f),
                                 columnSpace * static_cast<float>(j));
      platform::Object* copy = platform::templates::Instantiate(GetScene(), prefabTemplate);
      if (!copy) continue;
      platform::Transform& tr = copy->GetTransform();
      // The position is set in world space before parenting, so matrixOrig counts from the world
      // origin and not from this object.
      tr.SetPosition(position);
      tr.SetRotation(glm::quat(1, 0, 0, 0));
      tr.SetParent(&self, true);
    }
  }
}
