#pragma once
// Base of the world's three locations (shelter, city, market): its player
// start points, and what showing, hiding and scavengers mean for it.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class clWorldLocation : public platform::Component {
 public:
  // -1: start points are chosen normally; any other value forces that one.
  int DEBUG_StartLoc = -1;
  std::vector<platform::Handle<platform::Transform>> playerStartLocations;

  virtual void Show() {}
  virtual void Hide() {}
  virtual void SpawnScavengerAI() {}
  virtual void TerminateScavengerAI() {}

 protected:
  // Own object on, then each root; hide is the reverse.
  void mShowWithRoots(const std::vector<platform::Handle<platform::Object>>& aRoots);
  void mHideWithRoots(const std::vector<platform::Handle<platform::Object>>& aRoots);
};
