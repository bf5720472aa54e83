/*
 * Searches the component's own hierarchy before the global reference, so that a component under
 * one engine is not handed another world's.
 */
#include "game/core/clEngineParts.h"

#include "game/core/clGameRefs.h"
#include "platform/scene/object.h"

clEngineParts* clEngineParts::mFind(const platform::Component& aFrom) {
  if (clEngineParts* e = aFrom.GetObject().GetComponentInParent<clEngineParts>()) return e;
  return mCurrent();
}

clEngineParts* clEngineParts::mCurrent() {
  const platform::Object* o = clGameRefs::pEngine.pObject.Get();
  return o ? o->GetComponent<clEngineParts>() : nullptr;
}
