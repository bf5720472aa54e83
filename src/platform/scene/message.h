#pragma once
// The argument of a named handler: nothing, or one value of a known type.
// Notifications, animation events and timed calls all arrive this way.
#include <typeinfo>

namespace platform {

class Payload {
 public:
  Payload() = default;
  template <class T>
  static Payload Of(const T& value) {
    Payload p;
    p.type_ = &typeid(T);
    p.data_ = &value;
    return p;
  }
  bool Empty() const { return data_ == nullptr; }
  template <class T>
  const T* As() const {
    return type_ && *type_ == typeid(T) ? static_cast<const T*>(data_) : nullptr;
  }

 private:
  const std::type_info* type_ = nullptr;
  const void* data_ = nullptr;
};

}  // namespace platform
