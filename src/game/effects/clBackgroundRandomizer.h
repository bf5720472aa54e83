#pragma once
// Scatters copies of a background template over a grid under itself: the
// template is picked by the profile's level index, about three cells in
// four get a copy, each at a random height.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/templates/field_value.h"

class clBackgroundRandomizer : public platform::Component {
 public:
  static inline platform::Handle<clBackgroundRandomizer> instance;

  std::vector<platform::TemplateRef> prefabs;
  int rowCount = 10;
  int columnCount = 10;
  float columnSpace = 10;
  float rowSpace = 10;
  glm::vec3 matrixOrig{-50, -25, -5};

  void Awake() override;
  void Start() override;

  // Places the field; does nothing without templates.
  void RandomizeBg();
  // The template a level uses: the level index wrapped to the list.
  // Null without templates.
  const platform::TemplateRef* PrefabForLevel(int aLevel) const;
};
