#pragma once
// Every live NavAgent and NavSurface of the process, kept by the components
// themselves (from Awake to OnDestroy), so the NavSystem finds them without
// walking the whole scene whenever any component comes or goes. Engine side
// only; main thread only.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::nav {
class NavAgent;
class NavSurface;
}  // namespace platform::nav

namespace platform::nav::detail {

template <class T>
struct Registry {
  std::vector<T*> items;  // in the order they woke
  uint64_t version = 0;   // moves on every change

  void Add(T* item) {
    if (std::find(items.begin(), items.end(), item) != items.end()) return;
    items.push_back(item);
    ++version;
  }
  void Remove(T* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    items.erase(it);
    ++version;
  }
};

Registry<NavAgent>& Agents();
Registry<NavSurface>& Surfaces();

}  // namespace platform::nav::detail
