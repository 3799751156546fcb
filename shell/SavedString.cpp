#include "shell/SavedString.h"

#include "engine/storage/Prefs.h"

namespace shell {

void SavedString::Save() { engine::PlayerPrefs::SetString(_saveString, _currentValue); }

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
