/*
 * Lets two keys change what the labels show: one steps a forced language through the sheet's
 * codes, the other switches to the longest texts. Both set static state in Localization and then
 * have all labels translated again.
 */
#include "shell/localisation/LocalizationDebugger.h"

#include "shell/localisation/Localization.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace shell {

void LocalizationDebugger::Awake() {
  // Copied once, so a sheet mounted later does not change the cycle.
  _languageCodes = Localization::LanguageCodes();
  gameObject().DontDestroyOnLoad();
}

void LocalizationDebugger::Update() {
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyDown(_debugKeyForNextLanguage)) NextLanguage();
  if (input.GetKeyDown(_debugKeyForLongestStringMode)) EnableLongestStringMode();
}

// The mode is static and would otherwise outlive this component.
void LocalizationDebugger::OnDestroy() { Localization::SetLongestStringMode(false); }

void LocalizationDebugger::NextLanguage() {
  longestStringModeEnabled = false;
  Localization::SetLongestStringMode(false);
  if (_languageCodes.empty()) return;
  // Starting from -1, the first press gives index 0; with three codes, index 2 wraps back to 0.
  _forcedIndex = (_forcedIndex + 1) % static_cast<int>(_languageCodes.size());
  Localization::forcedLanguage = _languageCodes[static_cast<std::size_t>(_forcedIndex)];
  Localization::TranslateAll();
}

void LocalizationDebugger::EnableLongestStringMode() {
  longestStringModeEnabled = true;
  Localization::SetLongestStringMode(true);
  Localization::TranslateAll();
}

}  // namespace shell
