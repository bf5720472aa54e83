#pragma once
// Scene-wide art references and colours: the action words shown over
// interactables, thing icons, text and button colours, and the loot a
// defeated scavenger leaves behind.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

class clMetaDataContainer : public platform::Component {
 public:
  // Indexed by clInteractableBase.eAction.
  std::vector<std::shared_ptr<platform::render::Sprite>> srInteractableActionsText;
  // Indexed by clScavengingThing.eThing.
  std::vector<std::shared_ptr<platform::render::Sprite>> srThingIcons;
  glm::vec4 textRedColor{1, 0, 0, 1};
  glm::vec4 textBlackColor{0, 0, 0, 1};
  glm::vec4 btnWhiteColor{1, 1, 1, 1};
  glm::vec4 btnGreyColor{0.5f, 0.5f, 0.5f, 1};
  platform::TemplateRef spawnableLootInteractable;

  static inline platform::Handle<clMetaDataContainer> instance;

  void Awake() override { instance = platform::Handle<clMetaDataContainer>(this); }
};
