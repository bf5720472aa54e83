/*
 * Connects the level list to the template data: the registration at the end binds the
 * "levelDefinitions" field, and the trait before it turns one object from the template into one
 * record, leaving each member to the reader of its own type.
 */
#include "game/flow/clLevelDataContainer.h"

#include "platform/scene/component_type.h"

namespace platform {
// A level definition in a template: { "levelType": 0, "hardcodedLevelIndex": 2, "worldLocation": -1 }.
template <>
struct FieldTraits<clLevelDataContainer::stLevelDef> {
  static bool Read(const FieldValue& v, clLevelDataContainer::stLevelDef& out, FieldContext& ctx) {
    if (!field_value::IsObject(v)) return false;
    // Absent members keep the defaults of this fresh record. As it is copied out only at the end,
    // a member that fails to read leaves the caller's record untouched.
    clLevelDataContainer::stLevelDef def;
    if (const FieldValue* t = field_value::Member(v, "levelType"))
      if (!FieldTraits<clLevelDataContainer::eLevelType>::Read(*t, def.levelType, ctx)) return false;
    if (const FieldValue* i = field_value::Member(v, "hardcodedLevelIndex"))
      if (!FieldTraits<int>::Read(*i, def.hardcodedLevelIndex, ctx)) return false;
    if (const FieldValue* w = field_value::Member(v, "worldLocation"))
      if (!FieldTraits<clWorld::eWorldLocation>::Read(*w, def.worldLocation, ctx)) return false;
    out = def;
    return true;
  }
};
}  // namespace platform

PLATFORM_COMPONENT(clLevelDataContainer) { b.Field("levelDefinitions", &clLevelDataContainer::levelDefinitions); }
