#pragma once

#include <functional>
#include <string>

#include "platform/CustomDebugger.h"

namespace scene {

// The game's own screen of the SDK debug menu: testers set the level, the
// loadout, money, coins and meta progress, feed the daily tasks, wipe all
// saved data and switch recording aids.
class GameProgressCustomDebugger : public platform::debugger::CustomDebugger {
 public:
  static constexpr const char* CURRENT_LEVEL_KEY = "PlayerLevel";
  static constexpr const char* CURRENT_MONEY_KEY = "TotalNetWorthPref";
  static constexpr const char* CURRENT_COINS_KEY = "CoinsCount";
  static constexpr const char* CURRENT_CHESS_POSITIONS = "ChessPos";
  static constexpr const char* DAILY_PROGRESS = "DailyRewardProgress";
  static constexpr const char* PROGRESS_KEY = "CurrentMetaLevelProgress";
  static constexpr const char* CURRENT_LEVEL_INDEX_KEY = "CurrentMetaLevelIndex";

  std::string GetTitle() const override { return "Game Progress"; }
  int GetOrderIndex() const override { return 0; }
  void SetupScreen(platform::debugger::Screen& screen) override;

  void SetNewLevel(const std::string& text);
  void SetChess(const std::string& text);
  void RandomizeChess();
  void SetProgress(const std::string& text);
  void SetMoney(const std::string& text);
  void SetCoins(const std::string& text);
  void ClearAll();
  void SetMetaLevel(const std::string& text);
  void SetMetaLevelProgress(const std::string& text);
  void EnableOnlineDebug();
  // Starts the balancing simulator in the running scene (its lines go to the log).
  static void RunGameSimulator();
  // The screens no match reaches, opened over whatever shows.
  static void OpenFinishHim(const std::string& level);
  static void SpinForFirstMove(const std::string& winner);
  static void OpenTaxBar(const std::string& score);
  static void ShowFingerSign(const std::string& sign);
  static void OpenPrototypeSeat();
  // The player's seat slaps the bot in the running bot match (to look at a slap).
  static void SlapTheBot();
  // Saves the loadout's mode switch for the next start.
  static void SetMergeMode(bool on);
  // Opens the pre-game booster screen (no match opens it) and logs the picks it hands back.
  static void OpenPreGameBoosters();
  // Opens the daily tasks' window over whatever shows.
  static void OpenDailyRewards();
  // One BRONZE EMERALD ring to put on the hand, as after a match that won one part.
  static void OpenHandScreen();
  // The hand screen's ring store view (the hand screen opens first from the money room).
  static void OpenRingStore();
  // One piece of a collectible ring (ids 3-8) through its counter on the hand screen.
  static void CountCollectiblePiece(const std::string& ringId);
  // Not on the screen; kept for builds that bind it.
  void LavaDebugDisabled(bool flag);
  // The screen's "Piggy Bank Debug Disabled" switch.
  void PiggyBankDebugDisabled(bool flag);

  const std::string& NewLevelError() const { return _newLevelError; }
  const std::string& ChessError() const { return _chessError; }

  // How the application is closed after a level change; the desktop front
  // end and tests replace it.
  static inline std::function<void()> QuitApplication;

 private:
  void Refresh() const {
    if (_refresh) _refresh();
  }
  void AddVisualDebug(platform::debugger::Screen& screen);
  static void AddRingStoreDebug(platform::debugger::Screen& screen);

  std::function<void()> _refresh;
  std::string _newLevelError;
  std::string _chessError;
  std::string _boardError;  // why the last "Open a board" did nothing
};

}  // namespace scene
