#pragma once

#include <cstddef>
#include <string>

#include "shell/saved/SavedObject.h"

namespace shell {

// A float saved as a float entry. Its arithmetic operators change the saved
// value in place and return the same wrapper.
class SavedFloat : public SavedObject<float> {
 public:
  using SavedObject::SavedObject;

  void Save() override;

  SavedFloat& operator+(float other);
  SavedFloat& operator-(float other);
  SavedFloat& operator*(float other);
  SavedFloat& operator/(float other);

  operator float() { return Value(); }
  bool Equals(float other) { return Value() == other; }
  std::string ToString();
  size_t GetHashCode() const { return std::hash<float>{}(Get()); }

  friend bool operator==(SavedFloat& a, SavedFloat& b) { return &a == &b || a.Value() == b.Value(); }
  friend bool operator==(SavedFloat& a, float b) { return a.Value() == b; }

 protected:
  float Load() override;
};

}  // namespace shell
