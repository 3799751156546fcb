#include "shell/SavedBool.h"

#include "engine/storage/Prefs.h"

namespace shell {

void SavedBool::Save() { engine::PlayerPrefs::SetInt(_saveString, _currentValue ? 1 : 0); }

bool SavedBool::Load() {
  const auto entry = engine::Prefs::Current().Store().Get(_saveString);
  if (entry && std::holds_alternative<int>(*entry)) return std::get<int>(*entry) == 1;
  return SavedObject::Load();
}

}  // namespace shell
