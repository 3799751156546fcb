/*
 * Plays boards in a simulated world on a manual clock and checks what comes out: completed
 * centers, ropes, sounds, pulses, hints, boosters and what the pools hold after teardown. Many
 * cases share one scripted run of lines on level 5, whose completions are known beforehand, and
 * draw it with a simulated finger so that the touch code is exercised as well. A drawn line closes
 * touch, so a case without the sandbox calls PlayerMove before the next one. The board's events
 * outlive a single case and are cleared after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/build/BoardLook.h"
#include "board/lattice/CenterNew.h"
#include "board/lattice/CenterPool.h"
#include "board/lattice/NodePool.h"
#include "board/pieces/ChessPool.h"
#include "board/ropes/GameRopePool.h"
#include "board/tests/BoardFixture.h"
#include "board/tutorial/Tutorial.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"

namespace board::testing {
namespace {

// One scripted line and what it must bring about. The expectations hold only when the lines are
// drawn in table order on a fresh level 5, because a center needs earlier lines for its other
// sides: Center_0_0 is completed by the third line, not by the first.
struct DrawnLine {
  HexCoord from, to;
  std::vector<std::string> completed;  // as `zelvanor board --level 5 --line ...` prints them
  std::string rope;                    // the rope's name
  std::string valueTexts;              // the completed centers' revealed texts
};

// Level 5, as the rules deal it (zelvanor board --level 5): Center_0_0 Add 10,
// Center_0_1 Add 11, Center_5_0 Add 21, Center_5_1 Add 21, Center_4_0 Add 15,
// Center_4_1 Add 23, Center_10_1 Add 14. Rope keys put the coordinate with the
// smaller q*10000 + r*100 + s first.
const std::vector<DrawnLine> kLevel5Lines = {
    {{-3, 0, 3}, {0, -3, 3}, {}, "Line_(-3, 0, 3)_(0, -3, 3)", ""},
    {{-2, -1, 3}, {-2, 2, 0}, {}, "Line_(-2, -1, 3)_(-2, 2, 0)", ""},
    {{-3, 0, 3}, {0, 0, 0}, {"Center_0_0"}, "Line_(-3, 0, 3)_(0, 0, 0)", "+10"},
    {{-3, 0, 3}, {-3, 3, 0}, {}, "Line_(-3, 0, 3)_(-3, 3, 0)", ""},
    {{-3, 1, 2}, {0, -2, 2}, {"Center_0_1"}, "Line_(-3, 1, 2)_(0, -2, 2)", "+11"},
    {{-1, -2, 3}, {-1, 1, 0}, {"Center_5_0"}, "Line_(-1, -2, 3)_(-1, 1, 0)", "+21"},
    {{-3, 2, 1}, {0, -1, 1}, {"Center_5_1"}, "Line_(-3, 2, 1)_(0, -1, 1)", "+21"},
    {{-2, -1, 3},
     {1, -1, 0},
     {"Center_4_0", "Center_4_1", "Center_10_1"},
     "Line_(-2, -1, 3)_(1, -1, 0)",
     "+15 +23 +14"},
};

// Joins the texts with single spaces and no leading one; an empty list gives an empty string,
// which is what the table holds for a line that completes nothing.
std::string Texts(const std::vector<Center*>& centers) {
  std::string texts;
  for (const Center* c : centers) texts += (texts.empty() ? "" : " ") + c->operationText->text();
  return texts;
}

class BoardScene_ : public BoardFixture {
 protected:
  // Draws the first lines of the table. PlayerMove reopens touch after each but does not empty
  // centersToClick, so on return the completions of the last line are still there for
  // GetReadyCenters.
  void DrawLevel5Lines(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      DrawLine(kLevel5Lines[i].from, kLevel5Lines[i].to);
      Board().PlayerMove(User::Player);
    }
  }
  std::vector<std::string> events;
  std::vector<engine::EventToken> tokens;
  // Writes both line events into one list, so a case can check their order as well as their
  // content. The delay is cut to a whole number: 2.0 is recorded as "2".
  void Record() {
    tokens.push_back(MainService::OnLineBuiltOnline.Subscribe(
        [this](Node* a, Node* b) { events.push_back("built " + a->name() + " " + b->name()); }));
    tokens.push_back(GameEvents::OnCompleteLine.Subscribe([this](User user, float delay) {
      events.push_back(std::string("complete ") + (user == User::Player ? "player " : "ai ") +
                       std::to_string(static_cast<int>(delay)));
    }));
  }
  // The handlers capture this fixture, while the events live on after it. Left subscribed, they
  // would write into a destroyed object during the next case.
  void TearDown() override {
    MainService::OnLineBuiltOnline.Clear();
    GameEvents::OnCompleteLine.Clear();
    BoardFixture::TearDown();
  }
};

TEST_F(BoardScene_, LinesDrawnWithTheFingerCompleteTheCentersTheRulesCompute) {
  OpenAndShow(5);
  for (const DrawnLine& line : kLevel5Lines) {
    DrawLine(line.from, line.to);
    // The list is filled as soon as the line is made, but the texts are compared only after 1.2 s,
    // once the reveal has had time to show them.
    EXPECT_EQ(Names(Board().centersToClick()), line.completed) << line.rope;
    world->RunFor(1.2f);
    EXPECT_EQ(Texts(Board().centersToClick()), line.valueTexts) << line.rope;
    Board().PlayerMove(User::Player);
  }
  EXPECT_EQ(Board().TotalMatches(), 8);
  // Listed in lattice order, not in the order of completion: Center_4_0 comes before Center_5_0
  // although its line was drawn later.
  EXPECT_EQ(WaitingCenters(),
            (std::vector<std::string>{"Center_0_0", "Center_0_1", "Center_4_0", "Center_4_1", "Center_5_0",
                                      "Center_5_1", "Center_10_1"}));
  EXPECT_EQ(Board().Centers().size(), 54u - 7u);
  EXPECT_EQ(Board().allAvailableMoves().size(), 48u - 8u);

  // The first line again: refused, nothing changes and the finger may try again.
  DrawLine(kLevel5Lines[0].from, kLevel5Lines[0].to);
  EXPECT_EQ(Board().TotalMatches(), 8);
  EXPECT_TRUE(Board().centersToClick().empty());
  EXPECT_TRUE(Board().allowToMakeRope);
}

TEST_F(BoardScene_, EveryLineIsARopeNamedByItsKeyFloatingAboveTheOnesBefore) {
  OpenAndShow(5);
  DrawLevel5Lines(kLevel5Lines.size());
  Step();
  const engine::Transform& lines = *Board().lineParent;
  // Drag ropes are taken under the same parent, so exactly eight children also means that none of
  // them stayed behind after its release.
  ASSERT_EQ(lines.childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const engine::Transform& rope = lines.GetChild(i);
    const DrawnLine& line = kLevel5Lines[static_cast<std::size_t>(i)];
    EXPECT_EQ(rope.gameObject().name(), line.rope);
    const GameRope* gameRope = rope.GetComponent<GameRope>();
    const float nodeHeight = NodeAt(line.from).transform().position().y;
    // Each rope lies 0.02 above the one before: the first at node height, the eighth at 0.14. Both
    // ends are checked, so the rope must also be level.
    EXPECT_NEAR(gameRope->FirstPivot()->position().y - nodeHeight, 0.02f * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(gameRope->SecondPivot()->position().y - nodeHeight, 0.02f * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(gameRope->FirstPivot()->position().x, NodeAt(line.from).transform().position().x, 1e-4f);
    EXPECT_EQ(gameRope->RopeMeshes()[0]->sharedMaterial()->color(), BoardLook::PlayerRope);
  }
}

TEST_F(BoardScene_, ALineGivesItsEventsHapticsAndSoundsInOrder) {
  OpenAndShow(5);
  Record();
  // The first two lines complete nothing but supply two sides of Center_0_0, which the third line
  // then closes.
  DrawLevel5Lines(2);
  world->RunFor(0.2f);  // past the haptics' limit of three pulses a tenth of a second
  events.clear();
  world->System<engine::Haptics>().ClearRequests();
  const int starts = StartLineSounds();
  const int ends = EndLineSounds();
  DrawLine(kLevel5Lines[2].from, kLevel5Lines[2].to);
  EXPECT_EQ(events, (std::vector<std::string>{"built Node_-3_0_3 Node_0_0_0", "complete player 0"}));
  // Light for the press, Medium when the drag reaches the end node three steps away, Light again
  // when the line is placed. The release on that same node adds no second Medium, because it is
  // remembered as the last one highlighted.
  EXPECT_EQ(Pulses(), (std::vector<engine::HapticType>{engine::HapticType::Light, engine::HapticType::Medium,
                                                       engine::HapticType::Light}));
  EXPECT_EQ(StartLineSounds() - starts, 1);
  EXPECT_EQ(EndLineSounds() - ends, 1);
}

TEST_F(BoardScene_, APieceLandingOnACompletedCenterIsAnnouncedByTheSandbox) {
  Open({.level = 5, .withBot = false});
  // The sandbox opens the turns itself here, so the case waits for touch to open instead of
  // calling PlayerMove.
  ASSERT_TRUE(world->RunUntil([&] { return Board().allowToMakeRope; }, 5.0f));
  Record();
  std::vector<std::string> clicks;
  ASSERT_TRUE(scene.sandbox);
  scene.sandbox->OnCenterClaimed.Subscribe([&](User user, OperationType type, float value, Chess* piece) {
    events.push_back(std::string("click ") + (user == User::Player ? "player " : "ai ") +
                     std::string(ToString(type)) + " " + std::to_string(static_cast<int>(value)) +
                     (piece && piece->Value == 0 ? " pawn" : " ?"));
  });
  for (std::size_t i = 0; i < 3; ++i) {
    DrawLine(kLevel5Lines[i].from, kLevel5Lines[i].to);
    if (i == 2) {
      // The first pawn on an Add of the Low band opens the explainer; the board waits for it.
      ASSERT_TRUE(world->RunUntil([&] { return scene.explainer->isShowing; }, 2.0f));
      world->RunFor(1.6f);
      // Well after the explainer appeared the turn is still closed; only the click on its close
      // button lets the sandbox go on.
      EXPECT_FALSE(Board().allowToMakeRope);
      ASSERT_TRUE(world->System<engine::UiSystem>().Click(scene.explainer->closeBtn->gameObject()));
      EXPECT_EQ(engine::PlayerPrefs::GetInt("NeedToShowTutorial_AddLow"), 1);
    }
    ASSERT_TRUE(world->RunUntil([&] { return Board().allowToMakeRope; }, 5.0f));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"built Node_-3_0_3 Node_0_-3_3", "complete player 0",
                                              "built Node_-2_-1_3 Node_-2_2_0", "complete player 0",
                                              "built Node_-3_0_3 Node_0_0_0", "complete player 0",
                                              "click player Add 10 pawn"}));
  // The first center of the lattice is Center_0_0, the one the third line completed.
  Center* claimed = Board().TotalCenters()[0];
  EXPECT_EQ(claimed->CenterState(), CenterState::Activated);
  EXPECT_EQ(claimed->Owner(), User::Player);
  ASSERT_TRUE(claimed->thisChess);
  EXPECT_EQ(claimed->thisChess->transform().parent(), &claimed->transform());
}

TEST_F(BoardScene_, TheBotsLineIsDrawnOnePointZeroOneSecondsAfterItsRopeStarts) {
  OpenAndShow(5);
  Record();
  DrawLevel5Lines(2);
  events.clear();
  Board().AIMove();
  const int starts = StartLineSounds();
  const int ends = EndLineSounds();
  const double start = world->time().time;
  Board().StartRoutine(Board().AnimateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, 0, 0})));
  // Already counted before any frame has passed: the routine runs up to its first wait as soon as
  // it is started.
  EXPECT_EQ(StartLineSounds() - starts, 1);
  ASSERT_TRUE(Board().currentlyUsingRope);
  EXPECT_EQ(Board().currentlyUsingRope->RopeMeshes()[0]->sharedMaterial()->color(), BoardLook::OpponentRope);
  double drawnAt = -1.0;
  while (world->time().time < start + 2.0f) {
    Step();
    // Two lines were drawn beforehand, so the count reaches 3 in the frame that makes the bot's
    // line.
    if (drawnAt < 0 && Board().TotalMatches() == 3) drawnAt = world->time().time;
  }
  // The wait can end only on a frame. Frame 60 comes at 1.0 s, too early for 1.01; frame 61 comes
  // at about 1.017 s, inside the window that closes one frame length after 1.01.
  EXPECT_GE(drawnAt - start, 1.01 - 1e-4);
  EXPECT_LT(drawnAt - start, 1.01 + Dt);
  EXPECT_EQ(EndLineSounds() - ends, 1);
  // The lines drawn by the player were cleared from the list, so just the bot's remain. Its
  // completion carries the delay of 2 that a user other than the player gets.
  EXPECT_EQ(events, (std::vector<std::string>{"built Node_-3_0_3 Node_0_0_0", "complete ai 2"}));
  EXPECT_EQ(WaitingCenters(), std::vector<std::string>{"Center_0_0"});
  // The rope looked up here is the finished one, taken anew from the pool and named by the line's
  // key. It has to be in the opponent's colour as the animated one was.
  const GameRope* rope = Board().lineParent->Find("Line_(-3, 0, 3)_(0, 0, 0)")->GetComponent<GameRope>();
  EXPECT_EQ(rope->RopeMeshes()[0]->sharedMaterial()->color(), BoardLook::OpponentRope);
}

TEST_F(BoardScene_, ALineThatFindsTheRopeInUseWaitsAndIsDrawnOnceItIsFree) {
  OpenAndShow(5);
  Board().AIMove();
  Board().StartRoutine(Board().AnimateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, -3, 3})));
  Board().StartRoutine(Board().AnimateLine(&NodeAt({-2, -1, 3}), &NodeAt({-2, 2, 0})));
  // The first line is made about 1.01 s after its start and only then frees the rope. The second
  // starts after that and needs another 1.01 s, so one line stands at 1.1 s and both at 2.2 s.
  world->RunFor(1.1f);
  EXPECT_EQ(Board().TotalMatches(), 1);
  world->RunFor(1.1f);
  EXPECT_EQ(Board().TotalMatches(), 2);
  EXPECT_FALSE(Board().CanPlaceLine(&NodeAt({-2, -1, 3}), &NodeAt({-2, 2, 0})));

  // A peer's line arriving while the player drags waits for the release.
  Board().PlayerMove(User::Player);
  Press({-3, 1, 2});
  Board().StartRoutine(Board().AnimateLine(&NodeAt({-1, -2, 3}), &NodeAt({-1, 1, 0})));
  // Longer than an animated line takes, so a count still at 2 shows that the peer's line was held
  // back by the drag rope and not merely unfinished.
  world->RunFor(1.5f);
  EXPECT_EQ(Board().TotalMatches(), 2);
  // Lets go near the corner of the screen, away from the nodes. The player's line is cancelled,
  // its rope goes back, and the waiting one can start.
  ReleaseAt({5.0f, 5.0f});
  world->RunFor(1.2f);
  EXPECT_EQ(Board().TotalMatches(), 3);
}

TEST_F(BoardScene_, AtTheMatchEndAnAnimatedLineIsDropped) {
  OpenAndShow(5);
  // Hiding the table ends the match, and AnimateLine then returns before it takes a ticket. The
  // two seconds below would have been enough to draw the line.
  Board().HideTable();
  Board().AIMove();
  Board().StartRoutine(Board().AnimateLine(&NodeAt({-3, 0, 3}), &NodeAt({0, -3, 3})));
  world->RunFor(2.0f);
  EXPECT_EQ(Board().TotalMatches(), 0);
  EXPECT_TRUE(Board().GameCompleted());
}

TEST_F(BoardScene_, TheLadderHandsOutTheBestCentersAndClearsTheCompletedList) {
  OpenAndShow(5);
  DrawLevel5Lines(8);  // the last line completed Add 15, Add 23 and Add 14
  // With a single piece only the largest, Add 23, is handed over. The other two are dropped from
  // the list all the same, so a later call with five pieces gets nothing.
  EXPECT_EQ(Names(Board().GetReadyCenters(1, 1)), std::vector<std::string>{"Center_4_1"});
  EXPECT_TRUE(Board().centersToClick().empty());
  EXPECT_TRUE(Board().GetReadyCenters(5, 1).empty());
}

TEST_F(BoardScene_, WithEnoughPiecesEveryCompletedCenterIsHandedOutLargestAddFirst) {
  OpenAndShow(5);
  DrawLevel5Lines(8);
  // The line completed them as Add 15, Add 23, Add 14; they are handed out as 23, 15, 14.
  EXPECT_EQ(Names(Board().GetReadyCenters(5, 1)),
            (std::vector<std::string>{"Center_4_1", "Center_4_0", "Center_10_1"}));
  EXPECT_TRUE(Board().centersToClick().empty());
}

// Stands in for a mover: waits for the turn's line and keeps what it was handed.
engine::Routine AwaitLine(MainService& board, int chips, std::vector<Center*>& ready, bool& done) {
  co_await board.DrawnLine(chips, 1, ready);
  // A flag of its own, because an empty ready list is also a valid outcome and cannot tell a
  // finished wait from a running one.
  done = true;
}

TEST_F(BoardScene_, TheDrawnLineCompletesWithTheCentersTheMoverCanFill) {
  struct Case {
    int chips;
    std::vector<std::string> ready;
  };
  // Enough pieces for all three centers, then for one, then none. With none the wait must still
  // end, with an empty list, or the mover would hang.
  const Case cases[] = {{5, {"Center_4_1", "Center_4_0", "Center_10_1"}}, {1, {"Center_4_1"}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chips);
    OpenAndShow(5);
    // Stops one line short. The last PlayerMove has opened the turn, so DrawnLine has something to
    // wait for.
    DrawLevel5Lines(7);
    std::vector<Center*> ready;
    bool done = false;
    Board().StartRoutine(AwaitLine(Board(), c.chips, ready, done));
    world->RunFor(0.5f);
    EXPECT_FALSE(done) << "no line is drawn yet";
    DrawLine(kLevel5Lines[7].from, kLevel5Lines[7].to);
    // One more frame lets the waiting routine look at the flag that the line has just cleared.
    Step();
    ASSERT_TRUE(done);
    EXPECT_EQ(Names(ready), c.ready);
    EXPECT_TRUE(Board().centersToClick().empty());
  }
}

TEST_F(BoardScene_, ARefusedLineKeepsTheTurnOpenUntilALineIsDrawn) {
  OpenAndShow(5);
  // Starts with one entry on purpose: the list can be empty at the end only if DrawnLine clears
  // what it was given.
  std::vector<Center*> ready{nullptr};
  bool done = false;
  Board().StartRoutine(AwaitLine(Board(), 5, ready, done));
  Step();
  // Two nodes that are not on one straight line of the lattice.
  Board().CreateLineInternal(&NodeAt({-3, 0, 3}), &NodeAt({-2, 2, 0}));
  // Several polls pass after the refused line, and none of them may end the wait.
  Step(3);
  EXPECT_FALSE(done);
  DrawLine(kLevel5Lines[0].from, kLevel5Lines[0].to);
  Step();
  EXPECT_TRUE(done);
  EXPECT_TRUE(ready.empty()) << "the line completed no center";
}

TEST_F(BoardScene_, ShuffleDealsTheBoardStateAtOnceKeepingFractionalValues) {
  OpenAndShow(5);
  using Deal = std::tuple<OperationType, float, CenterStrength>;
  // Collects the visible deals and sorts them, so two boards compare equal when they hold the same
  // deals, wherever these lie.
  const auto deals = [&] {
    std::vector<Deal> all;
    for (const Center* c : Board().Centers())
      if (!c->IsHidden()) all.emplace_back(c->operationType(), c->value(), c->CenterStrength());
    std::sort(all.begin(), all.end());
    return all;
  };
  const std::vector<Deal> before = deals();
  // Makes sure the level really contains a fractional value; without one the comparison after the
  // shuffle would say nothing about rounding.
  ASSERT_NE(std::find(before.begin(), before.end(), Deal{OperationType::Multiply, 1.4f, CenterStrength::Low}),
            before.end());
  // The same deals by position and unsorted this time. The sorted list must survive the shuffle,
  // this one must change.
  std::vector<Deal> order;
  for (const Center* c : Board().Centers())
    order.emplace_back(c->operationType(), c->value(), c->CenterStrength());
  Board().ShuffleField();
  EXPECT_EQ(deals(), before);  // the same deals, x1.4 still x1.4
  std::vector<Deal> after;
  for (const Center* c : Board().Centers())
    after.emplace_back(c->operationType(), c->value(), c->CenterStrength());
  EXPECT_NE(after, order);  // dealt anew before any frame (54 centers do not shuffle back by chance)
  // The board state changed at once, the look takes time. After 1.1 s each center must show the
  // mesh of its new operation and be back at full scale.
  world->RunFor(1.1f);
  for (Center* c : Board().Centers()) {
    auto* look = dynamic_cast<CenterNew*>(c);
    ASSERT_NE(look, nullptr);
    const engine::MeshRenderer* shown =
        c->operationType() == OperationType::Add        ? look->addRenderer.Get()
        : c->operationType() == OperationType::Multiply ? look->multiplyRenderer.Get()
        : c->operationType() == OperationType::Divide   ? look->divideRenderer.Get()
                                                        : look->stealRenderer.Get();
    EXPECT_TRUE(shown->gameObject().activeSelf()) << c->gameObject().name();
    EXPECT_EQ(c->transform().localScale(), engine::Vector3::one());
  }
}

TEST_F(BoardScene_, TheHammerLocksTheBoardForOneTouchThenTheTurnGoesOn) {
  OpenAndShow(5);
  Board().HammerBooster();
  EXPECT_TRUE(MainService::TouchLocked);
  // The centers carry a sphere collider only while the hammer is armed; it must be gone again once
  // the touch is over.
  EXPECT_NE(Board().TotalCenters()[0]->GetComponent<engine::SphereCollider>(), nullptr);
  Press({0, 0, 0});
  ReleaseAt({1.0f, 1.0f});
  EXPECT_FALSE(MainService::TouchLocked);
  EXPECT_FALSE(Board().hammerBoosterActive);
  EXPECT_EQ(Board().TotalCenters()[0]->GetComponent<engine::SphereCollider>(), nullptr);
  // No PlayerMove in between: the hammer does not use up the turn. A count of 1 also shows that
  // the hammer's own touch drew no line.
  DrawLine(kLevel5Lines[0].from, kLevel5Lines[0].to);
  EXPECT_EQ(Board().TotalMatches(), 1);
}

TEST_F(BoardScene_, TheIdleHintShowsTheBestLineAfterThreeQuietSeconds) {
  Open({.level = 1, .sandbox = false});
  Board().Init(false);
  // Has to happen before ShowLevel, which starts the tutorial; while one runs, the idle hint does
  // not.
  Board().tutorialPanel->Levels.clear();  // the first level without its tutorial
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(0.6f);
  Board().PlayerMove(User::Player);
  // The timer starts with PlayerMove and runs for 3 s: nothing at 2.9 s, the hint at 3.1 s.
  world->RunFor(2.9f);
  EXPECT_FALSE(Board().hintActivated);
  world->RunFor(0.2f);
  ASSERT_TRUE(Board().hintActivated);
  ASSERT_TRUE(Board().lastBestMove);
  world->RunFor(1.1f);
  const HintTarget& hint = *Board().hintTarget;
  EXPECT_TRUE(hint.gameObject().activeSelf());
  const engine::Vector3 lift{0.0f, 0.7f, 0.0f};
  // The hint's ends float 0.7 above the nodes of the stored move, so the line on the screen is
  // checked against lastBestMove itself.
  EXPECT_EQ(hint.lineRenderer->GetPosition(0),
            Board().NodeAt(Board().lastBestMove->StartNode)->transform().position() + lift);
  EXPECT_EQ(hint.lineRenderer->GetPosition(1),
            Board().NodeAt(Board().lastBestMove->EndNode)->transform().position() + lift);
  EXPECT_TRUE(Board().CanPlaceLine(Board().NodeAt(Board().lastBestMove->StartNode),
                                   Board().NodeAt(Board().lastBestMove->EndNode)));
  const float offset = hint.lineMaterial->mainTextureOffset().x;
  Step();
  EXPECT_LT(hint.lineMaterial->mainTextureOffset().x, offset);  // the dashes run along the line

  // A press hides it.
  Press({0, 0, 0});
  EXPECT_FALSE(Board().hintActivated);
  EXPECT_FALSE(hint.gameObject().activeSelf());
}

TEST_F(BoardScene_, RestartingTheIdleHintStopsTheEarlierTimer) {
  Open({.level = 1, .sandbox = false});
  Board().Init(false);
  Board().tutorialPanel->Levels.clear();
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(0.6f);
  Board().PlayerMove(User::Player);
  world->RunFor(1.0f);
  // Restarted 1.0 s into the turn, so the hint is now due at 4.0 s. At 3.5 s only the first timer
  // could have fired; at 4.1 s the new one has.
  Board().RestartIdleHint();
  Board().RestartIdleHint();
  world->RunFor(2.5f);
  EXPECT_FALSE(Board().hintActivated);  // the first timer would have fired at 3 s
  world->RunFor(0.6f);
  EXPECT_TRUE(Board().hintActivated);
}

TEST_F(BoardScene_, TheIdleHintWaitsOutsideTheFirstLevel) {
  OpenAndShow(5);
  // One second longer than the delay after which the hint appears on the first level.
  world->RunFor(4.0f);
  EXPECT_FALSE(Board().hintActivated);
}

TEST_F(BoardScene_, GoldCentersFallInAndShowTheirGoldLook) {
  Open({.level = 11, .goldStreak = 2, .sandbox = false});
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(3.0f);
  int gold = 0;
  for (Center* c : Board().TotalCenters()) {
    // Only ExtraHigh centers are gold, and the streak of 2 has to give exactly two of them.
    if (c->CenterStrength() != CenterStrength::ExtraHigh) continue;
    ++gold;
    EXPECT_TRUE(c->goldVisual->activeSelf());
    EXPECT_TRUE(c->emptyObject->activeSelf());  // back after the gold reveal
    EXPECT_FALSE(c->goldObj->activeSelf());
  }
  EXPECT_EQ(gold, 2);
}

TEST_F(BoardScene_, HiddenCentersShowTheirCoverUntilALineCompletesThem) {
  Open({.level = 15, .sandbox = false});
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(1.0f);
  std::vector<CenterNew*> hidden;
  for (Center* c : Board().TotalCenters())
    if (c->IsHidden()) hidden.push_back(dynamic_cast<CenterNew*>(c));
  ASSERT_EQ(hidden.size(), 2u);
  for (CenterNew* c : hidden) {
    EXPECT_TRUE(c->hiddenObject->activeSelf());
    // Neither the text nor the operation's mesh may show through, as they would give away the
    // hidden deal.
    EXPECT_FALSE(c->operationText->gameObject().activeSelf());
    EXPECT_FALSE(c->addRenderer->gameObject().activeSelf());
  }
}

TEST_F(BoardScene_, TeardownGivesEveryNodeCenterRopeAndPieceBack) {
  OpenAndShow(5);
  DrawLevel5Lines(3);
  Center* claimed = Board().TotalCenters()[0];
  // Without the sandbox nobody places pieces, so the case takes a pawn from the pool and puts it
  // on the completed center by hand.
  Chess* piece = ChessPool::Agent->GetChess(0, false).value();
  claimed->SetOwner(false, piece);
  claimed->SetState(CenterState::Activated, false);
  // Counted while the pawn is on the board, which is why one more is expected after the teardown.
  const int pawnsFree = ChessPool::Agent->FreeCount(ChessKind::Pawn);
  engine::Destroy(Board().gameObject());
  Step();
  // All nodes of a lattice of radius 3: 1 + 6 + 12 + 18 = 37. Its triangles are six groups of
  // nine, 54.
  EXPECT_EQ(NodePool::Instance->FreeCount(), 37);
  EXPECT_EQ(CenterPool::Instance->FreeCount(), 54);  // the completed one too
  EXPECT_EQ(GameRopePool::Instance->ActiveCount(), 0);
  EXPECT_EQ(ChessPool::Agent->HandedOut(), 0);
  EXPECT_EQ(ChessPool::Agent->FreeCount(ChessKind::Pawn), pawnsFree + 1);
  EXPECT_EQ(world->FindObjectByName("GameTable", true), nullptr);
}

TEST_F(BoardScene_, AHundredBoardsBuiltAndTornDownLeaveNothingBehind) {
  Open({.level = 5, .sandbox = false});
  std::size_t objects = 0;
  for (int round = 0; round < 100; ++round) {
    engine::World::Scope scope(*world);
    MainService& board = world->CreateObject("Board").AddComponent<MainService>();
    board.forcedLevel = 5;
    // The board that Open made is never initialised, so it takes nothing from the pools and does
    // not disturb the counts.
    board.Init(false);
    board.StartRoutine(board.ShowLevel(0));
    board.PlayerMove(User::Player);
    // Draws straight through CreateLineInternal, which does not ask whether touch is open, so one
    // PlayerMove serves for all three lines.
    for (std::size_t i = 0; i < 3; ++i)
      board.CreateLineInternal(
          board.NodeAt(board.BoardState()->GetLattice().FindNode(kLevel5Lines[i].from).value()),
          board.NodeAt(board.BoardState()->GetLattice().FindNode(kLevel5Lines[i].to).value()));
    // Only Center_0_0 is ready after the third line, so each round places one pawn.
    for (Center* c : board.GetReadyCenters(5, 1)) {
      c->SetOwner(false, ChessPool::Agent->GetChess(0, false).value());
      c->SetState(CenterState::Activated, false);
    }
    // Long enough for the effects of the reveals to go back to their pool too.
    world->RunFor(2.1f, 20.0f);
    engine::Destroy(board.gameObject());
    Step();
    // The first round may still create pooled objects; from then on the number of objects in the
    // world must stay the same.
    if (round == 0) objects = world->objects().size();
    ASSERT_EQ(world->objects().size(), objects) << "round " << round;
    ASSERT_EQ(NodePool::Instance->FreeCount(), 37);
    ASSERT_EQ(CenterPool::Instance->FreeCount(), 54);
    ASSERT_EQ(GameRopePool::Instance->ActiveCount(), 0);
    ASSERT_EQ(ChessPool::Agent->HandedOut(), 0);
  }
  // Nothing was made after the first board: the pools handed the same objects round.
  EXPECT_EQ(ChessPool::Agent->FreeCount(ChessKind::Pawn), 30);
}

TEST_F(BoardScene_, ARecycledCenterNeverShowsTheHiddenLookOfItsLastBoard) {
  Open({.level = 15, .sandbox = false});
  Board().Init(false);
  Board().StartRoutine(Board().ShowLevel(0));
  world->RunFor(1.0f);
  engine::Destroy(Board().gameObject());
  Step();
  // The second board draws on the pool that just got the centers of level 15 back, among them the
  // two that were hidden.
  MainService& next = world->CreateObject("Board").AddComponent<MainService>();
  next.forcedLevel = 5;
  next.Init(false);
  for (Center* c : next.TotalCenters()) {
    const auto* look = dynamic_cast<CenterNew*>(c);
    EXPECT_FALSE(look->hiddenObject->activeSelf()) << c->gameObject().name();
    EXPECT_FALSE(look->questionText->gameObject().activeSelf());
    EXPECT_FALSE(c->ShowsHiddenLook());
  }
}

TEST_F(BoardScene_, ACenterWithNoSidesIsNeverReady) {
  OpenAndShow(5);
  Center* loose = CenterPool::Instance->Get({}, nullptr);
  ASSERT_NE(loose, nullptr);
  // A check that each side is drawn would pass by itself when there are no sides, so the empty
  // case has to be ruled out separately.
  EXPECT_FALSE(loose->IsReady());
  EXPECT_TRUE(loose->centerSides().empty());
  CenterPool::Instance->Return(loose);
}

TEST_F(BoardScene_, ABoardBuildsThirtySevenNodesFiftyFourCentersAndFortyEightLines) {
  OpenAndShow(5);
  const auto nodes = Board().GetAllNodes();
  ASSERT_EQ(nodes.size(), 37u);
  EXPECT_EQ(nodes.front().second->name(), "Node_-3_0_3");
  EXPECT_EQ(nodes.back().second->name(), "Node_3_0_-3");
  EXPECT_EQ(Board().TotalCenters().size(), 54u);
  EXPECT_EQ(Board().TotalCenters().front()->name(), "Center_0_0");
  EXPECT_EQ(Board().TotalCenters().back()->name(), "Center_31_1");
  // Rows of 4, 5, 6, 7, 6, 5 and 4 nodes hold 1 + 2 + 3 + 4 + 3 + 2 + 1 = 16 lines of length 3,
  // and the lattice has three directions: 48.
  EXPECT_EQ(Board().allAvailableMoves().size(), 48u);
  // The table slid in: the lattice lies at its place, one unit up.
  EXPECT_EQ(NodeAt({0, 1, -1}).transform().position(), (engine::Vector3{0.0f, 1.0f, 1.7320508f}));
  Center& first = *Board().TotalCenters().front();
  const engine::Vector3 centroid =
      (NodeAt({-3, 0, 3}).transform().position() + NodeAt({-2, -1, 3}).transform().position() +
       NodeAt({-2, 0, 2}).transform().position()) /
      3.0f;
  EXPECT_NEAR((first.transform().position() - centroid).magnitude(), 0.0f, 1e-5f);
}

TEST_F(BoardScene_, ABoardOpenedOnItsOwnPlaysAgainstTheBot) {
  // A fixed seed makes the random choices the same on each run.
  engine::Random::InitState(7);
  Open({.level = 5});
  ASSERT_TRUE(world->RunUntil([&] { return Board().allowToMakeRope; }, 5.0f));
  Record();
  double playerDone = 0.0;
  GameEvents::OnCompleteLine.Subscribe([&](User user, float) {
    if (user == User::Player) playerDone = engine::World::Current()->time().time;
  });
  DrawLine(kLevel5Lines[0].from, kLevel5Lines[0].to);
  // The player's line closes touch, and it opens again only when the bot has had its turn.
  ASSERT_TRUE(world->RunUntil([&] { return Board().allowToMakeRope; }, 5.0f));
  // Two events for each line, built and complete, first the player's and then the bot's.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[1], "complete player 0");
  EXPECT_EQ(events[3], "complete ai 2");
  EXPECT_EQ(Board().TotalMatches(), 2);
  // The bot's line alone takes 1.01 s to animate, so a shorter gap would mean that it was not
  // drawn with its rope.
  EXPECT_GT(world->time().time - playerDone, 1.0);
}

}  // namespace
}  // namespace board::testing
