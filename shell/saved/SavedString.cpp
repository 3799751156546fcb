#include "shell/saved/SavedString.h"

#include "engine/storage/Prefs.h"

namespace shell {

// Saved values: the store takes every write and reports a failed save to the player itself.
void SavedString::Save() { engine::PlayerPrefs::SetString(_saveString, _currentValue).IgnoreError(); }

// The text entry as it was written; a missing entry reads as the default.
std::string SavedString::Load() {
  const auto entry = engine::Prefs::Current().Store().Get(_saveString);
  if (entry && std::holds_alternative<std::string>(*entry)) return std::get<std::string>(*entry);
  return _defaultValue;
}

SavedString& SavedString::operator+(std::string_view other) {
  SetValue(Value() + std::string(other));
  return *this;
}

}  // namespace shell
