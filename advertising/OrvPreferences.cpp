/*
 * Keeps booleans as the integers 1 and 0 in the preferences store; a failed write is logged and
 * the caller is not told.
 */
#include "advertising/OrvPreferences.h"

#include "shell/saved/Stores.h"

#include "engine/core/Log.h"

namespace advertising {

bool OrvPreferences::GetBool(const std::string& key, bool defaultValue) {
  return shell::Prefs().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void OrvPreferences::SetBool(const std::string& key, bool value) {
  const auto status = shell::Prefs().SetInt(key, value ? 1 : 0);
  if (!status.ok()) engine::Log::Error("could not keep " + key, "OrvSdk");
}

}  // namespace advertising
