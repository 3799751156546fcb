#pragma once

#include <cstddef>
#include <string>

#include "shell/saved/SavedObject.h"

namespace shell {

// An int saved as an integer entry. Its arithmetic operators change the
// saved value in place and return the same wrapper.
class SavedInt : public SavedObject<int> {
 public:
  using SavedObject::SavedObject;

  void Save() override;

  SavedInt& operator+(int other);
  SavedInt& operator-(int other);
  SavedInt& operator*(int other);
  // Truncates toward zero; a divisor of 0 gives 0.
  SavedInt& operator/(int other);

  operator int() { return Value(); }
  bool Equals(int other) { return Value() == other; }
  std::string ToString() { return std::to_string(Value()); }
  size_t GetHashCode() const { return std::hash<int>{}(Get()); }

  friend bool operator==(SavedInt& a, SavedInt& b) { return &a == &b || a.Value() == b.Value(); }
  friend bool operator==(SavedInt& a, int b) { return a.Value() == b; }
  friend bool operator==(float a, SavedInt& b) { return a == static_cast<float>(b.Value()); }

 protected:
  int Load() override;
};

}  // namespace shell
