#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/build/BoardScene.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "match/BlockMenu.h"
#include "match/LevelMgr.h"
#include "match/MoneyMgr.h"
#include "match/tests/MatchTestSeats.h"
#include "shell/Haptic.h"
#include "shell/Stores.h"

namespace match::testing {
namespace {

using board::OperationType;
using board::User;

struct Deal {
  OperationType op;
  float value;
};

enum class Answer { None, Decline, Block, Expire };

// One move of the scripted match: who moves, what the centers its line
// completes carry, how the human answers a block offer, and the tracked values
// after the move (player, opponent), worked out by hand from the scoring table.
struct ScriptedMove {
  User mover;
  std::vector<Deal> deals;
  Answer answer;
  std::int64_t player;
  std::int64_t opponent;
  bool crownOnPlayer;
};

// Both stacks start at 100 (equal, so the crown starts with the opponent). The
// level deals ten pieces a seat, taken from slot 9 down. Human pieces by take
// order: rook, knight, pawn, pawn, queen, rook, then pawns (and the granted
// rook); bot: pawn, bishop, rook, knight, pawn, knight, then pawns.
// Bonus b = int64(float(e x V) x 0.1) of the effect e.
const std::vector<ScriptedMove> kScript = {
    // Add 10 with a rook: 110, b = 2.
    {User::Player, {{OperationType::Add, 10}}, Answer::None, 112, 100, true},
    // Add 25 with a pawn: no bonus.
    {User::AI, {{OperationType::Add, 25}}, Answer::None, 112, 125, false},
    // Multiply 1.5 with a knight: 168, e = 56, b = 5.
    {User::Player, {{OperationType::Multiply, 1.5f}}, Answer::None, 173, 125, true},
    // Multiply 2 with a bishop: 250, e = 125, b = int64(37.5) = 37.
    {User::AI, {{OperationType::Multiply, 2}}, Answer::None, 173, 287, false},
    // Divide 3 with a pawn; the bot's first counted placement is never blocked.
    {User::Player, {{OperationType::Divide, 3}}, Answer::None, 173, 95, true},
    // Divide 2 with a rook, the human declines: 86, e = -87, b = int64(-17.4) = -17.
    {User::AI, {{OperationType::Divide, 2}}, Answer::Decline, 69, 95, false},
    // Steal 20 % with a pawn: t = 19 (second counted: not blocked).
    {User::Player, {{OperationType::Steal, 20}}, Answer::None, 88, 76, true},
    // Steal 30 % blocked with the free block; the extra-move center gives the bot another move.
    {User::AI, {{OperationType::Steal, 30}, {OperationType::AdditionalMove, 0}}, Answer::Block, 88, 76, true},
    // Steal 50 % with a knight, the offer runs out: t = 44, b = 4.
    {User::AI, {{OperationType::Steal, 50}}, Answer::Expire, 40, 124, false},
    // Add 5 with a queen (b = 2), then the extra-piece center with a rook: one rook joins.
    {User::Player,
     {{OperationType::Add, 5}, {OperationType::AdditionalChess, 0}},
     Answer::None,
     47,
     124,
     false},
    // Add 3 then Multiply 2, pawns.
    {User::AI, {{OperationType::Add, 3}, {OperationType::Multiply, 2}}, Answer::None, 47, 254, false},
    // Divide 2 with the granted rook: 127, e = -127, b = int64(-25.4) = -25; the bot,
    // ahead, does not block.
    {User::Player, {{OperationType::Divide, 2}}, Answer::None, 47, 102, false},
    // Add 2 and Add 1 with its last two pawns: the bot is out of pieces and the match ends.
    {User::AI, {{OperationType::Add, 1}, {OperationType::Add, 2}}, Answer::None, 47, 105, false},
};

// A board of level 5 opened on its own on the manual clock, a finger that
// draws through the camera, and a whole match around it.
class MatchScene : public ::testing::Test {
 protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    shell::Haptic::Reset();
    board::MainService::TouchLocked = false;
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
    scene = board::BoardScene::Open(*world, {.level = 5, .sandbox = false});
    engine::World& w = *world;
    auto& level = w.CreateObject("LevelMgr").AddComponent<LevelMgr>();
    level.forceLevel = 2;
    money = &w.CreateObject("MoneyMgr").AddComponent<MoneyMgr>();
    menu = &w.CreateObject("BlockMenu").AddComponent<BlockMenu>();
    menu->Hide();
    menu->Reset(10);  // a long booster streak: one free block
    mgr = &w.CreateObject("Match").AddComponent<ScriptedMatch>();
    human = &Seat<ScriptedHuman>("Human", User::Player, 0, -6.0f);
    bot = &Seat<ScriptedBot>("Bot", User::AI, 1, 6.0f);
    human->opponents = {bot};
    bot->opponents = {human};
    bot->fixedThinkTime = 0.5f;
    human->loadout = {0, 0, 0, 0, 2, 4, 0, 0, 1, 2};
    bot->loadout = {0, 0, 0, 0, 1, 0, 1, 2, 3, 0};
    bot->chooser = [this] { return ChooseScripted(); };
    mgr->MainService = &Board();
    mgr->MoneyMgr = money;
    mgr->MainPlayer = human;
    mgr->OpponentPlayer = bot;
    for (OperationType op : {OperationType::Divide, OperationType::Steal})
      board::TutorialOperations::PassTutorial(op, board::CenterStrength::Low);
  }
  void TearDown() override {
    scope.reset();
    world.reset();
    board::MainService::TouchLocked = false;
  }

  board::MainService& Board() const { return *scene.board; }
  engine::Input& Finger() const { return world->System<engine::Input>(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->Step(Dt);
  }

  template <class T>
  T& Seat(const std::string& name, User user, int index, float z) {
    engine::World& w = *world;
    engine::GameObject& object = w.CreateObject(name);
    T& seat = object.AddComponent<T>();
    seat.UserType = user;
    seat.playerIndex = index;
    seat.stackPosition = {z < 0 ? -4.0f : 4.0f, 0.0f, z};
    seat.MainService = &Board();
    seat.containerParent = &w.CreateObject(name + "Containers", &object.transform()).transform();
    seat.containerParent->SetLocalPosition({0.0f, 0.0f, z * 1.3f});
    engine::GameObject& crown = w.CreateObject(name + "Crown", &object.transform());
    crown.transform().SetLocalPosition({0.0f, 1.0f, z});
    seat.crownSprite = &crown;
    seat.stackValueOutput =
        &w.CreateObject(name + "Counter", &object.transform()).AddComponent<engine::TextMesh>();
    seat.blockingPieceStart = {0.0f, 0.0f, z * 2.0f};
    return seat;
  }

  void StartMatch() {
    mgr->Init();
    human->Init(100);
    bot->Init(100);
    human->ShowContainers();
    bot->ShowContainers();
    Board().Init(false);
    Board().StartRoutine(Board().ShowLevel(0));
    world->RunFor(2.1f);
    mgr->StartMoves(GameMgr::PlayerIdMain);
  }

  // The first open line completing exactly `count` centers, if any.
  std::optional<int> LineCompleting(int count) const {
    const board::Board& state = *Board().BoardState();
    for (int line : state.AvailableLines())
      if (state.CompletableBy(line).Size() == count) return line;
    return std::nullopt;
  }
  // Sets the board up between moves: a line that completes nothing, drawn
  // off the record; the mover's turn state is given back.
  bool DrawQuietLine(User mover) {
    const auto line = LineCompleting(0);
    if (!line) return false;
    const auto& ends = Board().BoardState()->GetLattice().LineAt(*line);
    Board().PlayerMove(User::Player);
    Board().CreateLineInternal(Board().NodeAt(ends.first), Board().NodeAt(ends.second));
    Board().GetReadyCenters(0, 1);
    if (mover == User::AI)
      Board().AIMove();
    else
      Board().PlayerMove(User::Player);
    return true;
  }

  // The first open line that completes exactly as many centers as the move deals,
  // with those centers dealt as the script says.
  std::optional<rules::Move> PrepareLine(const ScriptedMove& move) {
    const int wanted = static_cast<int>(move.deals.size());
    while (!LineCompleting(wanted))
      if (!DrawQuietLine(move.mover)) {
        ADD_FAILURE() << "no open line completes " << wanted << " centers";
        return std::nullopt;
      }
    const board::Board& state = *Board().BoardState();
    const int line = *LineCompleting(wanted);
    const board::CenterList completed = state.CompletableBy(line);
    for (int i = 0; i < wanted; ++i)
      Board().SetCenterDeal(completed[i], move.deals[static_cast<std::size_t>(i)].op,
                            move.deals[static_cast<std::size_t>(i)].value);
    const auto& ends = state.GetLattice().LineAt(line);
    return rules::Move(ends.first, ends.second, 0);
  }
  std::optional<rules::Move> ChooseScripted() {
    if (step >= kScript.size() || kScript[step].mover != User::AI) return std::nullopt;
    return PrepareLine(kScript[step]);
  }

  engine::Vector2 Screen(const board::Node& node) const {
    const engine::Vector3 p = scene.camera->WorldToScreenPoint(node.transform().position());
    return {p.x, p.y};
  }
  void DrawByFinger(const rules::Move& move) {
    const board::Node& a = *Board().NodeAt(move.StartNode);
    const board::Node& b = *Board().NodeAt(move.EndNode);
    Finger().PressPointer(Screen(a));
    Step();
    Finger().MovePointer((Screen(a) + Screen(b)) * 0.5f);
    Step();
    Finger().MovePointer(Screen(b));
    Step();
    Finger().ReleasePointer(Screen(b));
    Step();
  }

  // Runs frames until `done`, at most `seconds` of game time.
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    for (float t = 0.0f; t < seconds; t += Dt) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::unique_ptr<engine::World> world;
  std::optional<engine::World::Scope> scope;
  board::BoardScene scene;
  MoneyMgr* money = nullptr;
  BlockMenu* menu = nullptr;
  ScriptedMatch* mgr = nullptr;
  ScriptedHuman* human = nullptr;
  ScriptedBot* bot = nullptr;
  std::size_t step = 0;
};

TEST_F(MatchScene, AScriptedMatchScoresEveryMoveAsTheTableSays) {
  StartMatch();
  ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 3.0f));
  EXPECT_FALSE(mgr->CupOnPlayerSide()) << "equal stacks give the crown to the opponent";
  EXPECT_TRUE(bot->ShowsCrown());
  EXPECT_FALSE(human->ShowsCrown());
  bool firstOffer = true;
  for (step = 0; step < kScript.size(); ++step) {
    const ScriptedMove& move = kScript[step];
    SCOPED_TRACE("move " + std::to_string(step + 1));
    const int played = mgr->MovesPlayed();
    if (move.mover == User::Player) {
      ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 10.0f));
      const auto line = PrepareLine(move);
      ASSERT_TRUE(line);
      DrawByFinger(*line);
    }
    bool offered = false;
    const bool done = RunUntil(
        [&] {
          if (!menu->IsClosed() && !offered) {
            offered = true;
            // The very first offer ever counts 8 s down, every later one 4 s.
            EXPECT_FLOAT_EQ(menu->TimerFill() * (firstOffer ? 8.0f : 4.0f), firstOffer ? 8.0f : 4.0f);
            if (move.answer == Answer::Decline) menu->Decline();
            if (move.answer == Answer::Block) {
              EXPECT_EQ(menu->Badge(), rules::BlockBadge::Free);
              menu->BlockMove();
            }
            firstOffer = false;
          }
          return mgr->MovesPlayed() > played;
        },
        20.0f);
    ASSERT_TRUE(done);
    EXPECT_EQ(offered, move.answer != Answer::None);
    EXPECT_EQ(mgr->lastPlayerScore, move.player);
    EXPECT_EQ(mgr->lastOpponentScore, move.opponent);
    EXPECT_EQ(human->GetStack()->Value, move.player);
    EXPECT_EQ(bot->GetStack()->Value, move.opponent);
    ASSERT_TRUE(RunUntil([&] { return !human->GetStack()->IsBusy && !bot->GetStack()->IsBusy; }, 10.0f));
    Step(2);
    EXPECT_EQ(mgr->CupOnPlayerSide(), move.crownOnPlayer);
  }
  ASSERT_TRUE(RunUntil([&] { return mgr->finished; }, 5.0f));
  EXPECT_FALSE(bot->HasChess());
  EXPECT_EQ(human->PiecesLeft(), 4);  // ten dealt, seven placed, one granted
  EXPECT_EQ(mgr->totalPlayerPlacedChess, 7);
  EXPECT_EQ(shell::Prefs().GetInt(Player::TotalBlockPref, 0), 3);
  EXPECT_EQ(shell::Prefs().GetInt(BlockMenu::BlockFirstTimePref, 0), 1);
  EXPECT_FALSE(menu->CanUseFree());
  EXPECT_EQ(human->CounterTarget(), 47);
  EXPECT_EQ(bot->CounterTarget(), 105);
}

}  // namespace
}  // namespace match::testing
