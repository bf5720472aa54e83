#include "game/core/clNotificationCenter.h"

#include <algorithm>
#include <utility>

#include "game/core/clNotificationNames.h"
#include "platform/log/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

PLATFORM_COMPONENT(clNotificationCenter) {}

clNotificationCenter* clNotificationCenter::mGetInstance() {
  if (clNotificationCenter* center = pInstance.Get()) return center;
  platform::Scene* scene = platform::Scene::Current();
  if (!scene) return nullptr;
  auto* center = scene->CreateObject("Notification Center").AddComponent<clNotificationCenter>();
  pInstance = platform::Handle<clNotificationCenter>(center);
  return center;
}

void clNotificationCenter::AddObserver(platform::Component* aObserver, std::string_view aName) {
  if (clNotificationCenter* center = mGetInstance()) center->mAdd(aObserver, aName);
}

void clNotificationCenter::RemoveObserver(platform::Component* aObserver, std::string_view aName) {
  if (clNotificationCenter* center = mGetInstance()) center->mRemove(aObserver, aName);
}

void clNotificationCenter::PostNotification(platform::Component* aSender, std::string_view aName) {
  PostNotification(clNotification(aSender, std::string(aName)));
}

void clNotificationCenter::PostNotification(platform::Component* aSender, std::string_view aName,
                                            clNotification::tData aData) {
  PostNotification(clNotification(aSender, std::string(aName), std::move(aData)));
}

void clNotificationCenter::PostNotification(const clNotification& aNotification) {
  if (clNotificationCenter* center = mGetInstance()) center->mPost(aNotification);
}

void clNotificationCenter::mAdd(platform::Component* aObserver, std::string_view aName) {
  if (aName.empty()) {
    platform::log::Warning("Null name specificed for notification in AddObserver.");
    return;
  }
  auto it = pNotifications.find(aName);
  if (it == pNotifications.end()) it = pNotifications.try_emplace(std::string(aName)).first;
  if (!aObserver) return;
  auto& list = it->second;
  if (std::find(list.begin(), list.end(), aObserver) == list.end()) list.emplace_back(aObserver);
}

void clNotificationCenter::mRemove(platform::Component* aObserver, std::string_view aName) {
  auto it = pNotifications.find(aName);
  if (it == pNotifications.end()) return;
  auto& list = it->second;
  if (aObserver) {
    auto pos = std::find(list.begin(), list.end(), aObserver);
    if (pos != list.end()) list.erase(pos);
  }
  if (list.empty()) pNotifications.erase(it);
}

void clNotificationCenter::mPost(const clNotification& aNotification) {
  if (aNotification.pName.empty()) {
    platform::log::Warning("Null name sent to PostNotification.");
    return;
  }
  auto it = pNotifications.find(aNotification.pName);
  if (it == pNotifications.end()) {
    // Observers come and go with their screens, and a few listed names are
    // posted with nobody to handle them, so a listed name nobody observes
    // now is normal. A name the list does not know is a misspelt one.
    const std::string line = "Notify list not found in PostNotification: " + aNotification.pName;
    if (clNotificationNames::mIsKnown(aNotification.pName)) platform::log::Info(line);
    else platform::log::Warning(line);
    return;
  }
  // Deliver over a copy: a handler may register or unregister for this very
  // name, or post again, while we walk.
  const std::vector<platform::Handle<platform::Component>> observers = it->second;
  const platform::Handle<clNotificationCenter> self(this);
  bool anyGone = false;
  for (const auto& observer : observers) {
    platform::Component* c = observer.Get();
    if (!c) {
      anyGone = true;
      continue;
    }
    c->GetObject().SendMessage(aNotification.pName, platform::Payload::Of(aNotification));
  }
  if (!anyGone || !self) return;
  // Drop the observers that were gone; the list may have changed (or gone)
  // during delivery, so look it up again. An emptied list stays.
  it = pNotifications.find(aNotification.pName);
  if (it == pNotifications.end()) return;
  std::erase_if(it->second, [](const platform::Handle<platform::Component>& h) { return !h; });
}

void clNotificationCenter::OnDestroy() {
  if (pInstance.Get() == this) pInstance.Reset();
}

void clNotificationCenter::OnApplicationQuit() {
  if (pInstance.Get() == this) pInstance.Reset();
}
