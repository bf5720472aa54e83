#pragma once
// A scene object bundled with its transform, renderer, animation and script.
// Every reference is a weak handle: the holder owns nothing, and whatever it
// points at may be destroyed by its owner at any time.
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace generic_holder_detail {
// The first live component of `object` whose registered type is (or derives
// from) the type registered under `typeName`; null when there is none or no
// such type is registered.
platform::Component* FindComponentByTypeName(const platform::Object& object, std::string_view typeName);
}  // namespace generic_holder_detail

template <class T>
class clGenericHolder {
 public:
  platform::Handle<platform::Object> pObject;
  platform::Handle<platform::Transform> pTransform;
  // The renderer and animation types belong to the render and animation
  // layers; they are found by their registered names so the holder does not
  // depend on them. Both stay empty until those types exist.
  platform::Handle<platform::Component> pMeshRender;
  platform::Handle<platform::Component> pAnimation;
  platform::Handle<T> pScript;

  void mAssign(platform::Object& aObject) {
    pObject = platform::Handle<platform::Object>(&aObject);
    pTransform = platform::Handle<platform::Transform>(&aObject.GetTransform());
    pMeshRender = generic_holder_detail::FindComponentByTypeName(aObject, "MeshRenderer");
    pAnimation = generic_holder_detail::FindComponentByTypeName(aObject, "Animation");
    pScript = platform::Handle<T>(aObject.template GetComponent<T>());
  }

  // Drops every reference (the object itself is left alone).
  void mClear() {
    pObject.Reset();
    pTransform.Reset();
    pMeshRender.Reset();
    pAnimation.Reset();
    pScript.Reset();
  }

  // True while the held object still exists.
  bool mIsSet() const { return static_cast<bool>(pObject); }
};
