#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/User.h"
#include "match/rules/BotSettings.h"
#include "match/rules/Move.h"
#include "match/rules/RandomSource.h"
#include "match/rules/RulesLog.h"
#include "match/rules/ScoreCalculator.h"

namespace match::rules {

// The balancing simulator's tunables.
struct SimulatorSettings {
  int playerTopMovesPercentage = 20;  // the scripted human picks among this share of its best moves
  int simulationsPerLevel = 1000;
  int difficultyLevel = 4;            // the bot's index unless a settings row or the game's rule sets it
  int levelToStartSimulate = 20;      // the first level simulated is this + 1
  bool IsDifficultyFromGame = false;  // take the bot's index and threshold by the game's level rules
  int chessToChangeDifficulty = 3;
};

// Plays whole player-versus-bot games without animation: a scripted human (a
// random pick among its best moves) against the bot's legacy and best-move
// choices. Each game is computed at once; one simulator per thread, each with
// its own evaluator and generator.
//
// A game: the human moves first; while both sides hold pieces the side to move
// draws a line and claims every completed center in the order Add, Steal,
// Multiply, Divide, AdditionalMove, AdditionalChess (highest value first); an
// extra-move center gives its side the next move too. The game ends when a
// side runs out of pieces, or when the side to move has no line left.
class GameSimulator {
 public:
  // How the bot plays a level.
  struct Bot {
    int difficultyLevel = 4;
    int chessToChangeDifficulty = 3;
    bool useDefaultDifficultySettings = false;
    bool useHighLevelSettings = false;
  };

  // Everything a level's games share: the dealt board and the bot's set-up.
  struct Level {
    int level = 0;  // as the player sees it, from 1
    board::Board board;
    std::int64_t initialStack = 0;
    Bot bot;
  };

  struct Game {
    std::int64_t playerScore = 0;
    std::int64_t botScore = 0;
    bool PlayerWon() const { return playerScore > botScore; }  // a draw is no win
  };

  static constexpr int kStartingPieces = 15;

  // Keeps references to `botSettings` and `random`; a started game also keeps
  // one to its Level. All must outlive the simulator's use of them.
  GameSimulator(const BotSettings& botSettings, const SimulatorSettings& settings, RandomSource& random,
                RulesLog log = {});

  // Deals level L's board with the simulator's recipe rules (the extra-piece
  // center on every level, no gold-streak rule, nothing hidden) and sets the bot up.
  static Level PrepareLevel(const board::LevelRecipes& recipes, const BotSettings& botSettings,
                            const SimulatorSettings& settings, int level);
  Game PlayGame(const Level& level);

  // The same game a move at a time.
  void StartGame(const Level& level);
  // The same from given stacks, as a position part-way through a game.
  void StartGame(const Level& level, Game stacks);
  // The side to move draws its line and claims its centers; false (and no
  // move) once the game is over.
  bool PlayMove();
  bool GameOver() const { return over_; }
  Game Result() const { return {playerScore_, botScore_}; }
  bool HumanToMove() const { return current_ == board::User::Player; }
  int PlayerChess() const { return playerChess_; }
  int BotChess() const { return botChess_; }
  const board::Board& GetBoard() const { return board_; }

  // L up to 10, then ((L + 10) / 10) x 10 up to 100: the game's own rule.
  static std::int64_t GetInitialStackMult(int level);
  // min(L / 5, 4), 0 below 0.
  static int GetDifficultyLevel(int level);
  // The bot's Default-mode index by level, when the difficulty comes from the game.
  static int DifficultyFromGame(int level);
  // Below this many pieces the bot takes the legacy choice; none: never.
  static std::optional<int> LegacyThreshold(const Level& level, bool isDifficultyFromGame);
  // The extra-piece rule: the partial container is dropped and a full one added.
  static int PiecesAfterExtraChess(int pieces) { return pieces / 5 * 5 + 5; }

 private:
  bool MakePlayerMove();
  bool MakeBotMove();
  void CreateLineInternal(const Move& move);
  void ExecuteMove(board::User user);
  void ApplyCenterEffect(int center, board::User user);
  bool BothHavePieces() const { return playerChess_ > 0 && botChess_ > 0; }

  const BotSettings& botSettings_;
  SimulatorSettings settings_;
  ScoreCalculator calculator_;
  RulesLog log_;

  // The game being played.
  const Level* level_ = nullptr;
  board::Board board_;
  std::int64_t playerScore_ = 0;
  std::int64_t botScore_ = 0;
  int playerChess_ = 0;
  int botChess_ = 0;
  bool hasMoreMove_ = false;
  board::User current_ = board::User::Player;
  bool over_ = true;
  MoveList moves_;
};

}  // namespace match::rules
