#include "board/lattice/SceneRootFlags.h"

#include "shell/GameSystem.h"

namespace board {

namespace {
const shell::GameSystem& Root() {
  static const shell::GameSystem defaults;
  return shell::GameSystem::Agent ? *shell::GameSystem::Agent : defaults;
}
}  // namespace

bool SceneRootFlags::IsNewVisualEnabled() { return Root().IsNewVisualEnabled; }
bool SceneRootFlags::UseNewPaletteForMultiplyers() { return Root().UseNewPaletteForMultiplyers; }
bool SceneRootFlags::IsNewChessUpgradeSystemEnabled() { return Root().IsNewChessUpgradeSystemEnabled; }
bool SceneRootFlags::IsFakeOnline() { return Root().GameType == shell::GameType::FakeOnline; }
bool SceneRootFlags::IsOnline() { return Root().GameType == shell::GameType::Online; }

}  // namespace board
