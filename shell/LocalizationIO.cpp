/*
 * Shares one cached sheet, with a flag that tells "not tried yet" from "tried and absent".
 */
#include "shell/LocalizationIO.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace shell {

const LocalizationData* LocalizationIO::Data() {
  if (!loaded_) Load();
  return data_ ? &*data_ : nullptr;
}

void LocalizationIO::Load() {
  // Set before reading, so a missing or unreadable file is tried once and not on every Data call.
  loaded_ = true;
  if (!engine::Resources::Exists(_file)) return;
  auto json = engine::Resources::LoadJson(_file);
  if (!json) {
    engine::Log::Error(json.error().message, "Localization");
    return;
  }
  std::string error;
  data_ = LocalizationData::FromJson(json.value(), &error);
  if (!error.empty()) engine::Log::Error(error, "Localization");
}

void LocalizationIO::SetData(std::optional<LocalizationData> data) {
  data_ = std::move(data);
  // Keeps Data from loading the file over the replacement, even an empty one.
  loaded_ = true;
  sheetChanged.Raise();
}

void LocalizationIO::Unload() {
  data_.reset();
  loaded_ = false;
}

}  // namespace shell
