#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace shell {

// Debug aid: L cycles the languages, O shows every text in its longest
// translation. It survives scene changes.
class LocalizationDebugger : public engine::Component {
 public:
  engine::KeyCode _debugKeyForNextLanguage = engine::KeyCode::L;
  engine::KeyCode _debugKeyForLongestStringMode = engine::KeyCode::O;
  bool longestStringModeEnabled = false;
  int _forcedIndex = -1;
  std::vector<std::string> _languageCodes;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void NextLanguage();
  void EnableLongestStringMode();
};

}  // namespace shell
