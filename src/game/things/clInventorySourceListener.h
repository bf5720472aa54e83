#pragma once
// What an inventory source asks of the container that shows it: a hint
// that its contents changed. The container component implements it next
// to platform::Component, so a source can reach its container without
// knowing its concrete type; the container decides whether to reload.

class clInventorySourceListener {
 public:
  virtual ~clInventorySourceListener() = default;
  virtual void HintSourceHasChanged() = 0;
};
