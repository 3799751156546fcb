/*
 * Checks the popup that explains a center's operation, from choosing a band for a value to
 * remembering that the pair was seen. GetValuesForTutorial picks the band and its range, BarFill
 * turns value and range into a fill, and the ShowTutorial routine writes the labels and counts the
 * value up. Closing the popup saves a player preference for the operation and band, and a later
 * showing of the same pair is then skipped. The last case covers the parser for the authored
 * operation data and the load of the game's own data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/build/BoardOverlay.h"
#include "board/tutorial/OperationSO.h"
#include "board/tutorial/TutorialOperations.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "shell/localisation/Localization.h"

namespace board {
namespace {

class Explainer : public ::testing::Test {
 protected:
  // Besides the test framework, a table loop calls this by hand to get a fresh world and popup for
  // each row.
  void SetUp() override {
    world = std::make_unique<engine::World>();
    engine::World::Scope scope(*world);
    engine::GameObject& canvas = world->CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    popup = &BoardOverlay::BuildExplainer(*world, canvas.transform());
    host = &world->CreateObject("Seat").AddComponent<Host>();
  }
  // The placing seat that runs the explainer and waits for it.
  class Host : public engine::Component {};

  // The routine runs on the seat, not on the popup, which is itself inactive once closed. Tests
  // read the popup right after this call, without a step, so they rely on the routine's opening
  // part running at once.
  void Show(OperationType type, float value) {
    engine::World::Scope scope(*world);
    host->StartRoutine(popup->ShowTutorial(type, value));
  }
  // Goes through the UI system instead of calling the handler, so a button that cannot be clicked
  // fails here.
  void Close() { ASSERT_TRUE(world->System<engine::UiSystem>().Click(popup->closeBtn->gameObject())); }

  std::unique_ptr<engine::World> world;
  TutorialOperations* popup = nullptr;
  Host* host = nullptr;
};

// One lookup: the operation and value passed in, then the expected band and the ends of its range.
struct BandCase {
  OperationType type;
  float value;
  CenterStrength band;
  int minimum, maximum;
};

// The rows at the edges pin how ranges meet. Multiply 2 touches both Low (1 to 2) and Medium (2 to
// 4) and comes out as Medium, while Add 150 still counts as Medium at the very top of 50 to 150.
// Check both when changing the comparison or the order of the bands.
TEST_F(Explainer, AValueFallsInTheFirstBandWhoseRangeHoldsIt) {
  const std::vector<BandCase> cases = {
      {OperationType::Add, 10.0f, CenterStrength::Low, 10, 25},
      {OperationType::Add, 150.0f, CenterStrength::Medium, 50, 150},
      {OperationType::Add, 1000.0f, CenterStrength::ExtraHigh, 1000, 1000},
      {OperationType::Multiply, 1.5f, CenterStrength::Low, 1, 2},
      {OperationType::Multiply, 2.0f, CenterStrength::Medium, 2, 4},
      {OperationType::Multiply, 10.0f, CenterStrength::ExtraHigh, 10, 10},
      {OperationType::Steal, 30.0f, CenterStrength::Low, 20, 50},
      {OperationType::Divide, 7.0f, CenterStrength::Low, 0, 0},          // in no band: the start values
      {OperationType::AdditionalMove, 1.0f, CenterStrength::Low, 0, 0},  // no authored row
  };
  for (const BandCase& c : cases) {
    const auto values = popup->GetValuesForTutorial(c.type, c.value);
    const std::string label = std::string(ToString(c.type)) + " " + std::to_string(c.value);
    EXPECT_EQ(values.band, c.band) << label;
    EXPECT_EQ(values.minimum, c.minimum) << label;
    EXPECT_EQ(values.maximum, c.maximum) << label;
  }
  // Without an authored row the colour stays white, the same kind of start value as the 0 to 0
  // range above.
  EXPECT_EQ(popup->GetValuesForTutorial(OperationType::AdditionalMove, 1.0f).color, engine::Color::white());
  EXPECT_EQ(popup->GetValuesForTutorial(OperationType::Add, 20.0f).icon, "board/add");
}

// The fill is the distance from the minimum over the width of the range: 20 in 10 to 25 gives 10 /
// 15. When both ends are equal that would divide by zero, so the fill is 1 for a value at or above
// them, like 7 against 0, and 0 for one below, like -1.
TEST_F(Explainer, TheBarFillsToTheValuesPlaceInItsBandAndAnEmptyRangeIsSafe) {
  EXPECT_NEAR(TutorialOperations::BarFill(20.0f, 10, 25), 10.0f / 15.0f, 1e-6f);
  EXPECT_EQ(TutorialOperations::BarFill(1000.0f, 1000, 1000), 1.0f);
  EXPECT_EQ(TutorialOperations::BarFill(7.0f, 0, 0), 1.0f);
  EXPECT_EQ(TutorialOperations::BarFill(-1.0f, 0, 0), 0.0f);
}

// Expected texts for one showing: the labels at both ends of the range, the counter at its start
// and at its end, and the translation key of the explaining line.
struct LabelCase {
  OperationType type;
  float value;
  std::string low, high, first, last, eachKey;
};

// The sign goes in front, except for Steal, which has a percent sign behind. The range labels
// print 1000 without a thousands separator, while the counter prints it as 1,000.
TEST_F(Explainer, ItWritesTheBandsRangeAndCountsTheValueUpWithItsSign) {
  const std::vector<LabelCase> cases = {
      {OperationType::Add, 20.0f, "+10$", "+25$", "+1", "+20", "Tutorial.GetCertainPoints"},
      {OperationType::Add, 1000.0f, "+1000$", "+1000$", "+1", "+1,000", "Tutorial.GetPoints"},
      {OperationType::Multiply, 3.0f, "x2", "x4", "x1", "x3", "Tutorial.GetCertainPoints"},
      {OperationType::Divide, 3.0f, "÷2", "÷4", "÷1", "÷3", "Tutorial.ReduceScore"},
      {OperationType::Steal, 30.0f, "20%", "50%", "1%", "30%", "Tutorial.StealScore"},
  };
  for (const LabelCase& c : cases) {
    SetUp();
    const std::string label = std::string(ToString(c.type)) + " " + std::to_string(c.value);
    Show(c.type, c.value);
    EXPECT_TRUE(popup->isShowing) << label;
    EXPECT_EQ(popup->minRangeText->text(), c.low) << label;
    EXPECT_EQ(popup->maxRangeText->text(), c.high) << label;
    // The counter begins at 1 whatever the value is, and it is read here before any time has
    // passed.
    EXPECT_EQ(popup->currentValueText->text(), c.first) << label;
    EXPECT_EQ(popup->foreachOneYouCollectedText->text(), shell::Localization::GetTranslation(c.eachKey))
        << label;
    EXPECT_EQ(popup->progressBarObj->activeSelf(), c.value != 1000.0f) << label;  // no bar for ExtraHigh
    // Long enough for both the counter and the bar to reach their final state.
    world->RunFor(1.6f);
    EXPECT_EQ(popup->currentValueText->text(), c.last) << label;
    EXPECT_NEAR(popup->progressBar->fillAmount(),
                TutorialOperations::BarFill(c.value, popup->GetValuesForTutorial(c.type, c.value).minimum,
                                            popup->GetValuesForTutorial(c.type, c.value).maximum),
                1e-5f)
        << label;
  }
}

// Steal 30 lies in Low (20 to 50), so closing writes the StealLow key. Steal 45 falls in the same
// band and is skipped, whereas Steal at ExtraHigh is still due.
TEST_F(Explainer, ClosingItSavesThePairSoItNeverShowsAgain) {
  EXPECT_TRUE(TutorialOperations::NeedToShowTutorial(OperationType::Steal, CenterStrength::Low));
  Show(OperationType::Steal, 30.0f);
  ASSERT_TRUE(popup->isShowing);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  // Waits until the close button has grown to full size before it is clicked.
  world->RunFor(1.6f);
  EXPECT_EQ(popup->closeBtn->transform().localScale(), engine::Vector3::one());
  Close();
  EXPECT_FALSE(popup->isShowing);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NeedToShowTutorial_StealLow"), 1);
  EXPECT_FALSE(TutorialOperations::NeedToShowTutorial(OperationType::Steal, CenterStrength::Low));
  // isShowing is already false right after the click, but the object is only expected to be
  // inactive after this further time.
  world->RunFor(0.4f);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // The click listener has to be removed on closing, or each new showing would add another one.
  EXPECT_EQ(popup->closeBtn->onClick.ListenerCount(), 0u);

  Show(OperationType::Steal, 45.0f);  // the same band: straight on
  EXPECT_FALSE(popup->isShowing);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(TutorialOperations::NeedToShowTutorial(OperationType::Steal, CenterStrength::ExtraHigh));
}

// The key is a fixed prefix followed by the operation's name and the band's name. Saved progress
// depends on this exact spelling, so renaming either one would bring back explainers already seen.
// A stored 1 means the pair needs no showing, and it leaves the other bands of that operation
// alone.
TEST_F(Explainer, TheSavedKeyJoinsTheOperationAndTheBandWithoutASeparator) {
  EXPECT_EQ(TutorialOperations::PrefKey(OperationType::AdditionalChess, CenterStrength::ExtraHigh),
            "NeedToShowTutorial_AdditionalChessExtraHigh");
  EXPECT_TRUE(engine::PlayerPrefs::SetInt("NeedToShowTutorial_MultiplyHigh", 1).ok());
  EXPECT_FALSE(TutorialOperations::NeedToShowTutorial(OperationType::Multiply, CenterStrength::High));
  EXPECT_TRUE(TutorialOperations::NeedToShowTutorial(OperationType::Multiply, CenterStrength::Medium));
}

// Each message gives the file name, the path to the field with its list indexes, and the reason.
// The rows cover an unknown operation, a maximum of 2 below a minimum of 5, an unknown band and a
// field the format does not have.
TEST(OperationSO, BadDataNamesTheFileAndTheField) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"Operations": [{"OperationType": "Jump", "OperationSettings": []}]})",
       "o.json: Operations[0].OperationType: expected an operation name"},
      {R"({"Operations": [{"OperationType": "Add", "OperationSettings": [{"centerStrength": "Low", "minRange": 5, "maxRange": 2}]}]})",
       "o.json: Operations[0].OperationSettings[0].maxRange: expected a whole number from minRange"},
      {R"({"Operations": [{"OperationType": "Add", "OperationSettings": [{"centerStrength": "Huge", "minRange": 1, "maxRange": 2}]}]})",
       "o.json: Operations[0].OperationSettings[0].centerStrength: expected Low, Medium, High or ExtraHigh"},
      {R"({"Operations": [{"OperationType": "Add", "OperationSettings": [], "icon": "x"}]})",
       "o.json: Operations[0].icon: unknown field"},
  };
  for (const auto& [text, error] : cases) {
    const auto parsed = OperationSO::Parse(text, "o.json");
    // Stops here if the text parsed after all, since the next line reads the error.
    ASSERT_FALSE(parsed.ok()) << text;
    EXPECT_EQ(parsed.error().message, error);
  }
  // The game's own data has to pass the same parser.
  const auto game = OperationSO::Load();
  ASSERT_TRUE(game.ok()) << game.error().message;
  EXPECT_EQ(game.value().Operations.size(), 4u);
}

}  // namespace
}  // namespace board
