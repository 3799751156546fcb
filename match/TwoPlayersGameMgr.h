#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "match/GameMgr.h"
#include "progression/boosters/IBoosterTarget.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace economy {
class ChessRandomizer;
class RVGetRicherBtn;
}  // namespace economy

namespace match {

class BlockMenu;
class BotPlayer;
class FinishMenuMgr;
class GameMenu;
class RPSGameMgr;
class RetryLvlMgr;
class SearchPlayerMenu;
class SlapsCountMgr;

// The match against the bot. A match goes: preparing (Init) -> the opponent
// search -> the first-move game -> the board shown -> the turn loop -> the
// finish (stacks to the middle, the win test) -> win: take-over, the post-win
// offer, the booking, the win screen; loss or tie: the revive offer, then
// either the loop again with the player to move, or the take-over by the bot,
// the booking and the lose screen.
//
// The scene root copies a bare template per match; Init builds the table
// (board, seats, stacks, screens) under the copy unless a test wired one.
class TwoPlayersGameMgr : public GameMgr, public progression::IBoosterTarget {
 public:
  static constexpr int PlayerIdBot = PlayerIdOpponent;

  engine::Ref<match::BotPlayer> BotPlayer;
  engine::Ref<match::BlockMenu> BlockMenu;
  engine::Ref<match::RetryLvlMgr> RetryLvlMgr;
  engine::Ref<match::SlapsCountMgr> SlapsCountMgr;
  engine::Ref<match::FinishMenuMgr> FinishMenuMgr;
  engine::Ref<match::SearchPlayerMenu> SearchPlayerMenu;
  engine::Ref<match::RPSGameMgr> RPSGameMgr;
  engine::Ref<match::GameMenu> gameMenu;
  engine::Ref<economy::RVGetRicherBtn> RvPostGameMultiply;
  engine::Ref<economy::ChessRandomizer> ChessRandomizer;
  engine::Ref<engine::GameObject> finishMenuObject;  // the result screens' root
  engine::Ref<engine::GameObject> fadeWindow;        // uncovers the screen after a retry
  engine::Ref<engine::GameObject> floor;
  engine::Ref<engine::MeshRenderer> floorRenderer;
  engine::Ref<engine::MeshRenderer> border;
  engine::Color playerBorderColor{0.30f, 0.80f, 0.45f, 1.0f};
  engine::Color botBorderColor{0.90f, 0.35f, 0.30f, 1.0f};
  // By level, in turn; the camera's list is at least as long as the floor's.
  std::vector<engine::Color> backgroundColors;
  std::vector<engine::Color> cameraBackgroundColors;

  void Init() override;
  void TryRun() override;
  bool IsNewChessSystem() const override { return _isNewChessSystem; }
  void SetupEnvironment() override;
  void UpdateScores() override;
  engine::Routine FinishCoroutine() override;
  void MarkCurrentPlayer(int playerId) override;
  void OnPlayerTurnBegin() override;
  void OnOpponentTurnBegin() override;
  GameMenu* AdBreakMenu() const override { return gameMenu.Get(); }
  engine::Routine OnAfterPlayerSwitch() override;
  engine::Routine UpdateLeaders() override;
  void ApplyBooster(shell::BoosterType boosterType) override;

  // The first mover handed to the first-move game: -1 lets the game decide.
  std::function<void()> GetRpsAction(int winnerId);
  engine::Routine OnRpsComplete(int winnerId);
  // Resumes the match after a bought revive, the player to move.
  void ContinueGame();
  void CompleteGameWithWin();

  bool IsPlaying() const { return _isPlaying; }
  bool IsFinishing() const { return _finishStarted; }
  // The win's level, net worth, streaks and rating are saved (from the moment
  // it is decided); the chip's payout is added when it comes.
  bool WinBooked() const { return _winBooked; }
  // The win screen is up and every report of the match made.
  bool WinCompleted() const { return _winCompleted; }
  bool OnChipPayout(std::int64_t amount) override;
  int PlayedLevel() const override { return _level; }
  // Level moves reported with the game-started and game-finished events.
  static int LevelMoves(int level);

  void Update() override;
  void OnApplicationQuit() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Builds what a match needs around the copy (TwoPlayersGameMgrBuild.cpp).
  void BuildTable();
  void ApplyColours(int level);
  void StartFinish();
  engine::Routine PrepareForGameFinish();
  engine::Routine HandlePlayerWin();
  engine::Routine HandlePlayerLose();
  engine::Routine RunBonusChips();
  // Books a decided win in one commit: net worth, booster streak, level, gold
  // streak, the session's win streak, the bot's rating; the mark of the match
  // under way goes with it.
  void BookWin(std::int64_t won);
  void SendGameFinished(bool won, float score, bool withCards) const;
  int PiecesLeft() const;
  void ShowResult(bool isWin, std::int64_t score);

  bool _isPlaying = false;
  bool _isNewChessSystem = false;
  bool _finishStarted = false;  // once per run of the loop: the keys and the loop start it once
  bool _winDecided = false;
  bool _winBooked = false;
  bool _winCompleted = false;
  int _level = 1;  // the level being played
  std::int64_t _finishPlayerValue = 0;
  std::int64_t _finishBotValue = 0;
};

}  // namespace match
