/*
 * Drives the board with a simulated finger and checks what a press, a drag and a release do to it.
 * One parameterised test runs a table of gestures: it opens a board, prepares its state, starts
 * recording, makes the gesture and compares lines, sounds, booster switches and haptic pulses with
 * the row. A second group stops while the finger is still down, to look at the markers, touch
 * targets, rope and pulses that exist only during a drag.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/build/BoardLook.h"
#include "board/tests/BoardFixture.h"
#include "board/tutorial/Tutorial.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace board::testing {
namespace {

using engine::HapticType;
// In the expected lists the first Light comes with the press, Medium when the drag enters an end
// node, and the last Light with a release there, even when that line turns out to be drawn
// already.
constexpr HapticType L = HapticType::Light;
constexpr HapticType M = HapticType::Medium;

constexpr HexCoord kStart{-3, 0, 3};
// Three steps from the start along the board's lines.
constexpr HexCoord kThreeAway{0, 0, 0};
constexpr HexCoord kOtherThreeAway{0, -3, 3};  // the first tutorial step's end
// The distance is the largest change in a coordinate: from (-3, 0, 3) to (3, 0, -3) it is 6, twice
// the length of a line.
constexpr HexCoord kSixAway{3, 0, -3};
constexpr HexCoord kNeighbour{-2, 0, 2};
// Two from the start; pressed, it has no node three away beyond the start,
// so no widened touch target covers the start.
constexpr HexCoord kTwoAway{-1, 0, 1};

// The defaults describe a gesture that is ignored: no line, no sounds, no pulses and input still
// open. A row therefore names only what differs, and its designated initialisers must keep the
// order of these members.
struct TouchCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name = {};
  int level = 5;  // level 1 runs the tutorial (its first step is kStart to kOtherThreeAway)
  bool locked = false;
  bool lineDrawnBefore = false;                  // kStart to kThreeAway is already on the board
  std::optional<HexCoord> press = std::nullopt;  // none: off the board
  std::optional<HexCoord> drag = std::nullopt;
  std::optional<HexCoord> release = std::nullopt;  // none: off the board
  // Expected:
  int linesDrawn = 0;
  // False in the rows where a line is accepted; a cancelled or refused gesture leaves input open.
  bool inputOpenAfter = true;
  int startSounds = 0;
  int endSounds = 0;
  // A press on a node switches them off (false). Outside the tutorial a cancelled gesture switches
  // them on again, giving {false, true}.
  std::vector<bool> boosters = {};  // the booster buttons switched, in order
  std::vector<HapticType> haptics = {};
};

// Some rows hold effects that are easy to miss. A press and release off the board still plays the
// end sound. A tutorial press on the wrong node plays the start sound but gives no pulse. A line
// already drawn has the sounds and pulses of an accepted one, yet adds nothing and leaves input
// open.
const std::vector<TouchCase> kCases = {
    {.name = "ReleaseThreeAwayDrawsTheLine",
     .press = kStart,
     .drag = kThreeAway,
     .release = kThreeAway,
     .linesDrawn = 1,
     .inputOpenAfter = false,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false},
     .haptics = {L, M, L}},
    {.name = "ReleaseSixAwayCancels",
     .press = kStart,
     .drag = kSixAway,
     .release = kSixAway,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false, true},
     .haptics = {L}},
    {.name = "ReleaseTwoAwayCancels",
     .press = kTwoAway,
     .drag = kStart,
     .release = kStart,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false, true},
     .haptics = {L}},
    {.name = "ReleaseOnANeighbourCancels",
     .press = kStart,
     .drag = kNeighbour,
     .release = kNeighbour,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false, true},
     .haptics = {L}},
    {.name = "ReleaseOnTheStartNodeCancels",
     .press = kStart,
     .release = kStart,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false, true},
     .haptics = {L}},
    {.name = "ReleaseOffTheBoardCancels",
     .press = kStart,
     .drag = kThreeAway,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false, true},
     .haptics = {L, M}},
    {.name = "PressAndReleaseOffTheBoardSelectNothing", .endSounds = 1},
    {.name = "ALineAlreadyDrawnIsRefusedAndInputReopens",
     .lineDrawnBefore = true,
     .press = kStart,
     .drag = kThreeAway,
     .release = kThreeAway,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false},
     .haptics = {L, M, L}},
    {.name = "TouchLockedIgnoresEverything",
     .locked = true,
     .press = kStart,
     .drag = kThreeAway,
     .release = kThreeAway},
    {.name = "TutorialIgnoresAPressOffTheStepsStartNode",
     .level = 1,
     .press = kThreeAway,
     .release = kThreeAway,
     .startSounds = 1,
     .boosters = {false}},
    {.name = "TutorialClearsAWrongEndSilently",
     .level = 1,
     .press = kStart,
     .drag = kThreeAway,
     .release = kThreeAway,
     .startSounds = 1,
     .boosters = {false},
     .haptics = {L, M}},
    {.name = "TutorialTakesTheStepsLine",
     .level = 1,
     .press = kStart,
     .drag = kOtherThreeAway,
     .release = kOtherThreeAway,
     .linesDrawn = 1,
     .inputOpenAfter = false,
     .startSounds = 1,
     .endSounds = 1,
     .boosters = {false},
     .haptics = {L, M, L}},
};

class TouchInput : public BoardFixture, public ::testing::WithParamInterface<TouchCase> {};

// A point on the screen, not on the table: it stands in where ScreenOf would give a node's place.
constexpr engine::Vector2 kOffBoard{8.0f, 8.0f};

TEST_P(TouchInput, PressDragRelease) {
  const TouchCase& c = GetParam();
  OpenAndShow(c.level);
  world->RunFor(1.2f);  // the tutorial's first panel
  if (c.level == 1) {
    ASSERT_TRUE(Board().IsTutorialRunning());
  }
  if (c.lineDrawnBefore) {
    // Placed by a direct call before the recording below starts, so none of its effects are
    // charged to the gesture.
    Board().CreateLineInternal(&NodeAt(kStart), &NodeAt(kThreeAway));
    Board().PlayerMove(User::Player);
  }
  // The lock is static and outlives a board, so each case writes it, false included, instead of
  // inheriting the last case's value.
  MainService::TouchLocked = c.locked;
  std::vector<bool> boosters;
  // Subscribed once the board is open, so switches made while it was being shown are not recorded.
  Board().OnActivateBoosters.Subscribe([&](bool on) { boosters.push_back(on); });
  world->System<engine::Haptics>().ClearRequests();
  // Baselines taken just before the press. With lineDrawnBefore this starts at 1, so a refused
  // repeat gives 1 - 1 = 0.
  const int lines = Board().TotalMatches();
  const int starts = StartLineSounds();
  const int ends = EndLineSounds();

  Finger().PressPointer(c.press ? ScreenOf(*c.press) : kOffBoard);
  // The press gets a frame of its own, so the board handles it before the pointer moves or lifts.
  Step();
  if (c.drag) DragTo(*c.drag);
  if (c.release) {
    Release(*c.release);
  } else {
    ReleaseAt(kOffBoard);
  }

  EXPECT_EQ(Board().TotalMatches() - lines, c.linesDrawn);
  EXPECT_EQ(Board().allowToMakeRope, c.inputOpenAfter);
  EXPECT_TRUE(Board().selectedNodes.empty());
  EXPECT_EQ(StartLineSounds() - starts, c.startSounds);
  EXPECT_EQ(EndLineSounds() - ends, c.endSounds);
  EXPECT_EQ(boosters, c.boosters);
  EXPECT_EQ(Pulses(), c.haptics);
  // Nothing of the drag is left: no markers, no rope under the finger, narrow touch targets.
  EXPECT_FALSE(Board().currentlyUsingRope);
  for (const auto& [coord, node] : Board().GetAllNodes()) {
    EXPECT_FLOAT_EQ(node->capsuleCollider->radius(), Node::TouchRadius) << node->name();
    EXPECT_EQ(node->meshRenderer->sharedMaterial(), node->defaultMat) << node->name();
  }
  EXPECT_EQ(Board().gameTable->GetComponentsInChildren<engine::SpriteRenderer>().size(), 0u)
      << "a marker is still out";
}

// The last argument names each case after its row; without it they would be numbered.
INSTANTIATE_TEST_SUITE_P(Cases, TouchInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TouchCase>& param) { return param.param.name; });

class PressedNode : public BoardFixture {};

TEST_F(PressedNode, ShowsMarkersOnEveryNodeThreeAwayAndWidensThem) {
  OpenAndShow(5);
  Press(kStart);
  EXPECT_EQ(NodeAt(kStart).meshRenderer->sharedMaterial(), NodeAt(kStart).selectedMat);
  // Of the six directions from this edge node, three leave the board, for example to (-3, -3, 6).
  // The order matters, because the highlighted nodes are compared by index.
  const std::vector<HexCoord> ends = {{-3, 3, 0}, {0, -3, 3}, {0, 0, 0}};
  ASSERT_EQ(Board().currentHighlightNodes.size(), ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    Node& end = NodeAt(ends[i]);
    EXPECT_EQ(Board().currentHighlightNodes[i].Get(), &end);
    EXPECT_FLOAT_EQ(end.capsuleCollider->radius(), Node::WideTouchRadius);
  }
  // Markers out of the pool are the only live sprites on the table.
  const auto markers = Board().gameTable->GetComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_EQ(markers.size(), 3u);
  for (const auto* marker : markers) {
    EXPECT_EQ(marker->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));  // the player's markers are green
    // The markers' order is not relied on: each is looked for above any of the ends, 0.2 over the
    // node.
    bool onAnEnd = false;
    for (const HexCoord& e : ends)
      onAnEnd |= (marker->transform().position() - NodeAt(e).transform().position() -
                  engine::Vector3{0.0f, 0.2f, 0.0f})
                     .magnitude() < 1e-4f;
    EXPECT_TRUE(onAnEnd);
  }
  // The rope starts at the node and its free end follows the finger over the table.
  ASSERT_TRUE(Board().currentlyUsingRope);
  const GameRope& rope = *Board().currentlyUsingRope;
  EXPECT_EQ(rope.FirstPivot()->position(), NodeAt(kStart).transform().position());
  // Not an end node, so the rope's free end must follow the finger itself and not jump to a marked
  // node.
  DragTo(kSixAway);
  const engine::Vector3 under = NodeAt(kSixAway).transform().position();
  EXPECT_NEAR(rope.SecondPivot()->position().x, under.x, 1e-3f);
  EXPECT_NEAR(rope.SecondPivot()->position().z, under.z, 1e-3f);
  // The neighbours tip towards the pressed node and come back.
  Node& neighbour = NodeAt(kNeighbour);
  EXPECT_TRUE(engine::Tweens::IsTweening(&neighbour.transform()));
  world->RunFor(0.3f);
  EXPECT_FALSE(engine::Tweens::IsTweening(&neighbour.transform()));
  // 90 degrees is the node's resting pitch, so the tilt has been fully undone.
  EXPECT_NEAR(neighbour.transform().localEulerAngles().x, 90.0f, 1e-3f);
}

TEST_F(PressedNode, TheOpponentsMarkersAndRopeAreRed) {
  OpenAndShow(5);
  Board().PlayerMove(User::AI);  // a second player drawing on this device
  Press(kStart);
  const auto markers = Board().gameTable->GetComponentsInChildren<engine::SpriteRenderer>();
  EXPECT_EQ(markers.size(), 3u);
  for (auto* sprite : markers) EXPECT_EQ(sprite->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(Board().currentlyUsingRope->RopeMeshes()[0]->sharedMaterial()->color(), BoardLook::OpponentRope);
}

TEST_F(PressedNode, TheDragPulsesOnceEachTimeTheFingerEntersAnEndNode) {
  OpenAndShow(5);
  Press(kStart);
  // Drops the pulse of the press itself, leaving only those of the drag.
  world->System<engine::Haptics>().ClearRequests();
  DragTo(kThreeAway);
  // Staying on the node adds no pulse. Leaving it for kSixAway, which is not an end, makes the
  // next entry count again, so four drags give two pulses.
  DragTo(kThreeAway);
  DragTo(kSixAway);
  world->RunFor(0.2f);
  DragTo(kThreeAway);
  EXPECT_EQ(Pulses(), (std::vector<HapticType>{M, M}));
  EXPECT_EQ(Board().lastHiglightedNode.Get(), &NodeAt(kThreeAway));
}

}  // namespace
}  // namespace board::testing
