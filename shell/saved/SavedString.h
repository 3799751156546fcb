#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/saved/SavedObject.h"

namespace shell {

// A text saved as a text entry. `+` appends in place and returns the same
// wrapper.
class SavedString : public SavedObject<std::string> {
 public:
  using SavedObject::SavedObject;

  void Save() override;

  SavedString& operator+(std::string_view other);

  operator std::string() { return Value(); }
  bool Equals(std::string_view other) { return Value() == other; }
  std::string ToString() { return Value(); }
  size_t GetHashCode() const { return std::hash<std::string>{}(Get()); }

  friend bool operator==(SavedString& a, SavedString& b) { return &a == &b || a.Value() == b.Value(); }
  friend bool operator==(SavedString& a, std::string_view b) { return a.Value() == b; }

 protected:
  std::string Load() override;
};

}  // namespace shell
