/*
 * Reading through the conversion, Equals, ToString or == loads the entry on first use; GetHashCode
 * sees only the value in memory.
 */
#pragma once

#include <cstddef>
#include <string>

#include "shell/saved/SavedObject.h"

namespace shell {

// A bool saved as an integer entry, 1 or 0.
class SavedBool : public SavedObject<bool> {
 public:
  using SavedObject::SavedObject;

  void Save() override;

  operator bool() { return Value(); }
  bool Equals(bool other) { return Value() == other; }
  std::string ToString() { return Value() ? "True" : "False"; }
  size_t GetHashCode() const { return std::hash<bool>{}(Get()); }

  friend bool operator==(SavedBool& a, SavedBool& b) { return &a == &b || a.Value() == b.Value(); }

 protected:
  // An integer entry other than 1 reads as false.
  bool Load() override;
};

}  // namespace shell
