/*
 * Covers localisation from sheet parsing to the text on labels. Most tests set a device language
 * and hand an in-memory sheet to LocalizationIO before asking Localization anything, because the
 * first use loads the texts and picks the language. One test reads real files from a temporary
 * folder, and the parser is also checked alone. Localization keeps static state, so the fixture
 * resets it before and after each test.
 */
#include "shell/localisation/FormattedTranslator.h"
#include "shell/localisation/LanguageMenu.h"
#include "shell/localisation/Localization.h"
#include "shell/localisation/LocalizationData.h"
#include "shell/localisation/LocalizationIO.h"
#include "shell/localisation/LocalizationTest.h"
#include "shell/localisation/Translator.h"

#include "platform/DeviceInfo.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace shell {
namespace {

// Builds a sheet with two keys. Texts are matched to codes by position only, in the order English,
// German, Portuguese, Italian: with the codes EN, HE, AR, the HE column would hold "Zug". Pass the
// codes in that order when the text matters.
LocalizationSheet Sheet(std::vector<std::string> codes) {
  LocalizationSheet sheet{"test", std::move(codes), {}};
  // Counts the codes in the sheet, because the parameter has already been moved from.
  const auto n = sheet.languageCodes.size();
  auto row = [&](std::string key, std::vector<std::string> texts) {
    // Gives each row one text per code: two codes keep only "Move" and "Zug", and a fifth code
    // would get an empty text.
    texts.resize(n);
    sheet.translationRows.push_back({std::move(key), std::move(texts)});
  };
  row("Generic.move", {"Move", "Zug", "Jogada", "Mossa"});
  row("online.bet", {"Bet {0}", "Einsatz {0}", "Aposta {0}", "Puntata {0}"});
  return sheet;
}

// Each test starts from an unloaded localisation, a fresh world (fresh
// preferences) and a device language of its choosing.
class LocalizationFixture : public ::testing::Test {
 protected:
  LocalizationFixture() { Localization::Reset(); }
  // Lifting the override matters as much as the reset: it is static, and a later test would
  // otherwise still see this test's device. The body runs while world still exists, since members
  // are destroyed afterwards.
  ~LocalizationFixture() override {
    Localization::Reset();
    platform::DeviceInfo::SetOverride(std::nullopt);
  }

  void Device(const std::string& language) {
    platform::DeviceInfo device;
    device.systemLanguage = language;
    platform::DeviceInfo::SetOverride(device);
  }
  // Supplies the data that would otherwise be read from a file. Call it before the first use of
  // Localization in a test, as loading happens then.
  void UseSheet(LocalizationSheet sheet, int selected = 0) {
    LocalizationData data;
    data.selectedSheetIndex = selected;
    data.sheetVersions.push_back(std::move(sheet));
    LocalizationIO::SetData(std::move(data));
  }

  engine::World world;
};

TEST_F(LocalizationFixture, LanguageChoice) {
  struct Case {
    const char* saved;
    const char* device;
    const char* expected;
    bool errorLine;
  };
  const Case cases[] = {
      {"DE", "Portuguese", "DE", false},  // the saved choice wins
      {"", "Portuguese", "PT", false},    // else the device language
      {"", "Dutch", "EN", false},         // an unlisted language is English, no error
      {"", "Thai", "EN", true},           // a listed language the sheet lacks: error, English
      {"XX", "Italian", "IT", false},     // a saved code the sheet lacks is ignored
      {"de", "Italian", "DE", false},     // saved codes match whatever their case
  };
  for (const auto& c : cases) {
    // The language stays chosen after its first use, so without a reset each later case would see
    // the result of the one before.
    Localization::Reset();
    // The saved code, the device and the sheet must all be in place before LanguageCode, which
    // makes the choice.
    EXPECT_TRUE(engine::PlayerPrefs::SetString("Language", c.saved).ok());
    Device(c.device);
    UseSheet(Sheet({"EN", "DE", "PT", "IT"}));
    engine::LogCapture log;
    EXPECT_EQ(Localization::LanguageCode(), c.expected) << c.saved << "/" << c.device;
    // Compares with the flag both ways, so a case without an error also proves that none was
    // logged.
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not defined in the localization registry"),
              c.errorLine)
        << c.saved << "/" << c.device;
  }
}

TEST_F(LocalizationFixture, TranslatesByKeyInTheCurrentOrAGivenLanguage) {
  Device("German");
  UseSheet(Sheet({"en", "de", "pt", "it"}));  // lower-case codes are found under upper case
  EXPECT_EQ(Localization::GetTranslation("Generic.move"), "Zug");
  EXPECT_EQ(Localization::GetTranslation("Generic.move", "PT"), "Jogada");
  EXPECT_EQ(Localization::GetTranslation("Generic.missing"), "");
  EXPECT_TRUE(Localization::KeyExist("Generic.move"));
  EXPECT_FALSE(Localization::KeyExist("generic.move")) << "keys are case-sensitive";
  EXPECT_EQ(Localization::GetTranslation("Generic.move", "KO"), "Move")
      << "an unknown language reads English";
}

TEST_F(LocalizationFixture, SetLanguageFallsBackToEnglishForUnknownCodes) {
  Device("English");
  UseSheet(Sheet({"EN", "DE", "PT", "IT"}));
  EXPECT_EQ(Localization::LanguageCode(), "EN");  // the first use translates once by itself
  int changes = 0;
  // Subscribed after the first LanguageCode call, so the initial load is not counted. The two
  // changes are the switch to "it" and the fall back to EN for "XX".
  const auto token = Localization::languageChanged.Subscribe([&] { ++changes; });
  Localization::SetLanguage("it");
  EXPECT_EQ(Localization::LanguageCode(), "IT");
  engine::LogCapture log;
  Localization::SetLanguage("XX");
  EXPECT_EQ(Localization::LanguageCode(), "EN");
  EXPECT_TRUE(log.Contains("XX is not defined in the localization registry"));
  EXPECT_EQ(changes, 2);
  // The event is static and the callback refers to a local counter, so it must not outlive this
  // test.
  Localization::languageChanged.Unsubscribe(token);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "") << "SetLanguage does not save";
}

TEST_F(LocalizationFixture, NoSelectedSheetUsesTheFirstValidOne) {
  Device("English");
  LocalizationData data;
  // An index of -1 means no sheet is selected. The first sheet has no language codes, so it is
  // passed over and the second one is used.
  data.selectedSheetIndex = -1;
  data.sheetVersions.push_back(LocalizationSheet{"empty", {}, {}});
  data.sheetVersions.push_back(Sheet({"EN", "DE"}));
  LocalizationIO::SetData(std::move(data));
  EXPECT_TRUE(Localization::IsValid());
  EXPECT_EQ(Localization::GetTranslation("Generic.move"), "Move");
}

TEST_F(LocalizationFixture, NoUsableSheetLogsOnceAndTranslatesToTheEmptyText) {
  LocalizationData data;
  data.sheetVersions.push_back(LocalizationSheet{"empty", {}, {}});
  LocalizationIO::SetData(std::move(data));
  engine::LogCapture log;
  EXPECT_FALSE(Localization::IsValid());
  EXPECT_EQ(Localization::GetTranslation("Generic.move"), "");
  EXPECT_EQ(Localization::GetTranslation("Generic.move", "EN"), "");
  EXPECT_FALSE(Localization::KeyExist("Generic.move"));
  // Four calls were made on the unusable data but only one error is expected, so a failed load
  // must be remembered and not reported on each call.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("No valid Localization dataset could be load."));
}

// A sheet beside the program that cannot be used is named with the reason, and the
// built-in English texts stand in, so no label is blank.
TEST_F(LocalizationFixture, ASheetThatCannotBeReadNamesItsFileAndTheBuiltInEnglishStandsIn) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("zelvanor-sheet-" + std::to_string(::getpid()));
  const std::filesystem::path sheet = assets / "LocData.json";
  struct Case {
    const char* what;
    // Puts the faulty sheet in place, or nothing; it runs when the folder has just been emptied.
    std::function<void()> make;
    std::string reason;
  };
  // The folder and the pipe check that the file type is looked at before reading: opening a pipe
  // with no writer would normally block, and the test would hang.
  const Case cases[] = {
      {"missing", [] {}, sheet.string() + ": no such file"},
      {"a folder", [&] { std::filesystem::create_directory(sheet); },
       sheet.string() + ": not a regular file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(sheet.c_str(), 0600), 0); },
       sheet.string() + ": not a regular file"},
      {"not JSON", [&] { std::ofstream(sheet) << "{\"sheetVersions\": ["; }, "LocData.json: not valid JSON"},
      {"no language",
       [&] {
         // This is valid JSON with the right fields, so parsing accepts it and the refusal comes
         // from the later search for a usable sheet. That is why the message has no field path.
         std::ofstream(sheet)
             << R"({"selectedSheetIndex": 0, "sheetVersions": [{"name": "x", "languageCodes": [],)"
                R"( "translationRows": []}]})";
       },
       "LocData has no sheet with a language"},
      {"a row without its translations",
       [&] {
         // The row lacks one required field, and the message must give the path to it with indexes
         // counted from 0.
         std::ofstream(sheet)
             << R"({"selectedSheetIndex": 0, "sheetVersions": [{"name": "x", "languageCodes": ["EN"],)"
                R"( "translationRows": [{"key": "Generic.move"}]}]})";
       },
       "LocData.json: sheetVersions[0].translationRows[0].translations: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have left a file, a folder or a pipe under the same name.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    c.make();
    // The root has to change before the reset and the first translation, or the load would look in
    // the old place.
    engine::Resources::SetRoot(assets);
    Localization::Reset();
    Device("de-DE");
    engine::LogCapture log;
    EXPECT_EQ(Localization::GetTranslation("Generic.move"), "Move");
    // None of the files written above contains this key, so its text can only come from the
    // built-in sheet.
    EXPECT_EQ(Localization::GetTranslation("Game.extramove"), "Extra move!");
    EXPECT_TRUE(Localization::IsValid());
    EXPECT_EQ(Localization::LanguageCode(), "EN");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the built-in English texts"));
    EXPECT_FALSE(log.Contains("No valid Localization dataset"));
    // The root outlives the test, so it is cleared before the folder is removed.
    engine::Resources::SetRoot({});
  }
  std::filesystem::remove_all(assets);
}

// One bad field refuses the whole sheet, and the error names the file and the field.
TEST(LocalizationData, AnUnknownMissingOrMistypedFieldRefusesTheSheetNamingIt) {
  // Hides the helper of the same name above and returns JSON text instead. The first argument
  // fills the row list; the second replaces the name and language fields, so a case can damage
  // either part on its own.
  const auto Sheet = [](const std::string& rows,
                        const std::string& sheet = R"("name": "Main", "languageCodes": ["EN", "DE"])") {
    return R"({"selectedSheetIndex": 0, "sheetVersions": [{)" + sheet + R"(, "translationRows": [)" + rows +
           "]}]}";
  };
  const std::string row = R"({"key": "Generic.move", "translations": ["Move", "Zug"]})";
  // Messages are compared whole, so the path is part of the contract: a fault in the second row
  // reads translationRows[1]. A file with no sheets, or a sheet with no rows, is still accepted
  // here, since usability is judged after parsing. The index 1e20 must be refused before it is
  // converted, because it does not fit an int.
  const struct {
    std::string text;
    const char* error;  // empty: accepted
  } cases[] = {
      {Sheet(row), ""},
      {Sheet(""), ""},
      {R"({"selectedSheetIndex": -1, "sheetVersions": []})", ""},
      {R"({"selectedSheetIndex": 1e20, "sheetVersions": []})",
       "LocData.json: selectedSheetIndex: expected a whole number from -1 to 2147483647"},
      {R"({"sheetVersions": []})", "LocData.json: selectedSheetIndex: missing"},
      {R"({"selectedSheetIndex": 0, "sheetVersions": [], "version": 2})",
       "LocData.json: version: unknown field"},
      {R"({"selectedSheetIndex": 0, "sheetVersions": {}})",
       "LocData.json: sheetVersions: expected a list of sheets"},
      {R"({"selectedSheetIndex": 0, "sheetVersions": [3]})",
       "LocData.json: sheetVersions[0]: expected an object"},
      {Sheet(row, R"("name": 7, "languageCodes": ["EN"])"),
       "LocData.json: sheetVersions[0].name: expected a text"},
      {Sheet(row, R"("name": "Main", "languageCodes": ["EN", 4])"),
       "LocData.json: sheetVersions[0].languageCodes[1]: expected a text"},
      {Sheet(row, R"("name": "Main")"), "LocData.json: sheetVersions[0].languageCodes: missing"},
      {Sheet(row + R"(, {"key": 5, "translations": []})"),
       "LocData.json: sheetVersions[0].translationRows[1].key: expected a text"},
      {Sheet(R"({"key": "", "translations": []})"),
       "LocData.json: sheetVersions[0].translationRows[0].key: expected a key"},
      {Sheet(R"({"key": "online.bet", "translations": "Bet"})"),
       "LocData.json: sheetVersions[0].translationRows[0].translations: expected a list of texts"},
      {Sheet(R"({"key": "online.bet", "translations": ["Bet"], "note": "x"})"),
       "LocData.json: sheetVersions[0].translationRows[0].note: unknown field"},
  };
  for (const auto& c : cases) {
    const auto data = LocalizationData::Parse(c.text);
    // Success maps to an empty message, so one comparison covers accepted and refused texts alike.
    EXPECT_EQ(data ? "" : data.error().message, c.error) << c.text;
  }
  const auto data = LocalizationData::Parse(Sheet(row));
  ASSERT_TRUE(data);
  ASSERT_EQ(data.value().sheetVersions.size(), 1u);
  const LocalizationSheet& sheet = data.value().sheetVersions[0];
  // Codes and translations are parallel lists, so both must keep the order of the file: "Zug" is
  // German only because it stands second, like "DE".
  EXPECT_EQ(sheet.languageCodes, (std::vector<std::string>{"EN", "DE"}));
  ASSERT_EQ(sheet.translationRows.size(), 1u);
  EXPECT_EQ(sheet.translationRows[0].translations, (std::vector<std::string>{"Move", "Zug"}));
}

TEST_F(LocalizationFixture, RightToLeftOnlyForHebrew) {
  UseSheet(Sheet({"EN", "HE", "AR"}));
  // Arabic is in the sheet to show that it gets false; only HE gives true. Assigning
  // forcedLanguage takes effect at the next question, without a SetLanguage call.
  Localization::forcedLanguage = "AR";
  EXPECT_FALSE(Localization::IsRightToLeftLanguage());
  Localization::forcedLanguage = "HE";
  EXPECT_TRUE(Localization::IsRightToLeftLanguage());
}

TEST(LocalizationLength, RoughLengthAndLongestString) {
  // The expected sums fit weights of 4 for M, W, w and m, 1 for i and l, and 2 for the other
  // characters: "Mil" is 4 + 1 + 1 = 6 and "Wwmi" is 4 + 4 + 4 + 1 = 13.
  EXPECT_EQ(Localization::GetRoughLength("Mil"), 6);
  EXPECT_EQ(Localization::GetRoughLength("ab"), 4);
  EXPECT_EQ(Localization::GetRoughLength(""), 0);
  EXPECT_EQ(Localization::GetRoughLength("Wwmi"), 13);
  EXPECT_EQ(Localization::GetRoughLength("日本"), 4) << "characters, not bytes";
}

TEST_F(LocalizationFixture, LongestStringTakesTheFirstOfEqualLengths) {
  // By rough length "WW" is 2 * 4 = 8 and eight times "i" is 8 * 1 = 8, a tie that the earlier
  // column wins although the other text has more characters. The row "e" has only two texts for
  // four codes, so a short row must be accepted.
  LocalizationSheet sheet{
      "t", {"EN", "DE", "FR", "PT"}, {{"k", {"ab", "WW", "cd", "iiiiiiii"}}, {"e", {"ab", "cd"}}}};
  UseSheet(std::move(sheet));
  EXPECT_EQ(Localization::GetLongestString("k"), "WW");
  EXPECT_EQ(Localization::GetLongestString("e"), "ab") << "equal lengths keep the first found";
  EXPECT_EQ(Localization::GetLongestString("none"), "");
}

TEST_F(LocalizationFixture, ReTranslatesLabelsAndAFormatErrorStopsOnlyItsLabel) {
  Device("English");
  UseSheet(Sheet({"EN", "DE", "PT", "IT"}));
  auto& a = world.CreateObject("a").AddComponent<Translator>();
  a.key = "Generic.move";
  auto& broken = world.CreateObject("broken").AddComponent<FormattedTranslator>();
  broken.keys = {"Generic.move"};
  // There is one key, so only {0} has a value; {1} makes the formatting fail.
  broken.SetFormattedString("{1} and {0}");
  // Created after the broken label, so it also shows that the failure does not keep later labels
  // from being translated.
  auto& fine = world.CreateObject("fine").AddComponent<FormattedTranslator>();
  fine.keys = {"Generic.move"};
  fine.SetFormattedString("+\n{0}");
  engine::LogCapture log;
  // The first step fills the labels. After that SetLanguage updates them directly, which is why no
  // second step follows the change to DE.
  world.Step(0.016f);
  EXPECT_EQ(a.Text(), "Move");
  EXPECT_EQ(fine.Text(), "+\nMove");
  int changes = 0;
  const auto token = Localization::languageChanged.Subscribe([&] { ++changes; });
  Localization::SetLanguage("DE");
  Localization::languageChanged.Unsubscribe(token);
  EXPECT_EQ(a.Text(), "Zug");
  EXPECT_EQ(fine.Text(), "+\nZug");
  EXPECT_EQ(broken.Text(), "");
  EXPECT_EQ(changes, 1);
  // One error comes from the first step and one from the language change, hence at least two.
  EXPECT_GE(log.Count(engine::LogLevel::Error), 2u) << "the broken label is reported each time";
}

TEST_F(LocalizationFixture, DemoSwitchForcesALanguageWithoutSavingIt) {
  Device("English");
  UseSheet(Sheet({"EN", "DE", "PT", "IT"}));
  auto& label = world.CreateObject("label").AddComponent<Translator>();
  label.key = "Generic.move";
  // Despite its name, LocalizationTest is a scene component with a language switch, not a test
  // case.
  auto& demo = world.CreateObject("demo").AddComponent<LocalizationTest>();
  world.Step(0.016f);
  demo.SwitchLanguage("IT");
  EXPECT_EQ(Localization::LanguageCode(), "IT");
  EXPECT_EQ(label.Text(), "Mossa");
  // The switch lasts only for the session: the preference stays empty, so the next start would
  // choose by device language again.
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "");
}

TEST_F(LocalizationFixture, LanguageMenuSelectsAndSavesTheCode) {
  Device("English");
  UseSheet(Sheet({"EN", "DE", "PT", "IT"}));
  // These are positions in the menu's own list, not columns of the sheet, where DE stands second.
  // HE is not in the menu and gives -1.
  EXPECT_EQ(LanguageMenu::IndexOf("DE"), 7);
  EXPECT_EQ(LanguageMenu::IndexOf("HE"), -1);
  // Position 10 is PT. Unlike SetLanguage, a choice from the menu also writes the code to the
  // preferences.
  LanguageMenu::SelectLanguage(10);
  EXPECT_EQ(Localization::LanguageCode(), "PT");
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "PT");
  // 12 lies outside the menu, so it must neither switch the language nor overwrite the saved PT.
  LanguageMenu::SelectLanguage(12);
  EXPECT_EQ(Localization::LanguageCode(), "PT") << "an index outside the menu changes nothing";
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "PT");
}

}  // namespace
}  // namespace shell
