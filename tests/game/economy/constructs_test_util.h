#pragma once
// A scene with a profile in a fresh data folder (clock fixed), the main
// inventory, and builders for constructs whose fields are set before they
// are enabled, as a template would set them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/core/clGameRefs.h"
#include "game/core/clMetaDataContainer.h"
#include "game/economy/clConstruct.h"
#include "game/game_test_fixture.h"
#include "game/persistence/clProfileManager.h"
#include "game/persistence/profile_test_util.h"
#include "game/things/clInventorySourceMain.h"
#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/time/date_time.h"

namespace construct_test {

using eThing = clScavengingThing::eThing;
using Id = clConstruct::eConstructID;
using game_test::kFrame;
inline constexpr int64_t kNow = profile_test::kCreationTicks;
inline constexpr int64_t kSecond = platform::kTicksPerSecond;

class ConstructScene : public game_test::GameScene {
 protected:
  ConstructScene() {
    profile = scene.CreateObject("ProfileManager").AddComponent<clProfileManager>();
    clGameRefs::pProfileManager = platform::Handle<clProfileManager>(profile);
    main = Make<clInventorySourceMain>("Main", [](clInventorySourceMain& m) { m.inventoryName = "Main"; });
    main->LoadInventoryFromDataSource();
  }

  // A component on a new object, its fields set before its creation hooks run.
  template <class T>
  T* Make(const std::string& name, const std::function<void(T&)>& setup = {}, platform::Object* parent = nullptr) {
    platform::Object& o = scene.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.SetActive(false);
    T* c = o.AddComponent<T>();
    if (setup) setup(*c);
    o.SetActive(true);
    return c;
  }


  void SetSlot(Id id, int level, int stash, int64_t lastSession) {
    profile->mSetGameConstruct(static_cast<int>(id), {level, stash, lastSession});
  }
  clProfileManagerDefs::stConstructData Slot(Id id) const { return profile->mGetGameConstruct(static_cast<int>(id)); }
  // The slot as the file on disk holds it.
  clProfileManagerDefs::stConstructData SavedSlot(Id id) {
    clProfileManager reread;
    reread.pFilePath = profile->pFilePath;
    EXPECT_TRUE(reread.mLoadData());
    return reread.mGetGameConstruct(static_cast<int>(id));
  }
  void Stock(eThing thing, int amount) {
    const int diff = amount - main->GetThingAmount(thing);
    if (diff > 0) main->AddThing(thing, diff);
    if (diff < 0) main->ConsumeThing(thing, -diff, false);
  }
  int Held(eThing thing) const { return main->GetThingAmount(thing); }

  clProfileManager* profile = nullptr;
  clInventorySourceMain* main = nullptr;
};

}  // namespace construct_test
