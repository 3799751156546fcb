// Every translated label of the game's scene, in each of the sheet's languages, measured
// with the fonts the window draws with: none may leave its rectangle, none may be empty,
// and a change of language reaches every one of them at once.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/text/FontMeasurer.h"
#include "app/text/FontSet.h"
#include "board/tutorial/Tutorial.h"
#include "board/tutorial/TutorialLevelsFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "match/minigames/WinV2Mgr.h"
#include "match/slaps/FinishHimMgrV2.h"
#include "scene/GameScene.h"
#include "shell/localisation/LabelTranslator.h"
#include "shell/localisation/Localization.h"

namespace app {
namespace {

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Whether the letters as laid out stay inside the button the label is the caption of
// (true for a label that is no button's caption).
bool InsideItsButton(const engine::Label& label, const engine::TextLayout& layout) {
  const engine::Transform* parent = label.transform().parent();
  const auto* button = parent != nullptr ? dynamic_cast<const engine::RectTransform*>(parent) : nullptr;
  if (button == nullptr || button->GetComponent<engine::Selectable>() == nullptr) return true;
  const auto corners = button->GetWorldCorners();
  for (const engine::TextLayout::Line& line : layout.lines()) {
    if (line.width <= 0.0f) continue;
    for (const engine::Vector3 local :
         {engine::Vector3{line.left, line.top, 0.0f},
          engine::Vector3{line.left + line.width, line.top - line.height, 0.0f}}) {
      const engine::Vector3 p = label.transform().TransformPoint(local);
      if (p.x < corners[0].x - 1.0f || p.x > corners[2].x + 1.0f) return false;
    }
  }
  return true;
}

class TranslatedLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = FontSet::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    fonts = std::move(opened).value();
    engine::Label::SetMeasurer(LabelMeasurer(*fonts));
    shell::Localization::Reset();
    world = std::make_unique<engine::World>();
    scope = std::make_unique<engine::World::Scope>(*world);
    game = scene::BuildGameScene(*world);
    // The first run's character choice, then the money room with its screens built.
    for (int frame = 0; frame < 60 * 9; ++frame) {
      world->Step(1.0f / 60);
      if (auto* man = world->FindObjectByName("ManButton"); man != nullptr && man->activeInHierarchy())
        world->System<engine::UiSystem>().Click(*man);
      if (auto* start = world->Find("Canvas/CharacterSelection/Visual/Container2/StartButton"))
        world->System<engine::UiSystem>().Click(*start);
    }
  }
  void TearDown() override {
    scope.reset();
    world.reset();
    shell::Localization::Reset();
    engine::Label::SetMeasurer({});
  }

  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::World::Scope> scope;
  scene::GameScene game;
};

// Translates every label of the world into each language and checks each one; hands back
// the paths of the labels it checked.
std::set<std::string> ExpectEveryOneFits(engine::World& world, FontSet& fonts) {
  const std::vector<std::string> codes = shell::Localization::LanguageCodes();
  EXPECT_EQ(codes.size(), 12u);
  const auto translators = world.FindObjectsOfType<shell::LabelTranslator>(true);
  EXPECT_GT(translators.size(), 20u);
  std::set<std::string> named;
  for (const std::string& code : codes) {
    shell::Localization::SetLanguage(code);
    // Hidden screens translate when they are shown; here they all are, at once.
    for (shell::LabelTranslator* translator : translators) translator->Translate({});
    for (shell::LabelTranslator* translator : translators) {
      const auto* label = translator->GetComponent<engine::Label>();
      if (label == nullptr) continue;
      const std::string path = PathOf(translator->gameObject());
      named.insert(path);
      EXPECT_FALSE(label->text().empty()) << code << ": " << path << " has no text (a key the sheet lacks?)";
      EXPECT_TRUE(label->Fits()) << code << ": " << path << " \"" << label->text() << "\" leaves its "
                                 << label->rectTransform()->rect().width << " x "
                                 << label->rectTransform()->rect().height << " box even at "
                                 << label->EffectiveFontSize();
      const engine::TextLayout layout = label->Layout();
      EXPECT_TRUE(InsideItsButton(*label, layout))
          << code << ": " << path << " \"" << label->text() << "\" runs past the button it names";
      for (const engine::TextLayout::Glyph& glyph : layout.glyphs()) {
        EXPECT_TRUE(glyph.codePoint == U' ' || glyph.codePoint == U'\n' ||
                    fonts.HasGlyph(glyph.codePoint, glyph.bold))
            << code << ": " << path << " has a letter no font draws (" << static_cast<int>(glyph.codePoint)
            << ")";
      }
    }
  }
  return named;
}

// Whether some checked label's path ends with `tail`.
bool Checked(const std::set<std::string>& named, const std::string& tail) {
  for (const std::string& path : named) {
    if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  }
  return false;
}

TEST_F(TranslatedLabels, EveryOneFitsItsRectangleInEveryLanguage) {
  const std::set<std::string> named = ExpectEveryOneFits(*world, *fonts);
  // The texts players named go through the sheet.
  for (const char* path :
       {"Canvas/MoneyRoom/UI/ActionButtons/StartButton/Label", "Canvas/MoneyRoom/UI/SettingsButton/Label",
        "Canvas/MoneyRoom/UI/ActionButtons/PvPLockedButton/Label"}) {
    EXPECT_TRUE(named.count(path)) << path;
  }
  // The loadout board, its gift boxes, puzzles and opened box, the pre-game boosters and
  // the hand screen.
  for (const char* tail :
       {"/Title", "/CollectionButton/Label", "/BuyBoxButton/Label", "/RearrangeHint/Text",
        "/DragToMergeHint/Text", "/BoxesPanel/Title", "/TutorialBox/Name", "/TutorialBox/Parts",
        "/TutorialBox/BuyButton/Price", "/GiftBox1/Name", "/SelectBuyTypeMenu/Panel/Title",
        "/CollectionMenu/CollectionPanel/Title", "Puzzle/Name", "Puzzle/CollectButton/Label",
        "/Card0/NewText", "/Card0/DuplicateText", "/OpenButton/Label", "/OpenBoxMenu/CollectButton/Label",
        "/EnhancedTutorial/CloseButton/Label", "/NewItemScreen/Banner/Title", "/PreGameBoosters/Title",
        "/X2ScoreBooster/Label", "/LongRopeBooster/Label", "/NewBoosterBooster/Label",
        "/HandCustomization/ExitButton/Label",
        // The piggy bank and its purchase, the explainers' buttons and the
        // booster bar with its unlock announcement.
        "/PiggyBankUI/PanelRoot/ClaimButton/Label", "/IAPConfirmation/ConfirmButton/Label",
        "/IAPConfirmation/CancelButton/Label", "/NewItemsTutorial/Panel/CloseButton/Label",
        "/GoldStreakTutorial/CloseButton/Label", "/BoosterUnlockPanel/BoosterRoot/MoveBooster/Caption",
        "/BoosterUnlockPanel/BoosterRoot/BlockBooster/Caption",
        // The explainers' own lines, the room's PVP button and the piggy bank's test buttons.
        "/GoldStreakTutorial/Title", "/GoldStreakTutorial/Text", "/NewItemsTutorial/Panel/Text",
        "/ActionButtons/PvPButton/Label", "/AdvanceDayButton/Label", "/LastSecondsButton/Label"}) {
    EXPECT_TRUE(Checked(named, tail)) << tail;
  }
}

// The match's own overlays: the block offer and the opponent's thinking and blocked panels.
TEST_F(TranslatedLabels, TheMatchOverlaysFitInEveryLanguage) {
  engine::GameObject* play = world->Find("Canvas/MoneyRoom/UI/ActionButtons/StartButton");
  ASSERT_NE(play, nullptr);
  world->System<engine::UiSystem>().Click(*play);
  world->RunFor(10.0f);
  const std::set<std::string> named = ExpectEveryOneFits(*world, *fonts);
  for (const char* tail :
       {"/BlockMenu/Card/BlockButton/Label", "/BlockButton/Free/Text", "/ThinkPanel/Title",
        "/BlockedPanel/Title", "/RPSContainer/Rock/Label", "/RPSContainer/Paper/Label",
        "/RPSContainer/Scissors/Label", "/RPSActionText/ActionText", "/MoveBooster/Unlocked/Caption",
        "/MoveBooster/Unlocked/Free/FreeText", "/HintBooster/Unlocked/Caption",
        "/ShuffleBooster/Unlocked/Caption", "/HammerBooster/Unlocked/Caption", "/Hint", "/AdBreak/Title"}) {
    EXPECT_TRUE(Checked(named, tail)) << tail;
  }
}

// The finish-him meter and the tax game, as the debug menu opens them over the room.
TEST_F(TranslatedLabels, TheSlapMeterAndTheTaxGameFitInEveryLanguage) {
  engine::GameObject* canvas = world->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  match::FinishHimMgrV2::Build(*world, canvas->transform());
  match::WinV2Mgr::Build(*world, canvas->transform());
  world->Step(1.0f / 60);
  const std::set<std::string> named = ExpectEveryOneFits(*world, *fonts);
  for (const char* tail : {"/FinishHimButton/Label", "/FinishHimButtonNoAds/Label", "/SkipButton/Label",
                           "/Container/Level1", "/Container/Level5", "/Level1/New", "/Level5/New", "/PreTax",
                           "/PostTax", "/SelectTax/Label", "/CutTax/Label"}) {
    EXPECT_TRUE(Checked(named, tail)) << tail;
  }
}

// The board tutorial's hints come from the sheet, one key per step of every tutorial level,
// and each fits the tutorial's panel in every language.
TEST_F(TranslatedLabels, EveryStepOfTheBoardTutorialIsTranslatedAndFitsItsPanel) {
  engine::GameObject* play = world->Find("Canvas/MoneyRoom/UI/ActionButtons/StartButton");
  ASSERT_NE(play, nullptr);
  world->System<engine::UiSystem>().Click(*play);
  world->RunFor(10.0f);
  const auto tutorials = world->FindObjectsOfType<board::Tutorial>(true);
  ASSERT_FALSE(tutorials.empty());
  engine::Label* text = tutorials.front()->text.Get();
  ASSERT_NE(text, nullptr);
  const auto levels = board::TutorialLevelsFile::Load();
  ASSERT_TRUE(levels.ok()) << levels.error().message;
  for (const std::string& code : shell::Localization::LanguageCodes()) {
    shell::Localization::SetLanguage(code);
    for (const board::TutorialLevel& level : levels.value()) {
      for (std::size_t step = 0; step < level.Parts.size(); ++step) {
        const std::string key = "Tutorial.main." + std::to_string(level.Level) + "." + std::to_string(step);
        ASSERT_TRUE(shell::Localization::KeyExist(key)) << key;
        const std::string translated = shell::Localization::GetTranslation(key);
        if (code == "EN") {
          EXPECT_EQ(translated, level.Parts[step].Text) << key;
        }
        text->SetText(translated);
        EXPECT_TRUE(text->Fits()) << code << ": " << key << " \"" << translated
                                  << "\" leaves the tutorial's panel";
      }
    }
  }
}

// The first run's character choice, before anything is chosen: both captions follow a
// change of language, and back.
TEST(TranslatedLabelsOnTheChoice, BothCharactersAreRenamedAtOnceOnAChangeOfLanguage) {
  shell::Localization::Reset();
  {
    engine::World world;
    engine::World::Scope scope(world);
    const scene::GameScene game = scene::BuildGameScene(world);
    engine::GameObject* man = nullptr;
    for (int frame = 0; frame < 60 * 9 && !(man && man->activeInHierarchy()); ++frame) {
      world.Step(1.0f / 60);
      man = world.FindObjectByName("ManButton");
    }
    ASSERT_TRUE(man && man->activeInHierarchy());
    const auto caption = [&](const char* button) {
      engine::GameObject* label =
          world.Find(std::string("Canvas/CharacterSelection/Visual/Container1/") + button + "/Label");
      return label ? label->GetComponent<engine::Label>()->text() : std::string("(none)");
    };
    for (const auto& [code, manText, womanText] :
         {std::tuple{"RU", "МУЖЧИНА", "ЖЕНЩИНА"}, std::tuple{"DE", "MANN", "FRAU"},
          std::tuple{"EN", "MAN", "WOMAN"}}) {
      shell::Localization::SetLanguage(code);
      EXPECT_EQ(caption("ManButton"), manText) << code;
      EXPECT_EQ(caption("WomanButton"), womanText) << code;
      world.Step(1.0f / 60);
      EXPECT_EQ(caption("WomanButton"), womanText) << code << ", a frame later";
    }
  }
  shell::Localization::Reset();
}

TEST_F(TranslatedLabels, AChangeOfLanguageRetranslatesTheShownScreenAtOnce) {
  shell::Localization::SetLanguage("EN");
  world->Step(1.0f / 60);
  engine::GameObject* play = world->Find("Canvas/MoneyRoom/UI/ActionButtons/StartButton/Label");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->GetComponent<engine::Label>()->text(), "PLAY");
  shell::Localization::SetLanguage("RU");
  // No frame in between: the labels on screen changed with the language.
  EXPECT_EQ(play->GetComponent<engine::Label>()->text(), "ИГРАТЬ");
  // The navigation bar's titles are set by code: they follow too.
  bool sawHome = false;
  for (const auto* label : world->FindObjectsOfType<engine::Label>()) {
    sawHome = sawHome || label->text() == "Главная";
    EXPECT_NE(label->text(), "Home") << PathOf(label->gameObject());
    EXPECT_NE(label->text(), "SETTINGS") << PathOf(label->gameObject());
  }
  EXPECT_TRUE(sawHome);
}

}  // namespace
}  // namespace app
