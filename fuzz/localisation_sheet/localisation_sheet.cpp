// The translation sheet "LocData": any text is a sheet that translates (or
// none, and every translation is the empty text), never a crash or a hang.
#include "engine/core/LogCapture.h"
#include "engine/text/Json.h"
#include "fuzz/FuzzInput.h"
#include "shell/localisation/Localization.h"
#include "shell/localisation/LocalizationData.h"
#include "shell/localisation/LocalizationIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const auto json = engine::Json::Parse(fuzz::Text(data, size));
  if (!json) return 0;
  auto sheet = shell::LocalizationData::FromJson(*json);
  shell::Localization::Reset();
  shell::LocalizationIO::SetData(std::move(sheet));
  for (const std::string& key : shell::Localization::TranslationKeys()) {
    (void)shell::Localization::GetTranslation(key);
    (void)shell::Localization::GetLongestString(key);
  }
  for (const std::string& code : shell::Localization::LanguageCodes()) shell::Localization::SetLanguage(code);
  (void)shell::Localization::GetTranslation("Generic.move", "FR");
  shell::Localization::Reset();
  shell::LocalizationIO::Unload();
  return 0;
}
