#pragma once
// The named-notification bus. Observers register for a name; a post calls,
// at once and in registration order, the handler of that name on every
// component of each observer's object. Handlers are the component type's
// registered handlers (PLATFORM_COMPONENT ... b.Handler(clNotificationNames::NTF_X,
// ...)), taking a const clNotification& or nothing. The names themselves are
// listed in clNotificationNames.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/clNotification.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clNotificationCenter : public platform::Component {
 public:
  // Observers per name, each at most once, in order of first registration.
  std::map<std::string, std::vector<platform::Handle<platform::Component>>, std::less<>> pNotifications;

  static inline platform::Handle<clNotificationCenter> pInstance;

  // The one center, made on its own scene object "Notification Center" in
  // the current scene when there is none yet. Null only without a scene.
  static clNotificationCenter* mGetInstance();

  static void AddObserver(platform::Component* aObserver, std::string_view aName);
  static void RemoveObserver(platform::Component* aObserver, std::string_view aName);
  static void PostNotification(platform::Component* aSender, std::string_view aName);
  static void PostNotification(platform::Component* aSender, std::string_view aName, clNotification::tData aData);
  static void PostNotification(const clNotification& aNotification);

  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void mAdd(platform::Component* aObserver, std::string_view aName);
  void mRemove(platform::Component* aObserver, std::string_view aName);
  void mPost(const clNotification& aNotification);
};
