#pragma once
// One posted notification: who sent it, its name (also the name of the
// handler that receives it) and an optional table of values.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

class clNotification {
 public:
  using tValue = std::variant<bool, int, int64_t, float, std::string>;
  using tData = std::map<std::string, tValue, std::less<>>;

  platform::Handle<platform::Component> pSender;
  std::string pName;
  std::optional<tData> pData;

  clNotification() = default;
  clNotification(platform::Component* aSender, std::string aName);
  clNotification(platform::Component* aSender, std::string aName, tData aData);

  // The value under aKey when there is one of type T, else null.
  template <class T>
  const T* mGet(std::string_view aKey) const {
    if (!pData) return nullptr;
    auto it = pData->find(aKey);
    return it == pData->end() ? nullptr : std::get_if<T>(&it->second);
  }
};
