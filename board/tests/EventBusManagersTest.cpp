/*
 * Drives the managers that talk through a GameEventBus on a real opened board and checks what they
 * log, raise and hold. The fixture wires them on one object. A test that plays then raises the
 * initialised event, and after it the level-started event. From there it either taps nodes, which
 * reaches the input controller, or calls the line creator directly. The effects are read back from
 * bus subscriptions, from the validator's and the center manager's lists and from the state
 * manager's current user.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/build/BoardLook.h"
#include "board/build/CenterTemplate.h"
#include "board/build/RopeTemplate.h"
#include "board/lattice/CenterPool.h"
#include "board/managers/BoardGridProvider.h"
#include "board/managers/GameEventBus.h"
#include "board/managers/GameStateManager.h"
#include "board/managers/InputController.h"
#include "board/managers/LineCreator.h"
#include "board/managers/MoveValidator.h"
#include "board/managers/TriangleCenterManager.h"
#include "board/rules/LevelRecipes.h"
#include "board/tests/BoardFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"

namespace board::testing {
namespace {

using namespace GamePlay::Managers;

// The managers wired on a board opened on its own: the board service offers the
// lattice as the grid provider.
class EventBusManagers : public BoardFixture {
 protected:
  // Builds on the base fixture's open board, because the center prefab, the grid service and the
  // node layer mask are all taken from it.
  void SetUp() override {
    BoardFixture::SetUp();
    OpenAndShow(1);
    engine::World::Scope scope(*world);
    engine::GameObject& object = world->CreateObject("Managers");
    // The object stays inactive while components are added and their fields filled, so the
    // managers wake with their references in place at the SetActive(true) that ends this method. A
    // field that a manager needs on waking has to be set before that call.
    object.SetActive(false);
    bus = &object.AddComponent<GameEventBus>();
    // The move validator registers itself in its set-up, before the others read it.
    validator = &object.AddComponent<MoveValidator>();
    centers = &object.AddComponent<TriangleCenterManager>();
    input = &object.AddComponent<InputController>();
    lines = &object.AddComponent<LineCreator>();
    state = &object.AddComponent<GameStateManager>();
    auto& grid = object.AddComponent<BoardGridProvider>();
    grid.mainService = &Board();
    const BoardLook look = BoardLook::Create();
    centers->centerPrefab = CenterPool::Instance->_newPrefab;
    centers->centerParent = &world->CreateObject("BusCenters").transform();
    centers->levels = std::make_shared<const LevelRecipes>(
        LevelRecipes::Parse(engine::Resources::LoadText("levels.json").value(), "levels.json").value());
    lines->dragLine = &RopeTemplate::Build(*world, object.transform(), look);
    lines->lineParent = &world->CreateObject("BusLines").transform();
    // Taps must find the same nodes as the board's own input, so the controller looks on the same
    // layers.
    input->nodeLayerMask = Board().nodeLayerMask;
    Board().allowToMakeRope = false;  // the board service keeps out of it
    object.SetActive(true);
  }
  void Initialise() {
    engine::World::Scope scope(*world);
    bus->Events().OnGameInitialized.Raise();
  }
  void StartLevel(int level) {
    engine::World::Scope scope(*world);
    bus->Events().OnLevelStarted.Raise(level);
  }
  // Presses and releases at the node's screen point before a single step, so the pair reads as one
  // tap without a drag between.
  void Tap(HexCoord c) {
    Finger().PressPointer(ScreenOf(c));
    Finger().ReleasePointer(ScreenOf(c));
    Step();
  }

  GameEventBus* bus = nullptr;
  MoveValidator* validator = nullptr;
  TriangleCenterManager* centers = nullptr;
  InputController* input = nullptr;
  LineCreator* lines = nullptr;
  GameStateManager* state = nullptr;
};

TEST_F(EventBusManagers, StartingThemRegistersTheServicesAndReportsTheBoard) {
  // The capture opens after SetUp has woken the managers, so the registration lines expected below
  // must be written while the initialised event is handled.
  engine::LogCapture log;
  Initialise();
  for (const char* line :
       {"MoveValidator registered", "MoveValidator initialized with 48 moves", "CenterProvider registered",
        "TriangleCenterManager initialized with 54 centers", "InputController initialized",
        "LineCreator initialized", "GameStateManager initialized"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // The expected lines could all be present and a manager still have complained, so the absence of
  // errors is checked on its own.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(bus->GetCenterProvider(), centers);
  EXPECT_EQ(bus->GetMoveValidator(), validator);
  EXPECT_EQ(centers->GetAllCenters().size(), 54u);
  EXPECT_EQ(centers->GetAllCenters().front()->name(), "Center_0_0");
}

// Uses a second, fresh bus on which nothing is registered. Each getter returns null and logs an
// error that names its own service.
TEST_F(EventBusManagers, AServiceNotRegisteredIsReportedAndReadsAsNone) {
  engine::World::Scope scope(*world);
  auto& lone = world->CreateObject("Lone").AddComponent<GameEventBus>();
  engine::LogCapture log;
  EXPECT_EQ(lone.GetGridProvider(), nullptr);
  EXPECT_EQ(lone.GetCenterProvider(), nullptr);
  EXPECT_EQ(lone.GetMoveValidator(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GridProvider not registered!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CenterProvider not registered!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MoveValidator not registered!"));
}

// The recipe deals 2 + 3 + 1 = 6 centers out of 54, which leaves 48 to be filled with Add at Low.
// Together with the one Add that the Low entry deals, that makes 49.
TEST_F(EventBusManagers, TheLevelDealsOnlyMultipliesAndAddsFromTheStrengthEntries) {
  Initialise();
  StartLevel(1);  // the first recipe: Low 2, Medium 3, High 1
  std::map<std::pair<OperationType, CenterStrength>, int> counts;
  for (const Center* c : centers->GetAllCenters()) ++counts[{c->operationType(), c->CenterStrength()}];
  // Each entry starts with a Multiply and alternates: Low M A, Medium M A M, High M; the rest Add at Low.
  const std::map<std::pair<OperationType, CenterStrength>, int> expected = {
      {{OperationType::Multiply, CenterStrength::Low}, 1},
      {{OperationType::Add, CenterStrength::Low}, 1 + 48},
      {{OperationType::Multiply, CenterStrength::Medium}, 2},
      {{OperationType::Add, CenterStrength::Medium}, 1},
      {{OperationType::Multiply, CenterStrength::High}, 1},
  };
  // Comparing whole maps also rejects any pair that is not listed, such as a Steal or a Divide.
  EXPECT_EQ(counts, expected);
  EXPECT_EQ(state->CurrentUser(), User::Player);
  EXPECT_TRUE(input->inputEnabled);
}

// The two nodes share the third coordinate, 3, and so lie on one straight line across the board.
// The first tap selects, and the second raises the started event instead of another selection.
TEST_F(EventBusManagers, TwoTapsStartALineAndTheCreatorMakesItInThePlayersLook) {
  Initialise();
  StartLevel(1);
  std::vector<std::string> seen;
  bus->Events().OnNodeSelected.Subscribe([&](Node* n) { seen.push_back("selected " + n->name()); });
  bus->Events().OnLineStarted.Subscribe(
      [&](Node* a, Node* b) { seen.push_back("started " + a->name() + " " + b->name()); });
  bus->Events().OnMatchCountChanged.Subscribe(
      [&](int count) { seen.push_back("count " + std::to_string(count)); });
  // Drops the haptic requests made so far, so that the pulses checked below come from the two taps
  // alone.
  world->System<engine::Haptics>().ClearRequests();
  Tap({-3, 0, 3});
  Tap({0, -3, 3});
  // The list holds no "count" entry, which shows that starting a line does not yet make a match.
  EXPECT_EQ(seen, (std::vector<std::string>{"selected Node_-3_0_3", "started Node_-3_0_3 Node_0_-3_3"}));
  // Input closes as soon as a line is started, so a further tap cannot start another one
  // meanwhile.
  EXPECT_FALSE(input->inputEnabled);
  EXPECT_EQ(Pulses(),
            (std::vector<engine::HapticType>{engine::HapticType::Light, engine::HapticType::Light}));

  // Nothing in the game turns a started line into a made one; a caller does.
  lines->CreateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, -3, 3}));
  EXPECT_EQ(seen.back(), "count 1");
  // The ends are given in the opposite order here: a placed line blocks its pair of nodes both
  // ways round.
  EXPECT_FALSE(validator->CanPlaceLine(&NodeAt({0, -3, 3}), &NodeAt({-3, 0, 3})));
  // One of the 48 opening moves is used up.
  EXPECT_EQ(validator->GetAllAvailableMoves().size(), 47u);
  // The rope's object is found by its name, which is built from both coordinates in the order they
  // were passed to CreateLine.
  const engine::Transform* rope = lines->lineParent->Find("Line_(-3, 0, 3)_(0, -3, 3)");
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->GetComponent<GameRope>()->RopeMeshes()[0]->sharedMaterial()->color(),
            BoardLook::PlayerRope);

  engine::LogCapture log;
  // Placing the same line again is refused with a warning, and the match count stays at 1.
  lines->CreateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, -3, 3}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid line placement!"));
  EXPECT_EQ(lines->GetTotalMatches(), 1);
}

// The taps run as follows: the first selects, the second on the same node drops it, the third
// selects it again, and the fourth moves the selection to a neighbour. That replacement raises
// only a selected event, with no dropped event for the old node.
TEST_F(EventBusManagers, TappingTheSelectionDropsItAndAnUnjoinableNodeTakesItsPlace) {
  Initialise();
  StartLevel(1);
  std::vector<std::string> seen;
  bus->Events().OnNodeSelected.Subscribe([&](Node* n) { seen.push_back("selected " + n->name()); });
  bus->Events().OnNodeDeselected.Subscribe([&](Node* n) { seen.push_back("dropped " + n->name()); });
  Tap({-3, 0, 3});
  Tap({-3, 0, 3});
  Tap({-3, 0, 3});
  Tap({-2, 0, 2});  // one step away: no line, a new selection
  EXPECT_EQ(seen, (std::vector<std::string>{"selected Node_-3_0_3", "dropped Node_-3_0_3",
                                            "selected Node_-3_0_3", "selected Node_-2_0_2"}));
  EXPECT_EQ(input->selectedNode.Get(), &NodeAt({-2, 0, 2}));
  // No line was started, so input is still open.
  EXPECT_TRUE(input->inputEnabled);
}

// The three lines run along z = 3, x = -2 and y = 0. They cross at (-3, 0, 3), (-2, -1, 3) and
// (-2, 0, 2), the corners of one small triangle, so the third line completes exactly one center.
TEST_F(EventBusManagers, ACompletedCenterIsReportedAndTheTurnPassesOnlyWhenNoneIsLeft) {
  Initialise();
  StartLevel(1);
  std::vector<std::string> activated;
  bus->Events().OnCenterActivated.Subscribe([&](Center* c) { activated.push_back(c->name()); });
  lines->CreateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, -3, 3}));
  lines->CreateLine(&NodeAt({-2, -1, 3}), &NodeAt({-2, 2, 0}));
  lines->CreateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, 0, 0}));
  EXPECT_EQ(activated, std::vector<std::string>{"Center_0_0"});
  EXPECT_EQ(centers->GetAllCenters().front()->CenterState(), CenterState::WaitingForClick);
  // The completed center leaves the active list, 54 - 1 = 53, yet the turn stays with the player
  // while active centers remain.
  EXPECT_EQ(centers->GetActiveCenters().size(), 53u);
  EXPECT_EQ(state->CurrentUser(), User::Player);

  // Plays every remaining move. The loop ends only because each CreateLine takes its move off the
  // available list, so a refused move would keep it running forever.
  while (!validator->GetAllAvailableMoves().empty()) {
    // The pair is copied, since CreateLine changes the available moves that it was read from.
    const NodePair next = validator->GetAllAvailableMoves().front();
    lines->CreateLine(next.first, next.second);
  }
  EXPECT_TRUE(centers->GetActiveCenters().empty());
  EXPECT_EQ(state->CurrentUser(), User::AI);
  EXPECT_FALSE(input->inputEnabled);
  state->CompleteGame();
  EXPECT_TRUE(state->IsGameCompleted());
  EXPECT_EQ(state->CurrentUser(), User::None);
}

// Needs no board: a state manager alone in an empty world has to report the missing bus when it is
// added.
TEST(EventBusManagersAlone, AStateManagerWithoutABusSaysSo) {
  engine::World world;
  engine::World::Scope scope(world);
  engine::LogCapture log;
  world.CreateObject("State").AddComponent<GameStateManager>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EventBus not found!"));
}

}  // namespace
}  // namespace board::testing
