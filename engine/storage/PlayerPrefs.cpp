/*
 * Forwards static calls to the PrefsStore of Prefs::Current() and keeps no state, so values,
 * locking and errors are all the store's.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/storage/Prefs.h"

namespace engine {
namespace {
// Looked up afresh for each call, never kept: the current world can change, and Prefs::Use() can
// swap its store, after which a saved reference would go on writing to the old one.
PrefsStore& Store() { return Prefs::Current().Store(); }
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
base::Status PlayerPrefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
base::Status PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
base::Status PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
base::Status PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
