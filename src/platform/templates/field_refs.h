#pragma once
// Template fields that point at objects, transforms or components of the
// same template. A null value clears the reference; a path that finds
// nothing is an error the loader reports.
#include "platform/scene/object.h"
#include "platform/templates/field_value.h"

namespace platform {

template <class T>
struct FieldTraits<Handle<T>> {
  static bool Read(const FieldValue& v, Handle<T>& out, FieldContext& ctx) {
    if (field_value::IsNull(v)) {
      out.Reset();
      return true;
    }
    std::string path;
    if (!field_value::GetString(v, path)) return false;
    Object* o = ctx.ResolveObject(path);
    if (!o) return false;
    if constexpr (std::is_same_v<T, Object>) {
      out = Handle<Object>(o);
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = Handle<Transform>(&o->GetTransform());
    } else {
      T* c = o->GetComponent<T>();
      if (!c) return false;
      out = Handle<T>(c);
    }
    return true;
  }
};

}  // namespace platform
