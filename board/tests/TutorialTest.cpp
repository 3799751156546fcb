#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tests/BoardFixture.h"
#include "board/tutorial/Tutorial.h"
#include "board/tutorial/TutorialLevelsFile.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

namespace board::testing {
namespace {

// A level of three steps: the player draws, the bot draws, a closing panel.
TutorialLevel ThreeSteps(int level) {
  return {level,
          {{"Draw here", {-3, 0, 3}, {0, -3, 3}}, {"Watch", {-2, -1, 3}, {-2, 2, 0}}, {"Done", {}, {}}},
          false};
}

class BoardTutorial : public BoardFixture {
 protected:
  // Opens the board of `level` with the given tutorial data and shows it.
  void Show(int level, std::vector<TutorialLevel> levels, int goldStreak = 0) {
    Open({.level = level, .goldStreak = goldStreak, .sandbox = false});
    Board().Init(false);
    Tutor().Levels = std::move(levels);
    Board().StartRoutine(Board().ShowLevel(0));
    world->RunFor(0.55f);
    Board().PlayerMove(User::Player);
  }
  Tutorial& Tutor() const { return *Board().tutorialPanel; }
  std::string PanelText() const { return Tutor().text->text(); }
  bool FingerShown() const { return Tutor().tutorialFinger->gameObject().activeSelf(); }
  bool GlowShown() const { return Tutor().startGlow->gameObject().activeSelf(); }
  // The glow's middle is on the node's own place on the screen, within a pixel.
  bool GlowOnTheNode(HexCoord c) const {
    const engine::Vector3 node = engine::Camera::main()->WorldToScreenPoint(NodeAt(c).transform().position());
    const auto corners = Tutor().startGlow->GetWorldCorners();
    const engine::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    return std::abs(middle.x - node.x) <= 1.0f && std::abs(middle.y - node.y) <= 1.0f;
  }
  void TearDown() override {
    GameEvents::OnCompleteLine.Clear();
    BoardFixture::TearDown();
  }
};

struct StartCase {
  int level;
  int goldStreak;
  bool starts;
  bool steers;
};

TEST_F(BoardTutorial, StartsOnTheListedLevelsAndOnLevelTenOnlyWithAGoldStreak) {
  const std::vector<StartCase> cases = {
      {7, 0, true, true},    // listed, its first step draws a line
      {8, 0, true, false},   // listed, panels only
      {9, 0, false, false},  // not listed
      {10, 0, false, false}, {10, 1, true, true}, {10, 3, true, true},
  };
  for (const StartCase& c : cases) {
    TutorialLevel panels{8, {{"A", {}, {}}, {"B", {}, {}}}, false};
    Show(c.level, {ThreeSteps(7), panels, ThreeSteps(10)}, c.goldStreak);
    const std::string label = "level " + std::to_string(c.level) + " streak " + std::to_string(c.goldStreak);
    EXPECT_EQ(Tutor().gameObject().activeSelf(), c.starts) << label;
    EXPECT_EQ(Tutor().IsListening(), c.starts) << label;
    EXPECT_EQ(Tutor().IsRunning, c.steers) << label;
    EXPECT_EQ(Board().IsTutorialRunning(), c.steers) << label;
  }
}

TEST_F(BoardTutorial, StepsAdvanceWithEveryLineAndTheFingerShowsOnTheDrawingSteps) {
  Show(7, {ThreeSteps(7)});
  world->RunFor(0.97f);  // the first panel comes a second after the board slid in
  EXPECT_EQ(PanelText(), "Draw here");
  EXPECT_TRUE(FingerShown());
  const auto* overlay = static_cast<const engine::RectTransform*>(&Tutor().transform());
  EXPECT_EQ(Tutor().tutorialFinger->anchoredPosition(),
            Board().GetNodePositionOnCanvas({-3, 0, 3}, *overlay, nullptr));
  // The start node glows where the finger starts, and stays lit while the finger slides.
  EXPECT_TRUE(GlowShown());
  EXPECT_TRUE(GlowOnTheNode({-3, 0, 3}));
  world->RunFor(0.55f);
  EXPECT_EQ(Tutor().tutorialPanel->anchoredPosition().y, 600.0f);
  world->RunFor(0.95f);  // shrunk, then slid to the end node
  EXPECT_EQ(Tutor().tutorialFinger->anchoredPosition(),
            Board().GetNodePositionOnCanvas({0, -3, 3}, *overlay, nullptr));
  EXPECT_TRUE(GlowShown());
  EXPECT_TRUE(GlowOnTheNode({-3, 0, 3}));
  // The camera turning to the drawing pose takes the glow along with its node.
  engine::Camera::main()->transform().SetPosition(engine::Camera::main()->transform().position() +
                                                  engine::Vector3{1.0f, 0.0f, 0.5f});
  Step();
  EXPECT_TRUE(GlowOnTheNode({-3, 0, 3}));

  // The player's line: the next panel on the next frame, no finger on an odd step.
  DrawLine({-3, 0, 3}, {0, -3, 3});
  EXPECT_EQ(Tutor().index, 1);
  EXPECT_TRUE(Tutor().IsRunning);
  Step();
  EXPECT_EQ(PanelText(), "Watch");
  EXPECT_FALSE(FingerShown());
  EXPECT_FALSE(GlowShown());

  // The bot's line: the closing panel comes two seconds later and frees the player's lines.
  Board().AIMove();
  Board().StartRoutine(Board().AnimateLine(&NodeAt({-2, -1, 3}), &NodeAt({-2, 2, 0})));
  world->RunFor(1.05f);
  EXPECT_EQ(Tutor().index, 2);
  EXPECT_FALSE(Tutor().IsRunning);
  world->RunFor(1.9f);
  EXPECT_EQ(PanelText(), "Watch");
  world->RunFor(0.2f);
  EXPECT_EQ(PanelText(), "Done");
  EXPECT_FALSE(FingerShown());  // an even step, but the tutorial no longer steers
  EXPECT_FALSE(GlowShown());

  // One more line ends it: no more listening, the panel leaves after three seconds and the overlay hides.
  Board().PlayerMove(User::Player);
  DrawLine({-3, 0, 3}, {0, 0, 0});
  EXPECT_FALSE(Tutor().IsListening());
  world->RunFor(3.5f);
  EXPECT_TRUE(Tutor().gameObject().activeSelf());
  world->RunFor(0.6f);
  EXPECT_FALSE(Tutor().gameObject().activeSelf());
}

TEST_F(BoardTutorial, ABoosterUseAdvancesItLikeALine) {
  Show(7, {ThreeSteps(7)});
  world->RunFor(1.1f);
  Tutor().CompleteLine(User::Player, 0.0f);
  Step();
  EXPECT_EQ(PanelText(), "Watch");
}

TEST_F(BoardTutorial, APanelsOnlyTutorialMovesItsPanelDown) {
  Show(8, {{8, {{"A", {}, {}}, {"B", {}, {}}}, true}});
  world->RunFor(1.6f);
  EXPECT_EQ(Tutor().tutorialPanel->anchoredPosition().y, 0.0f);
  world->RunFor(2.6f);
  EXPECT_EQ(Tutor().tutorialPanel->anchoredPosition().y, -700.0f);
  EXPECT_FALSE(FingerShown());
}

TEST_F(BoardTutorial, AStepWithoutATranslationShowsItsOwnTextAndLogsTheKeysTranslation) {
  engine::LogCapture log;
  Show(7, {ThreeSteps(7)});
  world->RunFor(1.1f);
  EXPECT_EQ(PanelText(), "Draw here");
  EXPECT_FALSE(log.Contains("Tutorial.main"));  // the translation (empty) is logged, not the key
}

TEST_F(BoardTutorial, TearingTheBoardDownStopsTheTutorialListening) {
  Show(7, {ThreeSteps(7)});
  world->RunFor(1.1f);
  Tutorial* tutorial = &Tutor();
  ASSERT_TRUE(tutorial->IsListening());
  const std::size_t listeners = GameEvents::OnCompleteLine.Count();
  engine::Destroy(Board().gameObject());
  Step();
  EXPECT_EQ(GameEvents::OnCompleteLine.Count(), listeners - 1);
  GameEvents::OnCompleteLine.Raise(User::Player, 0.0f);  // nobody left to advance
  Step();
}

TEST(TutorialLevelsFile, TheGamesTutorialLoadsAndSteersTheFirstLevel) {
  const auto levels = TutorialLevelsFile::Load();
  ASSERT_TRUE(levels.ok()) << levels.error().message;
  ASSERT_FALSE(levels.value().empty());
  const TutorialLevel& first = levels.value().front();
  EXPECT_EQ(first.Level, 1);
  EXPECT_GE(first.Parts.size(), 2u);
  EXPECT_NE(first.Parts.front().StartNode, (HexCoord{0, 0, 0}));
  for (const TutorialLevel& level : levels.value())
    for (const TutorialPart& part : level.Parts) {
      EXPECT_TRUE(part.StartNode.IsValid());
      EXPECT_TRUE(part.EndNode.IsValid());
    }
}

TEST(TutorialLevelsFile, BadDataNamesTheFileAndTheField) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"Levels": 3})", "t.json: Levels: expected a list"},
      {R"({"Levels": [{"Level": 1, "Parts": [{"StartNode": [0, 0, 0], "EndNode": [0, 0, 0]}]}]})",
       "t.json: Levels[0].Parts: a tutorial level needs at least two steps"},
      {R"({"Levels": [{"Level": 1, "Parts": [{"StartNode": [0, 0], "EndNode": [0, 0, 0]}, {}]}]})",
       "t.json: Levels[0].Parts[0].StartNode: expected three whole numbers [q, r, s]"},
      {R"({"Levels": [{"Level": "one", "Parts": []}]})", "t.json: Levels[0].Level: expected a whole number"},
      {R"({"Levels": [{"Level": 1, "Parts": [], "NeedToMoveDwn": true}]})",
       "t.json: Levels[0].NeedToMoveDwn: unknown field"},
      {R"({"Levels": [], "levels": []})", "t.json: levels: unknown field"},
  };
  for (const auto& [text, error] : cases) {
    const auto parsed = TutorialLevelsFile::Parse(text, "t.json");
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_EQ(parsed.error().message, error);
  }
  const auto bad = TutorialLevelsFile::Parse("not json", "t.json");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message.rfind("t.json: not valid JSON", 0), 0u) << bad.error().message;
}

TEST(TutorialLevelsFile, ACoordinateOffTheLatticeIsKeptAndWarnedAboutOnce) {
  engine::LogCapture log;
  const auto parsed = TutorialLevelsFile::Parse(
      R"({"Levels": [{"Level": 1, "Parts": [{"StartNode": [1, 1, 1], "EndNode": [0, 0, 0]}, {"StartNode": [0, 0, 0], "EndNode": [0, 0, 0]}]}]})",
      "t.json");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value()[0].Parts[0].StartNode, (HexCoord{1, 1, 1}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Невалидные гексагональные координаты: 1, 1, 1. Сумма должна равняться 0."));
}

}  // namespace
}  // namespace board::testing
