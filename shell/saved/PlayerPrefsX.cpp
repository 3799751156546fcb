#include "shell/saved/PlayerPrefsX.h"

#include "engine/storage/PlayerPrefs.h"

namespace shell {
namespace {

std::string Half(std::string_view key, const char* suffix) { return std::string(key) + suffix; }

int32_t LowWord(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
int32_t HighWord(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}

}  // namespace

bool PlayerPrefsX::SetBool(std::string_view name, bool value) {
  // Its own write, not whatever an earlier save reported.
  return engine::PlayerPrefs::SetInt(name, value ? 1 : 0).ok();
}

bool PlayerPrefsX::GetBool(std::string_view name, bool defaultValue) {
  return engine::PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

int64_t PlayerPrefsX::GetLong(std::string_view key, int64_t defaultValue) {
  const int32_t low = engine::PlayerPrefs::GetInt(Half(key, "_lowBits"), LowWord(defaultValue));
  const int32_t high = engine::PlayerPrefs::GetInt(Half(key, "_highBits"), HighWord(defaultValue));
  const uint64_t bits =
      (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
  return static_cast<int64_t>(bits);
}

void PlayerPrefsX::SetLong(std::string_view key, int64_t value) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  engine::PlayerPrefs::SetInt(Half(key, "_lowBits"), LowWord(value)).IgnoreError();
  engine::PlayerPrefs::SetInt(Half(key, "_highBits"), HighWord(value)).IgnoreError();
}

}  // namespace shell
