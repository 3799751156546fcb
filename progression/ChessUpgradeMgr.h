#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace progression {

// The fifteen-slot piece loadout and its upgrade board, the first tab of the
// navigation bar.
class ChessUpgradeMgr : public engine::Component {
 public:
  static inline ChessUpgradeMgr* Agent = nullptr;

  static constexpr const char* ChessPosKey = "ChessPos";
  static constexpr const char* NewChessPosKey = "NewChessPos";
  static constexpr const char* CollectionTutorialKey = "CollectionTutorial";
  static constexpr const char* DefaultChessPos = "000000000000000";
  static constexpr std::size_t Slots = 15;

  engine::Ref<engine::GameObject> ChessTutorialFinger;
  engine::Ref<engine::GameObject> chessUpgradeScreen;

  void Init();
  bool NeedTutorial() const;
  bool NeedToShowNotification() const;
  std::array<int, Slots> GetChessArray() const;
  void ShowChessUpgrade();
  void HideChessMenu();

  // Loadout texts of both piece systems, read as the saved form gives them.
  static std::array<int, Slots> ParseChessPos(std::string_view text);
  static std::array<int, Slots> ParseNewChessPos(std::string_view text);

  void OnDestroy() override;

 private:
  bool _isNewChessSystem = false;
};

}  // namespace progression
