/*
 * Owns the one loaded copy of the translation data. Data loads it on demand, and Load takes the
 * resource sheet if it parses and has a language, else logs why not and takes the built-in English
 * texts.
 */
#include "shell/localisation/LocalizationIO.h"

#include "shell/localisation/BuiltInEnglish.h"

#include "base/TextFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace shell {

const LocalizationData* LocalizationIO::Data() {
  if (!loaded_) Load();
  return data_ ? &*data_ : nullptr;
}

void LocalizationIO::Load() {
  // Set whatever the outcome, so a failed load is logged once and not tried again at each call of
  // Data.
  loaded_ = true;
  std::string problem;
  if (engine::Resources::Exists(_file)) {
    const auto text = engine::Resources::LoadText(_file);
    auto read = text ? LocalizationData::Parse(text.value(), SheetFileName)
                     : base::Result<LocalizationData>(text.error());
    // Parsing alone is not enough: a well-formed file whose sheets list no languages is also
    // turned down.
    if (read && read.value().UsableSheet()) {
      data_ = std::move(read).value();
      return;
    }
    problem = read ? std::string(_file) + " has no sheet with a language" : read.error().message;
  } else {
    // Read where the sheet would be, for the file's name and the reason.
    const auto read =
        base::ReadTextFile(engine::Resources::Root() / SheetFileName, base::TextFileCap::kResource);
    problem = read ? "resource '" + std::string(_file) + "' not found" : read.error().message;
  }
  engine::Log::Error("the translation sheet is not used (" + problem + "); the built-in English texts are",
                     "Localization");
  data_ = BuiltInEnglish();
}

void LocalizationIO::SetData(std::optional<LocalizationData> data) {
  data_ = std::move(data);
  // Marks even an empty value as loaded; otherwise the next Data call would load the resource
  // sheet over it.
  loaded_ = true;
  // Raised last, because the listener in Localization reads Data() at once and must find the new
  // value.
  sheetChanged.Raise();
}

void LocalizationIO::Unload() {
  data_.reset();
  loaded_ = false;
}

}  // namespace shell
