/*
 * Keeps a float in a typed store entry and sends each arithmetic operator through Value and
 * SetValue, so the stored number is loaded before its first change.
 */
#include "shell/saved/SavedFloat.h"

#include "engine/storage/Prefs.h"
#include "engine/text/NumberFormat.h"

namespace shell {

// Saved values: the store takes every write and reports a failed save to the player itself.
void SavedFloat::Save() { engine::PlayerPrefs::SetFloat(_saveString, _currentValue).IgnoreError(); }

float SavedFloat::Load() {
  const auto entry = engine::Prefs::Current().Store().Get(_saveString);
  if (entry && std::holds_alternative<float>(*entry)) return std::get<float>(*entry);
  // A missing entry, or one of another type such as an integer, is left to the base class's JSON
  // reading.
  return SavedObject::Load();
}

std::string SavedFloat::ToString() { return engine::NumberFormat::ToString(Value()); }

SavedFloat& SavedFloat::operator+(float other) {
  SetValue(Value() + other);
  return *this;
}

SavedFloat& SavedFloat::operator-(float other) {
  SetValue(Value() - other);
  return *this;
}

SavedFloat& SavedFloat::operator*(float other) {
  SetValue(Value() * other);
  return *this;
}

SavedFloat& SavedFloat::operator/(float other) {
  SetValue(Value() / other);
  return *this;
}

}  // namespace shell
