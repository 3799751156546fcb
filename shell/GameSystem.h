#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "shell/DifficultyLevel.h"
#include "shell/GameSettings.h"
#include "shell/GameType.h"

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
class NavBarManager;
class NewVisualMgr;
class ResourcesMgr;
class SoundsMgr;
class VfxPool;
class VisualMgr;

// The scene root: owner of every manager of the scene. It brings them up in
// seven steps one frame apart, holds the flags the other subsystems read
// through Agent, and starts, retries and finishes matches.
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
  engine::Ref<shell::NavBarManager> NavBarManager;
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

  void InitGame(bool isPrivate);
  void RetryGame();
  void FinishGame();
  void ExitLavaChallenge();
  void FinishChallenge();
  void ExitUnlockedContent();
  void UpdateWinStreak() { ++_winStreak; }
  int GetSessionWinStreak() const { return _winStreak; }
  static int GetPlayedGameCount();
  static void IncreasePlayedGameCount();

  // Frame on which each step of the staged start ran (-1 before), for the
  // boot's own checks and the scene tests.
  std::int64_t StepFrame(int step) const { return _stepFrames[static_cast<std::size_t>(step)]; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine InitCoroutine();
  void RunStep(int step);
  void InitPreGame();
  void OnCharacterSelected();
  void DestroyCurrentGameMgr();
  void StartGameMgr(const engine::Ref<match::GameMgr>& templateMgr, bool isPrivate);
  void ReInitMoneyRoom();
  int CompletedNewItemParts() const;

  int _winStreak = 0;
  std::int64_t _stepFrames[7] = {-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace shell
