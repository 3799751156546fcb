#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/DifficultyLevel.h"
#include "shell/GameSettings.h"
#include "shell/GameType.h"
#include "shell/saved/Stores.h"

namespace match {
class GameMgr;
class ScoreMgr;
}  // namespace match
namespace economy {
class MoneyRoomMgr;
class ShopMgr;
class CoinMgr;
class LivesMgr;
class PurchaseService;
}  // namespace economy
namespace progression {
class GoldStreakMgr;
class HandCustomizationMgr;
class BoosterStreakMgr;
class CharacterSelectionMgr;
class ChessUpgradeMgr;
class AvatarSelectMgr;
class AchievementMgr;
class MetaWorldMgr;
namespace LavaChallenge {
class LavaChallengeMgr;
}  // namespace LavaChallenge
}  // namespace progression
namespace online {
class MatchmakingManager;
}  // namespace online
namespace board {
class ChessPool;
}  // namespace board

namespace shell {

class GameSettingsMgr;
class InternetChecker;
class NavBar;
class NewVisualMgr;
class ResourcesMgr;
class SoundsMgr;
class VfxPool;
class VisualMgr;

// The scene root as every folder reaches it through Agent: the managers of
// the scene, the flags the subsystems read, and the operations that start,
// retry and finish matches. This face lives below the game folders, so that
// reaching the root never makes a folder depend on the folders above it; the
// root's component, scene::GameSystemRoot, implements the operations. The
// managers' types are only declared here: a folder that reads a manager
// field includes that manager's own header.
class GameSystem : public engine::Component {
 public:
  static inline GameSystem* Agent = nullptr;

  // Managers of the scene, set when the scene is built.
  engine::Ref<match::ScoreMgr> ScoreMgr;
  shell::GameSettings GameSettings;
  engine::Ref<economy::MoneyRoomMgr> MoneyRoomMgr;
  engine::Ref<match::GameMgr> TwoPlayersGameMgrBase;  // template of the bot-match manager
  engine::Ref<match::GameMgr> OnlineMgr;              // template of the online match manager
  engine::Ref<economy::ShopMgr> ShopMgr;
  engine::Ref<match::GameMgr> _currentGameMgr;
  engine::Ref<shell::VisualMgr> VisualMgr;
  engine::Ref<shell::GameSettingsMgr> GameSettingsMgr;
  engine::Ref<shell::SoundsMgr> SoundsMgr;
  engine::Ref<shell::ResourcesMgr> resourcesMgr;
  engine::Ref<economy::CoinMgr> CoinMgr;
  engine::Ref<economy::LivesMgr> LivesMgr;
  engine::Ref<progression::GoldStreakMgr> GoldStreakMgr;
  engine::Ref<progression::HandCustomizationMgr> HandCustomizationMgr;
  engine::Ref<progression::BoosterStreakMgr> BoosterStreakMgr;
  engine::Ref<shell::VfxPool> VfxPool;
  engine::Ref<progression::CharacterSelectionMgr> CharacterSelectionMgr;
  engine::Ref<progression::ChessUpgradeMgr> chessUpgradeMgr;
  engine::Ref<board::ChessPool> ChessPool;
  engine::Ref<progression::LavaChallenge::LavaChallengeMgr> LavaChallengeMgr;
  engine::Ref<progression::AvatarSelectMgr> AvatarSelectMgr;
  engine::Ref<NavBar> NavBarManager;
  engine::Ref<economy::PurchaseService> PurchaseService;
  engine::Ref<shell::InternetChecker> InternetChecker;
  engine::Ref<progression::AchievementMgr> AchievementMgr;
  engine::Ref<online::MatchmakingManager> MatchmakingManager;
  engine::Ref<progression::MetaWorldMgr> MetaWorldMgr;
  engine::Ref<shell::NewVisualMgr> NewVisualMgr;

  // Flags and settings ("scene" values are set when the scene is built).
  bool ShowCursor = true;
  bool IsCleanRun = false;
  bool IsDisableMultiplierForNewItems = false;
  float BillSizeCoof = 1.0f;
  int BotsLogicMask = 1;
  bool IsGameIsRetry = false;
  int LevelToStartAds = 3;
  shell::DifficultyLevel DifficultyLevel = shell::DifficultyLevel::Default;
  bool UseNewCamera = true;
  bool UseNewPaletteForMultiplyers = true;
  bool IsBiggerMapEnabled = false;
  int ChessPlacedToShowAds = 7;
  bool IsInternetCheckerEnabled = false;
  int MaxSearchTime = 30;
  int RoundTimeForPlayer = 240;
  bool IsBonusOnFirstPurchaseEnabled = false;
  bool IsNewMetaEnabled = false;
  bool IsNewChessUpgradeSystemEnabled = false;
  // The saved switch start-up reads it from (the debug menu writes it).
  static constexpr const char* MergeModeSwitchKey = "MergeModeSwitch";
  bool IsNewVisualEnabled = true;
  bool IsNewMoneyBoxEnabled = false;
  bool IsNewBotLogic = false;
  bool IsGrayVisualEnabled = false;
  bool EnableGreenScreen = false;
  bool TableEnabled = true;
  bool UiEnabled = true;
  shell::GameType GameType = shell::GameType::Default;

  // Saved keys owned here.
  static constexpr const char* PlayedGameCountKey = "PlayedGameCount";
  static constexpr const char* PlayerCountryKey = "PlayerCountry";

  virtual void InitGame(bool isPrivate) = 0;
  virtual void RetryGame() = 0;
  virtual void FinishGame() = 0;
  virtual void ExitLavaChallenge() = 0;
  virtual void FinishChallenge() = 0;
  virtual void ExitUnlockedContent() = 0;
  virtual void UpdateWinStreak() = 0;
  virtual int GetSessionWinStreak() const = 0;
  static int GetPlayedGameCount() { return Prefs().GetInt(PlayedGameCountKey, 0); }
  // Saved values: the store takes every write and reports a failed save to the player itself.
  static void IncreasePlayedGameCount() {
    Prefs().SetInt(PlayedGameCountKey, GetPlayedGameCount() + 1).IgnoreError();
  }

 protected:
  GameSystem() = default;
  GameSystem(const GameSystem&) = default;
};

}  // namespace shell
