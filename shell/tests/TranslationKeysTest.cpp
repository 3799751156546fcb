/*
 * Checks the shipped translation sheet against the game that uses it. The sheet is loaded through
 * the engine's resources, and one test scans the source folders for keys and looks each of them up
 * in every language. Others compare the sheet with the language menu, compare placeholders between
 * languages and pin the wording of texts whose number has a fixed meaning. A sheet that fails to
 * load comes back empty, so tests assert that a sheet is selected before they use it.
 */
#include "shell/localisation/LanguageMenu.h"
#include "shell/localisation/Localization.h"
#include "shell/localisation/LocalizationData.h"
#include "shell/localisation/LocalizationSet.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace shell {
namespace {

// The shipped sheet, read as the game reads its built-in resources (the
// assets folder the test run names, whatever the working folder).
LocalizationData ShippedSheet() {
  // A failure is recorded with EXPECT and an empty value returned, since ASSERT cannot be used in
  // a function that returns something.
  const auto text = engine::Resources::LoadText("LocData");
  EXPECT_TRUE(text.ok()) << (text ? "" : text.error().message);
  if (!text) return {};
  auto data = LocalizationData::Parse(text.value());
  EXPECT_TRUE(data.ok()) << (data ? "" : data.error().message);
  return data.value_or(LocalizationData{});
}

// The sources beside the assets folder.
std::filesystem::path SourceRoot() { return engine::Resources::Root().parent_path(); }

// The sections of the sheet's keys: "Navbar" of "Navbar.soon".
std::set<std::string> KeySections(const LocalizationSheet& sheet) {
  std::set<std::string> sections;
  // A key without a dot counts as a section of its own: find gives npos, and substr then takes the
  // whole key.
  for (const auto& row : sheet.translationRows) sections.insert(row.key.substr(0, row.key.find('.')));
  return sections;
}

// Every GetTranslation("literal") and Translate("literal") in the game's
// sources, and every other literal that names a key of one of the sheet's
// sections (a translator's key, a table of tab titles, a key constant).
std::set<std::string> KeysUsedInCode(const std::set<std::string>& sections) {
  const std::regex call(R"re((?:GetTranslation|Translate)\(\s*"([^"]+)")re");
  // Matches any quoted word, dot and rest, so file names match too; the section check below sorts
  // those out.
  const std::regex literal(R"re("([A-Za-z]+)\.([A-Za-z0-9_.]+)")re");
  std::set<std::string> keys;
  for (const char* folder :
       {"shell", "scene", "board", "match", "economy", "progression", "online", "advertising", "app"}) {
    const std::filesystem::path path = SourceRoot() / folder;
    // A folder that does not exist is passed over, as the directory iterator would throw on it.
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      // Tested on the path relative to the source root, so a parent folder with "tests" in its
      // name does not exclude everything.
      if (entry.path().lexically_relative(SourceRoot()).string().find("tests") != std::string::npos) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // Kept in a named string because the regex iterators point into it for the whole loop.
      const std::string source = text.str();
      for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
        keys.insert((*it)[1]);
      for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
        // "Navbar.soon" is kept since the sheet has a Navbar section; a literal such as
        // "store.json" would count only if there were a section called "store".
        if (sections.contains((*it)[1])) keys.insert((*it)[1].str() + "." + (*it)[2].str());
      }
    }
  }
  return keys;
}

TEST(TranslationSheet, OffersEveryMenuLanguageWithOneTranslationEach) {
  const LocalizationData data = ShippedSheet();
  const LocalizationSheet* sheet = data.SelectedSheet();
  ASSERT_NE(sheet, nullptr);
  const std::vector<std::string> menu(LanguageMenu::Codes.begin(), LanguageMenu::Codes.end());
  // Compares order as well as content, so swapping two languages in either list fails.
  EXPECT_EQ(sheet->languageCodes, menu);
  std::set<std::string> seen;
  for (const auto& row : sheet->translationRows) {
    EXPECT_TRUE(seen.insert(row.key).second) << "repeated key " << row.key;
    // Checked first, because the loop below uses the same index for both lists.
    ASSERT_EQ(row.translations.size(), sheet->languageCodes.size()) << row.key;
    for (std::size_t i = 0; i < row.translations.size(); ++i) {
      EXPECT_FALSE(row.translations[i].empty()) << row.key << " in " << sheet->languageCodes[i];
    }
  }
}

TEST(TranslationSheet, FormatPlaceholdersAgreeAcrossLanguages) {
  const std::regex placeholder(R"(\{(\d+)\})");
  const LocalizationData data = ShippedSheet();
  ASSERT_NE(data.SelectedSheet(), nullptr);
  for (const auto& row : data.SelectedSheet()->translationRows) {
    // Collects placeholder numbers as a set, so languages may reorder or repeat them: "{1} of {0}"
    // agrees with "{0}: {1}", but a text with only {0} does not.
    auto holes = [&](const std::string& text) {
      std::set<std::string> found;
      for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert((*it)[1]);
      return found;
    };
    ASSERT_FALSE(row.translations.empty()) << row.key;
    // The first column is the reference for all the others.
    const auto english = holes(row.translations.front());
    for (const auto& text : row.translations) EXPECT_EQ(holes(text), english) << row.key << ": " << text;
  }
}

TEST(TranslationSheet, EveryKeyUsedInCodeExistsInEveryLanguage) {
  const LocalizationData data = ShippedSheet();
  ASSERT_NE(data.SelectedSheet(), nullptr);
  const LocalizationSet set(*data.SelectedSheet());
  const auto keys = KeysUsedInCode(KeySections(*data.SelectedSheet()));
  // Guards against an empty scan: with no keys found, the loop below would pass without checking
  // anything.
  for (const char* known : {"Navbar.soon", "Navbar.cards", "Internet.title", "Settings.privacy"}) {
    EXPECT_TRUE(keys.contains(known)) << known << " is used in code and must be seen by this scan";
  }
  for (const auto& key : keys) {
    for (const auto& [code, registry] : set.Languages()) {
      // The key must be present and its text not empty; the order of the test keeps the end
      // iterator from being dereferenced.
      const auto it = registry.translations.find(key);
      EXPECT_TRUE(it != registry.translations.end() && !it->second.empty()) << key << " missing in " << code;
    }
  }
}

TEST(TranslationSheet, TextsThatFollowASignStartWithTheNumber) {
  // The piece screens show "+" followed by this text, so "+10% bonus" must not read "+Bonus 10%".
  const LocalizationData data = ShippedSheet();
  ASSERT_NE(data.SelectedSheet(), nullptr);
  const LocalizationSet set(*data.SelectedSheet());
  for (const auto& [code, registry] : set.Languages()) {
    const auto it = registry.translations.find("Chess.boostpermove");
    ASSERT_NE(it, registry.translations.end()) << code;
    // rfind with position 0 can match only at the very start, so this is a "starts with" test:
    // "{0}% bonus" passes and "Bonus {0}%" fails.
    EXPECT_EQ(it->second.rfind("{0}", 0), 0u) << code << ": " << it->second;
  }
}

TEST(TranslationSheet, TheBlockOfferReadsItsNumberAsTheMoneyAtRisk) {
  // The offer passes the amount the player would lose, never the divisor or the percentage.
  const std::regex money(R"(\{0\}\s?\$)");
  const LocalizationData data = ShippedSheet();
  ASSERT_NE(data.SelectedSheet(), nullptr);
  const LocalizationSet set(*data.SelectedSheet());
  // Makes sure that the loop below really covers all twelve languages.
  ASSERT_EQ(set.Languages().size(), 12u);
  for (const auto& [code, registry] : set.Languages()) {
    for (const char* key : {"Ui.block.divide", "Ui.block.steal"}) {
      const auto it = registry.translations.find(key);
      ASSERT_NE(it, registry.translations.end()) << key << " in " << code;
      EXPECT_TRUE(std::regex_search(it->second, money)) << key << " in " << code << ": " << it->second;
      EXPECT_EQ(it->second.find('%'), std::string::npos) << key << " in " << code << ": " << it->second;
    }
  }
}

TEST(TranslationSheet, ShippedSheetLoadsAsTheBuiltInResource) {
  // Drops any sheet or language left by another test, so that the lookups below load the built-in
  // one.
  Localization::Reset();
  EXPECT_TRUE(Localization::IsValid());
  EXPECT_EQ(Localization::GetTranslation("Generic.move", "FR"), "Coup");
  // The placeholder comes back unfilled: putting in the number is left to the caller.
  EXPECT_EQ(Localization::GetTranslation("online.bet", "JA"), "賭け金 {0}");
  Localization::Reset();
}

}  // namespace
}  // namespace shell
