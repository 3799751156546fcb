/*
 * Drives the settings panel, the internet panel, the language menu and the translated labels much
 * as a player would. A test adds components under a canvas, clicks objects by their path and steps
 * the world, because panels, lists and slides need simulated time before they can be checked. It
 * then looks at labels, active flags, saved preferences and the current language. Language,
 * network state and the sound agent are static, so the fixture or the test itself clears them
 * afterwards.
 */
#include "shell/NavBarEvents.h"
#include "shell/localisation/LanguageMenu.h"
#include "shell/localisation/Localization.h"
#include "shell/localisation/LocalizationDebugger.h"
#include "shell/localisation/LocalizationIO.h"
#include "shell/localisation/Translator.h"
#include "shell/sdk/QuenlooTavelle.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/sound/SettingsMenu.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/web/InternetChecker.h"

#include "platform/DeviceInfo.h"
#include "platform/Haptics.h"
#include "platform/PublisherSdk.h"
#include "platform/Reachability.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace shell {
namespace {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() : canvas(world.CreateUIObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    platform::DeviceInfo device;
    device.systemLanguage = "English";
    // The device language is fixed before Localization is reset, so a language worked out after
    // the reset sees English and not the language of the machine running the test.
    platform::DeviceInfo::SetOverride(device);
    Localization::Reset();
  }
  // Also clears the network override, which the constructor never sets but a test may.
  ~ScreenFixture() override {
    Localization::Reset();
    platform::DeviceInfo::SetOverride(std::nullopt);
    platform::Reachability::SetOverride(std::nullopt);
  }
  bool Click(const std::string& path) { return engine::UiSystem::Of(world).Click(path); }

  // Declared before `canvas`, since members are initialised in this order and the canvas object is
  // created in this world.
  engine::World world;
  engine::GameObject& canvas;
};

TEST_F(ScreenFixture, SettingsPanelTogglesAndCloses) {
  auto& settings = canvas.AddComponent<GameSettingsMgr>();
  auto& sounds = canvas.AddComponent<SoundsMgr>();
  // A static pointer to a component of this world. It is reset at the end of the test, before the
  // world and the component are destroyed.
  SoundsMgr::Agent = &sounds;
  settings.settingsMenu =
      &SettingsMenu::BuildTemplate(world, nullptr);  // a template lives outside the screens
  settings.Init();
  platform::Haptics::ClearRecord();
  settings.ShowSettingsMenu();
  world.RunFor(0.5f);
  ASSERT_NE(world.Find("Canvas/SettingsMenu/Root"), nullptr);
  EXPECT_TRUE(world.Find("Canvas/SettingsMenu/Root/SoundButton/SoundOn")->activeSelf());
  // The restore button may be absent or merely inactive; only a visible one fails.
  EXPECT_FALSE(world.Find("Canvas/SettingsMenu/Root/RestoreButton") != nullptr &&
               world.Find("Canvas/SettingsMenu/Root/RestoreButton")->activeSelf());
  EXPECT_TRUE(Click("Canvas/SettingsMenu/Root/SoundButton"));
  EXPECT_FALSE(GameSettingsMgr::IsSoundEnabled());
  EXPECT_TRUE(world.Find("Canvas/SettingsMenu/Root/SoundButton/SoundOff")->activeSelf());
  EXPECT_TRUE(Click("Canvas/SettingsMenu/Root/HapticButton"));
  EXPECT_TRUE(GameSettingsMgr::IsHapticEnabled());
  EXPECT_TRUE(Click("Canvas/SettingsMenu/Root/CloseButton"));
  // The closed panel is looked for only after a step, not straight after the click.
  world.Step(0.016f);
  EXPECT_EQ(world.Find("Canvas/SettingsMenu"), nullptr);
  settings.ShowSettingsMenu();
  world.Step(0.016f);
  EXPECT_NE(world.Find("Canvas/SettingsMenu"), nullptr) << "a new copy each time";
  SoundsMgr::Agent.Reset();
}

TEST_F(ScreenFixture, SettingsPanelOpensThePrivacyScreenAndSwitchesLanguage) {
  auto& settings = canvas.AddComponent<GameSettingsMgr>();
  settings.settingsMenu = &SettingsMenu::BuildTemplate(world, nullptr);
  settings.ShowSettingsMenu();
  world.RunFor(0.5f);
  // Neither Find nor GetComponent is checked here, so a wrong path crashes the test instead of
  // failing an expectation.
  auto text = [&](const char* path) { return world.Find(path)->GetComponent<engine::Label>()->text(); };
  EXPECT_EQ(text("Canvas/SettingsMenu/Root/Title"), "Settings");

  auto& consent = QuenlooTavelle::Sdk().Consent();
  ASSERT_FALSE(consent.IsOpen());
  EXPECT_TRUE(Click("Canvas/SettingsMenu/Root/PrivacyButton"));
  EXPECT_TRUE(consent.IsOpen()) << "the privacy button opens the privacy screen";
  // Closed by hand, because the consent screen belongs to the SDK and not to this world.
  consent.Close();

  // The first click opens the list; its items are clicked only after a step has passed.
  EXPECT_TRUE(Click("Canvas/SettingsMenu/Root/LanguageMenu"));
  world.Step(0.016f);
  EXPECT_TRUE(Click("Canvas/SettingsMenu/Root/LanguageMenu/Dropdown List/Item 7"));
  // Picking item 7 has to change the current language, save it and relabel the panel that is
  // already open, without showing it again.
  EXPECT_EQ(Localization::LanguageCode(), "DE");
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "DE");
  EXPECT_EQ(text("Canvas/SettingsMenu/Root/Title"), "Einstellungen");
  EXPECT_EQ(text("Canvas/SettingsMenu/Root/LanguageMenu/Label"), "Sprache");
  // ScreenFixture does not remove the SDK, so the one used for consent is removed here.
  platform::PublisherSdk::Install(nullptr);
}

TEST_F(ScreenFixture, InternetCheckerWaitsForTheNetworkThenLetsThePlayerGo) {
  // Holds the names of the blocks in force: a block adds its name and an unblock erases it. Empty
  // therefore means that input is free again.
  std::set<std::string> blocks;
  const auto block =
      NavBarEvents::BlockInput.Subscribe([&](const std::string& name) { blocks.insert(name); });
  const auto unblock =
      NavBarEvents::UnblockInput.Subscribe([&](const std::string& name) { blocks.erase(name); });
  auto& checker = InternetChecker::Build(world, &canvas.transform());
  // Set before Show, so that the panel starts its wait offline.
  platform::Reachability::SetOverride(false);
  int started = 0;
  checker.Show([&] { ++started; });
  world.RunFor(2.0f);
  EXPECT_EQ(blocks, std::set<std::string>{"InternetChecker"});
  EXPECT_EQ(world.Find("Canvas/InternetChecker/Panel/Title")->GetComponent<engine::Label>()->text(),
            "No internet");
  EXPECT_FALSE(checker.closeBtn->gameObject().activeSelf()) << "no way out while offline";
  platform::Reachability::SetOverride(true);
  world.RunFor(0.5f);
  ASSERT_TRUE(checker.closeBtn->gameObject().activeSelf());
  // Once offered, the way out stays: the close button must survive a second loss of the network.
  platform::Reachability::SetOverride(false);
  world.RunFor(0.5f);
  EXPECT_TRUE(checker.closeBtn->gameObject().activeSelf()) << "losing the network again changes nothing";
  // The click frees the input at once, but the callback waits for the slide. `started` is 0 right
  // after the click and 1 after 0.6 seconds.
  EXPECT_TRUE(Click("Canvas/InternetChecker/Panel/CloseButton"));
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(started, 0) << "the match starts once the panel has slid out";
  world.RunFor(0.6f);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(checker.gameObject().activeSelf());
  // The handlers refer to the local set, so they must not outlive it.
  NavBarEvents::BlockInput.Unsubscribe(block);
  NavBarEvents::UnblockInput.Unsubscribe(unblock);
}

TEST_F(ScreenFixture, LanguageMenuShowsTheCurrentLanguageAndSwitches) {
  // Saved before the menu and the translator exist, so that both have to pick Korean up from the
  // preferences when they start.
  EXPECT_TRUE(engine::PlayerPrefs::SetString("Language", "KO").ok());
  auto& menuObject = world.CreateUIObject("Languages", &canvas.transform());
  auto& dropdown = menuObject.AddComponent<engine::Dropdown>();
  menuObject.AddComponent<LanguageMenu>();
  auto& label = world.CreateUIObject("Label", &canvas.transform()).AddComponent<engine::Label>();
  auto& translator = label.gameObject().AddComponent<Translator>();
  translator.key = "Generic.move";
  world.Step(0.016f);
  // The dropdown value is the position in the menu's language list, counted from 0: Korean is 5
  // and French is 1.
  EXPECT_EQ(dropdown.value(), 5);
  EXPECT_EQ(label.text(), "수");
  // One change of value must travel through the menu to the current language, the label and the
  // saved preference.
  dropdown.SetValue(1);
  EXPECT_EQ(Localization::LanguageCode(), "FR");
  EXPECT_EQ(label.text(), "Coup");
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "FR");
}

TEST_F(ScreenFixture, DebuggerCyclesLanguagesAndShowsLongestTexts) {
  // A sheet of its own, so the longest text is known: by rough length Move is
  // 10, Coup 8 and Spielzug 14.
  LocalizationData data;
  data.selectedSheetIndex = 0;
  data.sheetVersions.push_back(
      LocalizationSheet{"debug", {"EN", "FR", "DE"}, {{"Generic.move", {"Move", "Coup", "Spielzug"}}}});
  // Replaces the shipped sheet before the translator's first step, so the key is looked up in
  // these three languages only.
  LocalizationIO::SetData(std::move(data));
  auto& label = world.CreateUIObject("Label", &canvas.transform()).AddComponent<engine::Label>();
  auto& translator = label.gameObject().AddComponent<Translator>();
  translator.key = "Generic.move";
  auto& debugger = world.CreateObject("Debugger").AddComponent<LocalizationDebugger>();
  world.Step(0.016f);
  EXPECT_EQ(label.text(), "Move");
  auto& input = engine::Input::Current();
  // Holds the key for exactly one step, so each call counts as one press.
  const auto press = [&](engine::KeyCode key) {
    input.PressKey(key);
    world.Step(0.016f);
    input.ReleaseKey(key);
  };
  press(engine::KeyCode::L);
  EXPECT_EQ(Localization::LanguageCode(), "EN") << "the first press forces the first code";
  press(engine::KeyCode::L);
  EXPECT_EQ(Localization::LanguageCode(), "FR");
  EXPECT_EQ(label.text(), "Coup");
  // The current language is French, yet the German text wins, because 14 is more than 10 and 8.
  press(engine::KeyCode::O);
  EXPECT_TRUE(debugger.longestStringModeEnabled);
  EXPECT_EQ(label.text(), "Spielzug") << "the longest over all languages, not the current one";
  // Leaves the longest-text mode and also moves on from FR to DE. The label reads "Spielzug"
  // before and after, so only the flag and the code show the change.
  press(engine::KeyCode::L);
  EXPECT_FALSE(debugger.longestStringModeEnabled);
  EXPECT_EQ(Localization::LanguageCode(), "DE");
  EXPECT_EQ(label.text(), "Spielzug");
  press(engine::KeyCode::L);
  EXPECT_EQ(Localization::LanguageCode(), "EN") << "round to the first again";
  EXPECT_EQ(label.text(), "Move");
  // The test's sheet is held statically and has to go before another test asks for a translation.
  LocalizationIO::Unload();
}

TEST_F(ScreenFixture, RightToLeftLabelsAlignRight) {
  auto& label = world.CreateUIObject("Label", &canvas.transform()).AddComponent<engine::Label>();
  auto& translator = label.gameObject().AddComponent<Translator>();
  Localization::forcedLanguage = "HE";
  // Called directly, without a step, so only the alignment is tested and no text is looked up
  // first.
  translator.UpdateRightToLeft();
  EXPECT_TRUE(label.rightToLeft);
  EXPECT_EQ(label.alignment, engine::TextAlignment::MiddleRight);
  Localization::forcedLanguage = "AR";
  // The same label goes from HE to AR, so the flag set a moment ago has to be cleared again, not
  // just left unset.
  translator.UpdateRightToLeft();
  EXPECT_FALSE(label.rightToLeft);
}

}  // namespace
}  // namespace shell
