/*
 * Answers each flag from the current game system, or from a default-built one when there is none.
 */
#include "board/lattice/SceneRootFlags.h"

#include "shell/GameSystem.h"
#include "shell/IdleGameSystem.h"

namespace board {

namespace {
const shell::GameSystem& Root() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const shell::IdleGameSystem defaults;
  // Looked up on every call, so a root that appears later takes over at once.
  if (shell::GameSystem::Agent) return *shell::GameSystem::Agent;
  return defaults;
}
}  // namespace

bool SceneRootFlags::IsNewVisualEnabled() { return Root().IsNewVisualEnabled; }
bool SceneRootFlags::UseNewPaletteForMultiplyers() { return Root().UseNewPaletteForMultiplyers; }
bool SceneRootFlags::IsNewChessUpgradeSystemEnabled() { return Root().IsNewChessUpgradeSystemEnabled; }
bool SceneRootFlags::IsFakeOnline() { return Root().GameType == shell::GameType::FakeOnline; }
bool SceneRootFlags::IsOnline() { return Root().GameType == shell::GameType::Online; }

}  // namespace board
