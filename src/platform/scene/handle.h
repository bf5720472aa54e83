#pragma once
// Weak references between scene objects and components. A handle reports
// null once its target is gone, so nothing holds a pointer that can dangle.
#include <memory>
#include <type_traits>

namespace platform {

// Owned by every object and component; handles watch its token.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  std::weak_ptr<char> Watch() const { return token_; }
  // Ends every handle at once (used when a target is marked destroyed).
  void End() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) alive_ = target->LifetimeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : ptr_(other.Get()) {
    if (ptr_) alive_ = other.Token();
  }

  T* Get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  // True when the handle once pointed at something that no longer exists.
  bool Lost() const { return ptr_ != nullptr && alive_.expired(); }
  const std::weak_ptr<char>& Token() const { return alive_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> alive_;
};

template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
  return Handle<T>(dynamic_cast<T*>(h.Get()));
}

}  // namespace platform
