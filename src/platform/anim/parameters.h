#pragma once
// The live values of an animator's parameters, looked up by name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/controller.h"

namespace platform::anim {

class ParameterSet {
 public:
  // Replaces every parameter with these definitions at their defaults.
  void Reset(const std::vector<ParameterDef>& defs);

  // Index of the parameter, or -1.
  int Find(std::string_view name) const;
  size_t Size() const { return values_.size(); }
  const std::string& Name(int index) const { return values_[index].name; }
  ParamType Type(int index) const { return values_[index].type; }

  // Setting a value of the wrong kind is refused (false); so is an unknown
  // index. Ints are stored as ints, so a float written to one is truncated.
  bool Set(int index, ParamType as, double value);
  double Value(int index) const;
  bool Holds(int index, ConditionMode mode, double threshold) const;

 private:
  struct Slot {
    std::string name;
    ParamType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  std::vector<Slot> values_;
};

}  // namespace platform::anim
