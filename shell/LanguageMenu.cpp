/*
 * Maps menu positions to language codes and back: Start picks the entry of the current language,
 * and SelectLanguage applies an entry and saves it.
 */
#include "shell/LanguageMenu.h"

#include "shell/Localization.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <string>

namespace shell {

int LanguageMenu::IndexOf(std::string_view code) {
    for (std::size_t i = 0; i < Codes.size(); ++i) {
        if (code == Codes[i]) return static_cast<int>(i);
    }
    return -1;
}

void LanguageMenu::Start() {
    const std::string code = Localization::LanguageCode();
    // A language missing from Codes leaves the earlier selection in place.
    if (const int index = IndexOf(code); index >= 0) selectedIndex_ = index;
    engine::Log::Info(code, "LanguageMenu");
}

void LanguageMenu::SelectLanguage(int value) {
    if (value >= 0 && value < static_cast<int>(Codes.size())) Localization::SetLanguage(Codes[static_cast<std::size_t>(value)]);
    // Saves the language now in force, even when value was out of range.
    engine::PlayerPrefs::SetString("Language", Localization::LanguageCode());
}

}  // namespace shell
