#include "progression/ChessUpgradeMgr.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "match/ScoreMgr.h"
#include "shell/GameSystem.h"
#include "shell/Stores.h"

namespace progression {

std::array<int, ChessUpgradeMgr::Slots> ChessUpgradeMgr::ParseChessPos(std::string_view text) {
  std::array<int, Slots> slots{};
  for (std::size_t i = 0; i < Slots && i < text.size(); ++i) slots[i] = text[i] - '0';
  return slots;
}

std::array<int, ChessUpgradeMgr::Slots> ChessUpgradeMgr::ParseNewChessPos(std::string_view text) {
  std::array<int, Slots> slots{};
  std::size_t i = 0;
  while (i < Slots && !text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    std::from_chars(item.data(), item.data() + item.size(), slots[i++]);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return slots;
}

void ChessUpgradeMgr::Init() {
  if (Agent && Agent != this) {
    engine::Destroy(gameObject());
    return;
  }
  Agent = this;
  _isNewChessSystem = shell::GameSystem::Agent && shell::GameSystem::Agent->IsNewChessUpgradeSystemEnabled;
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(false);
}

void ChessUpgradeMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

bool ChessUpgradeMgr::NeedTutorial() const { return shell::Prefs().GetInt(CollectionTutorialKey, 0) == 0; }

bool ChessUpgradeMgr::NeedToShowNotification() const {
  const std::int64_t freeCash = match::ScoreMgr::Agent ? match::ScoreMgr::Agent->GetFreeCash() : 0;
  return freeCash >= 10000;
}

std::array<int, ChessUpgradeMgr::Slots> ChessUpgradeMgr::GetChessArray() const {
  if (_isNewChessSystem) {
    return ParseNewChessPos(shell::Prefs().GetString(NewChessPosKey, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
  }
  return ParseChessPos(shell::Prefs().GetString(ChessPosKey, DefaultChessPos));
}

void ChessUpgradeMgr::ShowChessUpgrade() {
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(true);
}

void ChessUpgradeMgr::HideChessMenu() {
  if (chessUpgradeScreen) chessUpgradeScreen->SetActive(false);
}

}  // namespace progression
