#include "game/world/clCityCharacter.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/core/clEngineParts.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"

clCityCharacter* clCityCharacter::mSpawn(platform::Scene& scene, std::string_view templatePath,
                                         const platform::Transform& spawnPoint, platform::Transform* parent) {
  if (!parent)
    if (clEngineParts* engine = clEngineParts::mCurrent()) parent = &engine->GetTransform();
  // Built under an inactive stand-in and placed before it wakes, so its
  // first hooks already see it at the spawn point.
  platform::Object& staging = scene.CreateObject("ScavengerStaging");
  staging.SetActive(false);
  platform::Object* copy = scene.Instantiate(templatePath, &staging.GetTransform());
  clCityCharacter* character = nullptr;
  if (!copy) {
    platform::log::Error("Scavenger AI prefab not found: " + std::string(templatePath));
  } else if (!(character = copy->GetComponent<clCityCharacter>())) {
    // A scriptless copy would stand there for good with nothing to track
    // it; it goes again.
    platform::log::Error("Scavenger AI prefab with no script");
    scene.DestroyImmediate(copy);
  } else {
    copy->GetTransform().SetPosition(spawnPoint.Position());
    copy->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    copy->GetTransform().SetParent(parent);
  }
  scene.DestroyImmediate(&staging);
  return character;
}
