// Every translated label of the game's scene, in each of the sheet's languages, measured
// with the fonts the window draws with: none may leave its rectangle, none may be empty,
// and a change of language reaches every one of them at once.

#include <gtest/gtest.h>

#include <cctype>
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
  TranslatedLabels() = default;
  // A fixture whose game starts in `language`, as a player's saved choice would have it.
  explicit TranslatedLabels(std::string language) : startLanguage_(std::move(language)) {}

  void SetUp() override {
    auto opened = FontSet::Open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    fonts = std::move(opened).value();
    engine::Label::SetMeasurer(LabelMeasurer(*fonts));
    shell::Localization::Reset();
    if (!startLanguage_.empty()) shell::Localization::SetLanguage(startLanguage_);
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

  // PLAY, and the match's screens built.
  void StartAMatch() {
    engine::GameObject* play = world->Find("Canvas/MoneyRoom/UI/ActionButtons/StartButton");
    ASSERT_NE(play, nullptr);
    world->System<engine::UiSystem>().Click(*play);
    world->RunFor(10.0f);
  }

  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::World::Scope> scope;
  scene::GameScene game;

 private:
  std::string startLanguage_;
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
        "/ActionButtons/PvPButton/Label", "/AdvanceDayButton/Label", "/LastSecondsButton/Label",
        // The lives panel's title.
        "/LivesPanelTemplate/Hearts/Title"}) {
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
        "/ShuffleBooster/Unlocked/Caption", "/HammerBooster/Unlocked/Caption", "/Hint", "/AdBreak/Title",
        "/RVGetRicherBtn/ActionButton/Title", "/RVGetRicherBtn/ActionButton/Free",
        "/RVGetRicherBtn/ActionButton/Ads"}) {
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

// The fixed pieces of a sheet text, split where a pattern takes its arguments ("{0}% complete"
// is shown as "42.0% complete"), trimmed of blanks.
std::vector<std::string> FixedPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t open = text.find('{', from);
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
    std::string piece = text.substr(from, close == std::string::npos ? std::string::npos : open - from);
    piece.erase(0, piece.find_first_not_of(' '));
    piece.erase(piece.find_last_not_of(' ') + 1);
    pieces.push_back(std::move(piece));
    if (close == std::string::npos) break;
    from = close + 1;
  }
  return pieces;
}

// The fixed pieces of the sheet's texts of `from` that `to` has nowhere, the short ones left out
// (a word of three letters may well be part of another language's text).
std::vector<std::string> TextsOnlyIn(const std::string& from, const std::string& to) {
  std::set<std::string> theirs;
  for (const std::string& key : shell::Localization::TranslationKeys()) {
    for (std::string& piece : FixedPieces(shell::Localization::GetTranslation(key, to)))
      theirs.insert(std::move(piece));
  }
  std::set<std::string> texts;
  for (const std::string& key : shell::Localization::TranslationKeys()) {
    for (std::string& piece : FixedPieces(shell::Localization::GetTranslation(key, from))) {
      if (piece.size() >= 4 && theirs.count(piece) == 0) texts.insert(std::move(piece));
    }
  }
  return {texts.begin(), texts.end()};
}

// Whether `part` stands in `text` as whole words ("Profil" is not in "Profile").
bool HoldsWords(const std::string& text, const std::string& part) {
  const auto letter = [](unsigned char c) { return std::isalpha(c) != 0 || c >= 0x80; };
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    const std::size_t end = at + part.size();
    if ((at == 0 || !letter(static_cast<unsigned char>(text[at - 1]))) &&
        (end == text.size() || !letter(static_cast<unsigned char>(text[end]))))
      return true;
  }
  return false;
}

// Names of people the scene draws from its own lists; one may happen to spell a word of the sheet.
bool ShowsNames(const std::string& path) { return path.find("/Leaderboard/") != std::string::npos; }

// Labels filled by code (a word and a number, a name of a rank) are written again when the
// language changes, as the sheet's labels are: after each switch no label, shown or waiting
// to be shown, still holds a text of the language before.
TEST_F(TranslatedLabels, AChangeOfLanguageLeavesNoLabelInTheLanguageBefore) {
  for (const auto& [from, to] : {std::pair{"EN", "RU"}, std::pair{"RU", "DE"}, std::pair{"DE", "EN"}}) {
    shell::Localization::SetLanguage(from);
    const std::vector<std::string> before = TextsOnlyIn(from, to);
    shell::Localization::SetLanguage(to);
    // Hidden screens translate when they are shown; here they all are, at once.
    for (shell::LabelTranslator* translator : world->FindObjectsOfType<shell::LabelTranslator>(true))
      translator->Translate({});
    for (const engine::Label* label : world->FindObjectsOfType<engine::Label>(true)) {
      const std::string path = PathOf(label->gameObject());
      if (ShowsNames(path)) continue;
      for (const std::string& old : before) {
        EXPECT_FALSE(HoldsWords(label->text(), old))
            << from << " to " << to << ": " << path << " still says \"" << label->text() << "\"";
      }
    }
  }
}

// Whether a Russian screen may show `word` of Latin letters: roman numerals, and the few
// words written the same in every language.
bool LatinWordAllowed(const std::string& word) {
  static const std::set<std::string> same = {"VS"};
  return word.find_first_not_of("IVX") == std::string::npos || same.count(word) > 0;
}

// Where English stays by design: the developers' debug menu and the advert network's test
// screens, the game's name on the loading screen, the names of the languages (each in its own),
// the names of people (bots, the leaderboard and the race) and the month of the daily rewards.
bool EnglishByDesign(const std::string& path) {
  for (const char* part :
       {"/DebugMenu/", "/DebugMenu", "Advert", "/LoadingScreen/Title", "/LanguageMenu/", "/Leaderboard/",
        "/AiName", "/ParticipantRow/Name", "/DailyRewardMainWindow/Panel/Title"}) {
    if (path.find(part) != std::string::npos) return true;
  }
  return false;
}

// The words of two or more Latin letters in `text`, markup tags and the sheet's own Russian
// texts (which keep "PVP" and the like) left out.
std::vector<std::string> LatinWords(std::string text, const std::vector<std::string>& russian) {
  for (const std::string& allowed : russian) {
    for (std::size_t at = text.find(allowed); !allowed.empty() && at != std::string::npos;
         at = text.find(allowed))
      text.erase(at, allowed.size());
  }
  std::vector<std::string> words;
  std::string word;
  bool inTag = false;
  for (const char c : text + " ") {
    if (c == '<') inTag = true;
    if (c == '>') inTag = false;
    const bool latin = !inTag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    if (latin) {
      word += c;
      continue;
    }
    if (word.size() >= 2 && !LatinWordAllowed(word)) words.push_back(word);
    word.clear();
  }
  return words;
}

class TranslatedLabelsFromAStartInRussian : public TranslatedLabels {
 protected:
  TranslatedLabelsFromAStartInRussian() : TranslatedLabels("RU") {}

  // Every label of the world with a word of English in it.
  void ExpectNoEnglish() {
    std::vector<std::string> russian;
    for (const std::string& key : shell::Localization::TranslationKeys())
      russian.push_back(shell::Localization::GetTranslation(key, "RU"));
    for (shell::LabelTranslator* translator : world->FindObjectsOfType<shell::LabelTranslator>(true))
      translator->Translate({});
    for (const engine::Label* label : world->FindObjectsOfType<engine::Label>(true)) {
      const std::string path = PathOf(label->gameObject());
      if (EnglishByDesign(path)) continue;
      const std::vector<std::string> words = LatinWords(label->text(), russian);
      EXPECT_TRUE(words.empty()) << path << " says \"" << label->text() << "\" in Russian (\""
                                 << words.front() << "\" is not from the sheet)";
    }
  }
};

// Every text a player reads goes through the sheet: in Russian no label of the room, its
// screens and panels waiting to be shown, or the match's, is left in English.
TEST_F(TranslatedLabelsFromAStartInRussian, NoLabelOfTheRoomOrTheMatchStaysInEnglish) {
  ASSERT_EQ(shell::Localization::LanguageCode(), "RU");
  ExpectNoEnglish();
  StartAMatch();
  ExpectNoEnglish();
}

}  // namespace
}  // namespace app
