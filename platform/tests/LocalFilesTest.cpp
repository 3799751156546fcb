/*
 * Checks the four helpers that work on local files: remote settings, the analytics log, quick
 * actions and the store catalogue. They treat bad input differently. Remote settings and the
 * catalogue come back empty with an error text, quick actions move a damaged file aside and carry
 * on, and the analytics log only ever gains lines here. Most tests write a file in a temporary
 * folder, load it and compare the result with the error, the log or the files left behind.
 */
#include "platform/AnalyticsRecorder.h"
#include "platform/QuickActions.h"
#include "platform/RemoteConfigFile.h"
#include "platform/StoreCatalogue.h"

#include "engine/core/LogCapture.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>

namespace platform {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller goes on. Earlier content is replaced.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RemoteConfigFile, ReadsRecordsAndToleratesBadFiles) {
  testing::TempFolder folder;
  std::string error;
  EXPECT_EQ(RemoteConfigFile::Load(folder / "remote-config.json", &error).Item("Any"), nullptr);
  EXPECT_TRUE(error.empty()) << "a missing file is not an error";

  Write(folder / "remote-config.json",
        R"({"RemoteSettingsV15GrayVisual": {"IsGrayVisualEnabled": true}, "Flat": 3})");
  const auto config = RemoteConfigFile::Load(folder / "remote-config.json", &error);
  ASSERT_NE(config.Item("RemoteSettingsV15GrayVisual"), nullptr);
  // "Flat" is in the file but holds a number, so looking it up gives null just as for an unknown
  // name.
  EXPECT_EQ(config.Item("Flat"), nullptr) << "only objects are records";

  // Broken syntax, valid JSON that is not an object, and an empty file are each an error, unlike a
  // file that does not exist.
  for (const char* corrupt : {"{not json", "[1, 2]", ""}) {
    Write(folder / "remote-config.json", corrupt);
    // Without this, the error of the previous round could make the check below pass.
    error.clear();
    EXPECT_EQ(
        RemoteConfigFile::Load(folder / "remote-config.json", &error).Item("RemoteSettingsV15GrayVisual"),
        nullptr);
    EXPECT_FALSE(error.empty()) << corrupt;
  }
}

TEST(AnalyticsRecorder, AppendsOneJsonObjectPerLine) {
  testing::TempFolder folder;
  // Nothing here creates "sub", so the recorder has to make the folder itself before it can write.
  const auto file = folder / "sub" / "analytics.jsonl";
  {
    AnalyticsRecorder recorder(file);
    recorder.Record({{"event", "game_started"}, {"level", "3"}});
    // The byte 0xff is not valid UTF-8, and nlohmann's dump throws on such text by default. The
    // event must still be recorded, as a line that parses.
    recorder.Record({{"event", "odd \xff text"}});
    EXPECT_EQ(recorder.Events().size(), 2u);
    EXPECT_FALSE(recorder.WriteFailed());
  }
  AnalyticsRecorder later(file);
  later.Record({{"event", "game_finished"}});
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u) << "a new run appends, it never truncates";
  for (const auto& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
  EXPECT_EQ(nlohmann::json::parse(lines[0])["level"], "3");
  // The query covers what this recorder was given; the file already held two older events from the
  // first one.
  EXPECT_EQ(later.EventsNamed("game_finished").size(), 1u);
}

TEST(QuickActions, SavedLocallyAndFoundById) {
  testing::TempFolder folder;
  const auto file = folder / "quick-actions.json";
  {
    QuickActions actions(file);
    EXPECT_EQ(actions.Find("Quit"), nullptr);
    actions.Add({"Quit", "😭 Quitting Zelvanor?", "What will your parents think...", "quit", ""});
    actions.Add({"LastPuzzle", "😉 One Last Match?", "Just a quick one!", "play", ""});
  }
  // Built after the first object is gone, so both entries must have been saved by Add and read
  // back from the file.
  QuickActions reloaded(file);
  ASSERT_NE(reloaded.Find("Quit"), nullptr);
  EXPECT_EQ(reloaded.Find("Quit")->title, "😭 Quitting Zelvanor?");
  EXPECT_EQ(reloaded.Items().size(), 2u);
  reloaded.Add({"Quit", "Other", "", "", ""});
  EXPECT_EQ(reloaded.Items().size(), 2u) << "the same id replaces, never duplicates";
}

TEST(QuickActions, CorruptFileIsKeptAsideNotOverwritten) {
  testing::TempFolder folder;
  const auto file = folder / "quick-actions.json";
  Write(file, "{broken");
  QuickActions actions(file);
  EXPECT_TRUE(actions.Items().empty());
  EXPECT_TRUE(std::filesystem::exists(folder / "quick-actions.json.corrupt"));
  // The damaged file has been moved away, so the path is free and this save cannot overwrite it.
  actions.Add({"Quit", "t", "s", "i", ""});
  EXPECT_EQ(QuickActions(file).Items().size(), 1u);
}

TEST(QuickActions, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  testing::TempFolder folder;
  const auto file = folder / "quick-actions.json";
  for (const char* damaged : {"{first", "{second", "{third"}) {
    Write(file, damaged);
    // Made anew each round, so the warning must come from this round's file and not from an
    // earlier one.
    engine::LogCapture log;
    QuickActions actions(file);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, file.string() + ": damaged content, not a JSON list"));
  }
  // Each content is paired with its name: the first copy has no number and counting starts at 2,
  // so an earlier copy is not replaced by a later one.
  const std::pair<const char*, const char*> kept[] = {
      {"quick-actions.json.corrupt", "{first"},
      {"quick-actions.json.corrupt.2", "{second"},
      {"quick-actions.json.corrupt.3", "{third"},
  };
  for (const auto& [name, content] : kept) {
    std::ifstream in(folder / name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content) << name;
  }
}

TEST(QuickActions, AFieldOfTheWrongTypeTakesItsDefaultWithAWarning) {
  testing::TempFolder folder;
  const auto file = folder / "quick-actions.json";
  // Three entries, each with one bad field. A wrong title or icon becomes empty text and the entry
  // stays, but an entry whose id is no text is dropped, as nothing could find it.
  Write(file,
        R"([{"id": "Quit", "title": 5, "subtitle": "s"}, {"id": 7}, {"id": "LastPuzzle", "icon": []}])");
  engine::LogCapture log;
  QuickActions actions(file);
  ASSERT_EQ(actions.Items().size(), 2u) << "an entry without a usable id is left out";
  ASSERT_NE(actions.Find("Quit"), nullptr);
  EXPECT_EQ(actions.Find("Quit")->title, "");
  EXPECT_EQ(actions.Find("Quit")->subtitle, "s");
  EXPECT_EQ(actions.Find("LastPuzzle")->icon, "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "quick-actions.json: [0].title: expected a text"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "quick-actions.json: [1].id: expected a text"));
  // The index in a warning is the place in the file: LastPuzzle is [2] there, although it is only
  // the second item loaded.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "quick-actions.json: [2].icon: expected a text"));
  // A wrong field type is not treated as damage, so the file stays where it is.
  EXPECT_FALSE(std::filesystem::exists(folder / "quick-actions.json.corrupt"));
}

TEST(QuickActions, AFileThatIsNotASmallRegularFileIsMovedAside) {
  testing::TempFolder folder;
  const auto file = folder / "quick-actions.json";
  // A folder at the file's path cannot be read as a list; it is renamed as a whole, which leaves
  // room for the save below.
  std::filesystem::create_directory(file);
  QuickActions actions(file);
  EXPECT_TRUE(actions.Items().empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder / "quick-actions.json.corrupt"));
  actions.Add({"Quit", "t", "s", "i", ""});
  EXPECT_EQ(QuickActions(file).Items().size(), 1u);
}

// A catalogue with one bad field is refused whole, and the error names the file and the field.
TEST(StoreCatalogue, AnUnknownMissingOrMistypedFieldRefusesTheCatalogueNamingIt) {
  const std::string good = R"({"id": "coins", "type": "Consumable", "prices": {"en-US": "$1"}})";
  // Wraps product text in a full document: given X it yields {"defaultLocale": "en-US",
  // "products": [X]}. The second argument replaces the top-level fields, so a case can break one
  // of those instead.
  const auto Catalogue = [](const std::string& product,
                            const std::string& top = R"("defaultLocale": "en-US")") {
    return "{" + top + R"(, "products": [)" + product + "]}";
  };
  // The first three texts are accepted, which includes the same product twice and a product
  // without prices. The others each break one thing, and the expected error gives its path, such
  // as products[0].prices.fr-FR, with products counted from 0.
  const struct {
    std::string text;
    const char* error;  // empty: accepted
  } cases[] = {
      {Catalogue(good), ""},
      {Catalogue(good + "," + good), ""},
      {Catalogue(R"({"id": "coins", "type": "Consumable", "prices": {}})"), ""},
      {Catalogue(good, R"("defaultLocale": 1)"), "store.json: defaultLocale: expected a text"},
      {R"({"products": []})", "store.json: defaultLocale: missing"},
      {Catalogue(good, R"("defaultLocale": "en-US", "currency": "EUR")"),
       "store.json: currency: unknown field"},
      {R"({"defaultLocale": "en-US", "products": {}})", "store.json: products: expected a list of products"},
      {Catalogue(good + ", 4"), "store.json: products[1]: expected an object"},
      {Catalogue(R"({"id": 3, "type": "Consumable", "prices": {}})"),
       "store.json: products[0].id: expected a text"},
      {Catalogue(R"({"id": "", "type": "Consumable", "prices": {}})"),
       "store.json: products[0].id: expected a product id"},
      {Catalogue(R"({"id": "coins", "prices": {}})"), "store.json: products[0].type: missing"},
      {Catalogue(R"({"id": "coins", "type": 1, "prices": {}})"),
       "store.json: products[0].type: expected a text"},
      {Catalogue(R"({"id": "coins", "type": "Consumable", "prices": []})"),
       "store.json: products[0].prices: expected an object of locale and price text"},
      {Catalogue(R"({"id": "coins", "type": "Consumable", "prices": {"en-US": "$1", "fr-FR": 2}})"),
       "store.json: products[0].prices.fr-FR: expected a text"},
      {Catalogue(R"({"id": "coins", "type": "Consumable", "prices": {}, "price": "$1"})"),
       "store.json: products[0].price: unknown field"},
  };
  testing::TempFolder folder;
  const auto file = folder / "store.json";
  for (const auto& c : cases) {
    Write(file, c.text);
    std::string error;
    const StoreCatalogue catalogue = StoreCatalogue::Load(file, &error);
    // An accepted text must leave the error empty and make the product findable.
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(error.empty()) << c.text << ": " << error;
      EXPECT_NE(catalogue.Find("coins"), nullptr) << c.text;
      continue;
    }
    EXPECT_TRUE(catalogue.Products().empty()) << c.text;
    // The whole message is compared, so its fixed opening, the full path and the field's path all
    // have to match.
    EXPECT_EQ(error, "cannot read the store catalogue " + file.string() + ": " + c.error) << c.text;
  }
}

TEST(StoreCatalogue, AnUnusableFileIsRefusedWithAClearError) {
  testing::TempFolder folder;
  // A cut-off object, a list at the top, products that are no list, and a number too large for a
  // double. Only the start of the message is checked, as the detail differs.
  for (const char* text : {"{", "[1]", R"({"products": 1})", R"({"products": [1e400]})"}) {
    Write(folder / "store.json", text);
    std::string error;
    EXPECT_TRUE(StoreCatalogue::Load(folder / "store.json", &error).Products().empty()) << text;
    EXPECT_NE(error.find("cannot read the store catalogue " + (folder / "store.json").string()),
              std::string::npos)
        << error;
  }
  std::string error;
  // This device yields bytes without end, so it has to be refused by its file type; reading it to
  // the end would not finish.
  EXPECT_TRUE(StoreCatalogue::Load("/dev/zero", &error).Products().empty());
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
