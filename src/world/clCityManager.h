/*
 * Holds the city's data: entries sorted into lists by kind, the distance limits, and the root
 * objects that Show and Hide pass to helpers of the base class. The current limits are static and
 * writable, so a change applies to every instance and outlives each of them.
 */
#pragma once
// The city: the large scavenging area. Its distance limits are shared with
// the adaptive quality controller, which lowers them when frames get slow.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/drawable.h"
#include "world/clWorldLocation.h"

class clCityManager : public clWorldLocation {
 public:
  // Which list is culled this frame.
  enum class enPrgCtrl : int {
    // Names no list; the values after it follow the order of the lists declared below.
    Null = 0,
    Ground = 1,
    Buildings = 2,
    Terrain = 3,
    Trees = 4,
    Vehicles = 5,
    Props = 6,
    Interactables = 7,
    InBuildings = 8,
  };

  struct stEntry {
    // With the height dropped, how high the object stands plays no part in a distance taken from
    // this point.
    glm::vec3 pPosition{0, 0, 0};  // at height 0
    platform::Handle<platform::Drawable> pRenderer;
  };

  // The starting values stay constant, so a lowered limit can be put back to them.
  static constexpr float cDEFAULT_MAX_DEFAULT_DISTANCE = 200;
  static constexpr float cDEFAULT_MAX_IN_BUILDINGS_DISTANCE = 50;
  static constexpr float cDEFAULT_MAX_INTERACTABLES_DISTANCE = 50;
  static constexpr float cDEFAULT_MAX_PROPS_DISTANCE = 150;

  glm::vec3 cTARGET_POSITION{0, 0, 0};
  static inline float cMAX_DEFAULT_DISTANCE = cDEFAULT_MAX_DEFAULT_DISTANCE;
  static inline float cMAX_IN_BUILDINGS_DISTANCE = cDEFAULT_MAX_IN_BUILDINGS_DISTANCE;
  static inline float cMAX_INTERACTABLES_DISTANCE = cDEFAULT_MAX_INTERACTABLES_DISTANCE;
  static inline float cMAX_PROPS_DISTANCE = cDEFAULT_MAX_PROPS_DISTANCE;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  platform::Handle<platform::Transform> pCamera;
  std::vector<stEntry> pGround;
  std::vector<stEntry> pBuildings;
  std::vector<stEntry> pTerrain;
  std::vector<stEntry> pTrees;
  std::vector<stEntry> pVehicles;
  std::vector<stEntry> pProps;
  std::vector<stEntry> pInteractables;
  std::vector<stEntry> pInBuildings;
  std::vector<platform::Handle<platform::Object>> cityRoots;
  std::vector<platform::Handle<platform::Transform>> scavengerAISpawnPoints;

  void Show() override { mShowWithRoots(cityRoots); }
  void Hide() override { mHideWithRoots(cityRoots); }
};
