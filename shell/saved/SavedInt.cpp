#include "shell/saved/SavedInt.h"

#include <climits>
#include <cstdint>

#include "engine/storage/Prefs.h"

namespace shell {
namespace {
// Overflow wraps around, as 32-bit integers do on the phone.
int Wrap(int64_t value) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
}  // namespace

// Saved values: the store takes every write and reports a failed save to the player itself.
void SavedInt::Save() { engine::PlayerPrefs::SetInt(_saveString, _currentValue).IgnoreError(); }

int SavedInt::Load() {
  const auto entry = engine::Prefs::Current().Store().Get(_saveString);
  if (entry && std::holds_alternative<int>(*entry)) return std::get<int>(*entry);
  return SavedObject::Load();
}

SavedInt& SavedInt::operator+(int other) {
  SetValue(Wrap(static_cast<int64_t>(Value()) + other));
  return *this;
}

SavedInt& SavedInt::operator-(int other) {
  SetValue(Wrap(static_cast<int64_t>(Value()) - other));
  return *this;
}

SavedInt& SavedInt::operator*(int other) {
  SetValue(Wrap(static_cast<int64_t>(Value()) * other));
  return *this;
}

SavedInt& SavedInt::operator/(int other) {
  const int value = Value();
  SetValue(other == 0 ? 0 : Wrap(static_cast<int64_t>(value) / other));
  return *this;
}

}  // namespace shell
