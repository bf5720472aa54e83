/*
 * Turns a registered type name into a live component of one object, so that mAssign gets an empty
 * handle, not an error, when either is missing.
 */
#include "game/core/clGenericHolder.h"

#include "platform/scene/component_type.h"

namespace generic_holder_detail {

platform::Component* FindComponentByTypeName(const platform::Object& object, std::string_view typeName) {
  const platform::ComponentType* wanted = platform::component_registry::ByName(typeName);
  if (!wanted) return nullptr;
  // Components are tried in list order; one already being destroyed is passed over so that a live
  // one behind it can match.
  for (const auto& c : object.Components())
    if (!c->Destroying() && c->Type().IsA(*wanted)) return c.get();
  return nullptr;
}

}  // namespace generic_holder_detail
