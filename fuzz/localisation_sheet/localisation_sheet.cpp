// The translation sheet "LocData": any text is a sheet that translates or is
// refused with its reason, never a crash or a hang.
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"
#include "shell/localisation/Localization.h"
#include "shell/localisation/LocalizationData.h"
#include "shell/localisation/LocalizationIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  auto sheet = shell::LocalizationData::Parse(fuzz::Text(data, size));
  if (!sheet) return 0;
  shell::Localization::Reset();
  shell::LocalizationIO::SetData(std::move(sheet).value());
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
