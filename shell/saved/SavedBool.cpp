#include "shell/saved/SavedBool.h"

#include "engine/storage/Prefs.h"

namespace shell {

// Saved values: the store takes every write and reports a failed save to the player itself.
void SavedBool::Save() { engine::PlayerPrefs::SetInt(_saveString, _currentValue ? 1 : 0).IgnoreError(); }

bool SavedBool::Load() {
  const auto entry = engine::Prefs::Current().Store().Get(_saveString);
  if (entry && std::holds_alternative<int>(*entry)) return std::get<int>(*entry) == 1;
  return SavedObject::Load();
}

}  // namespace shell
