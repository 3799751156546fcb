#include "shell/saved/SavedDateTime.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace shell {
namespace {

// An entry that is not a decimal file time reads as the default.
engine::DateTime Load(const std::string& key, engine::DateTime defaultValue) {
  if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
  const std::string text = engine::PlayerPrefs::GetString(key);
  int64_t fileTime = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fileTime);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return defaultValue;
  return engine::DateTime::FromFileTimeUtc(fileTime);
}

}  // namespace

SavedDateTime::SavedDateTime(std::string saveString, engine::DateTime defaultValue, bool saveOnChange)
    : _saveString(std::move(saveString)), _defaultValue(defaultValue), _saveOnChange(saveOnChange) {}

engine::DateTime SavedDateTime::Value() {
  engine::Log::Info("get!!!");
  if (!IsInitialised) {
    engine::Log::Info("get!!!!!");
    _currentValue = Load(_saveString, _defaultValue);
    if (_saveOnChange) Save();
    IsInitialised = true;
  }
  return _currentValue;
}

void SavedDateTime::SetValue(engine::DateTime value) {
  _currentValue = value;
  if (_saveOnChange) Save();
}

void SavedDateTime::Save() {
  engine::Log::Info("save");
  // Saved values: the store takes every write and reports a failed save to the player itself.
  engine::PlayerPrefs::SetString(_saveString, std::to_string(_currentValue.ToFileTimeUtc())).IgnoreError();
}

}  // namespace shell
