/*
 * Tests the layer check end to end: a test writes sources into a temporary folder, has them
 * scanned and compares the report with the lines it expects. PlantedTree owns that folder and
 * builds a new SourceTree on each call, so files must be added before the check runs. Lines turns
 * the violations into sorted text to compare. Some tests load the repository's own table, so an
 * edit to tools/layers.txt can break them; the others parse a small table kept here.
 */
#include "tools/LayerCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/testing/TempFolder.h"

namespace tools {
namespace {

// A tree of sources written for one test.
class PlantedTree {
 public:
  PlantedTree& Add(const std::string& path, const std::string& text) {
    // An ofstream does not create missing folders, so the parents must exist before the file is
    // opened.
    std::filesystem::create_directories((folder_.path() / path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a check reads it. Adding the same path again replaces the file.
    std::ofstream(folder_.path() / path) << text;
    return *this;
  }
  LayerReport Check(const LayerTable& table) const { return CheckLayers(SourceTree(folder_.path()), table); }
  SourceTree Tree() const { return SourceTree(folder_.path()); }

 private:
  TempFolder folder_;
};

// Sorting frees the tests from the order in which violations are found. Expected lists must be in
// byte order, where capitals come before small letters: "Loose.h" stands before
// "services/Server.cpp".
std::vector<std::string> Lines(const LayerReport& report) {
  std::vector<std::string> lines;
  for (const Violation& violation : report.violations) lines.push_back(violation.ToString());
  std::sort(lines.begin(), lines.end());
  return lines;
}

LayerTable RealTable() {
  auto table = LayerTable::Load(std::filesystem::path(ZELVANOR_SOURCE_DIR) / "tools/layers.txt");
  // ASSERT_TRUE would not compile here, because it returns without a value and this function has
  // to return a table.
  EXPECT_TRUE(table.ok()) << table.error().message;
  return std::move(table).value();
}

TEST(LayerCheck, PlantedUpwardIncludeIsNamedByFileAndLine) {
  PlantedTree tree;
  tree.Add("engine/math/Bad.h", "#pragma once\n\n#include \"shell/WebRequest.h\"\n");
  EXPECT_EQ(Lines(tree.Check(RealTable())),
            std::vector<std::string>{
                "engine/math/Bad.h:3: includes \"shell/WebRequest.h\": engine/math may not include shell"});
}

// Rules of the real table that no move will change.
TEST(LayerCheck, RealTableKeepsTheLayersAndTheLibrariesInPlace) {
  PlantedTree tree;
  // Allowed includes are planted among the forbidden ones and must stay out of the report, such as
  // curl from platform, or the JSON header from shell. The last file shows that spaces around the
  // '#' do not hide an include.
  tree.Add("engine/math/tests/VectorTest.cpp", "#include \"engine/ui/Canvas.h\"\n")
      .Add("engine/ui/Button.cpp", "#include \"engine/testing/UiFixture.h\"\n")
      .Add("board/rules/Board.cpp", "#include \"base/Result.h\"\n#include \"engine/core/Log.h\"\n")
      .Add("match/GameMgr.cpp", "#include \"board/rules/Board.h\"\n#include \"economy/CoinMgr.h\"\n")
      .Add("platform/Http.cpp", "#include <curl/curl.h>\n")
      .Add("shell/Http.cpp", "#include <curl/curl.h>\n#include <nlohmann/json.hpp>\n")
      .Add("engine/text/Culture.cpp", "#include <unicode/locid.h>\n")
      .Add("shell/Store.cpp", "#include <sqlite3.h>\n")
      .Add("engine/core/Log.cpp", "  #  include <engine/scene/World.h>\n");
  EXPECT_EQ(
      Lines(tree.Check(RealTable())),
      (std::vector<std::string>{
          "board/rules/Board.cpp:2: includes \"engine/core/Log.h\": board/rules may not include engine/core",
          "engine/core/Log.cpp:1: includes <engine/scene/World.h>: engine/core may not include engine/scene",
          "engine/math/tests/VectorTest.cpp:1: includes \"engine/ui/Canvas.h\": engine/math/tests may not "
          "include engine/ui",
          "engine/ui/Button.cpp:1: includes \"engine/testing/UiFixture.h\": engine/testing is for tests only",
          "shell/Http.cpp:1: includes <curl/curl.h>, a library of the machine only platform may include",
          "shell/Store.cpp:1: includes <sqlite3.h>, a library of the machine only engine/storage may "
          "include",
      }));
}

constexpr std::string_view kTable = R"(
base:
shell: base
match: shell
exception: waits for a move
shell: match
base/Old.h: shell
end
)";

LayerTable SmallTable() {
  auto table = LayerTable::Parse(kTable);
  EXPECT_TRUE(table.ok()) << table.error().message;
  return std::move(table).value();
}

TEST(LayerCheck, QuotedIncludesLandBesideTheFileFirst) {
  PlantedTree tree;
  // "Fixture.h" is found beside ATest.cpp and so counts as shell's own test file. The "../.." path
  // leads to the same file from match, which may include shell but not its tests. "Missing.h" is
  // not beside A.cpp, so it is read as a path from the root and fits no folder.
  tree.Add("shell/tests/Fixture.h", "#pragma once\n")
      .Add("shell/tests/ATest.cpp", "#include \"Fixture.h\"\n")
      .Add("match/tests/BTest.cpp", "#include \"../../shell/tests/Fixture.h\"\n")
      .Add("shell/A.cpp", "#include \"Missing.h\"\n");
  EXPECT_EQ(
      Lines(tree.Check(SmallTable())),
      (std::vector<std::string>{
          "match/tests/BTest.cpp:1: includes \"../../shell/tests/Fixture.h\": a test file of shell, for its "
          "own tests only",
          "shell/A.cpp:1: includes \"Missing.h\", in no folder of the table",
      }));
}

TEST(LayerCheck, FilesInNoFolderOfTheTableFail) {
  PlantedTree tree;
  // Neither file includes anything, so what is reported is the file's own place, and the message
  // has no line number.
  tree.Add("services/Server.cpp", "int main() { return 0; }\n").Add("Loose.h", "#pragma once\n");
  EXPECT_EQ(Lines(tree.Check(SmallTable())),
            (std::vector<std::string>{"Loose.h: lies in no folder of the layer table",
                                      "services/Server.cpp: lies in no folder of the layer table"}));
}

TEST(LayerCheck, BuildAndHiddenFoldersAreLeftOut) {
  PlantedTree tree;
  // A build folder is skipped at the root, also with a suffix as in "build-release", but
  // shell/build is ordinary source. Notes.md drops out by its extension.
  tree.Add("build/test/Generated.h", "")
      .Add("build-release/Generated.cpp", "")
      .Add(".cache/clangd/X.h", "")
      .Add("shell/build/Builder.cpp", "")
      .Add("shell/Notes.md", "")
      .Add("shell/A.cpp", "");
  EXPECT_EQ(tree.Tree().files(), (std::vector<std::string>{"shell/A.cpp", "shell/build/Builder.cpp"}));
}

TEST(LayerCheck, ExceptionsLetThroughOnlyWhatTheyNameAndTellWhenUnused) {
  PlantedTree tree;
  // The exception "shell: match" covers the whole folder, its tests included, so the first two
  // files pass. The other one names base/Old.h alone, so base/New.h is reported and that exception
  // stays unused.
  tree.Add("shell/A.cpp", "#include \"match/M.h\"\n")
      .Add("shell/tests/ATest.cpp", "#include \"match/M.h\"\n")
      .Add("base/New.h", "#include \"shell/A.h\"\n");
  const LayerReport report = tree.Check(SmallTable());
  EXPECT_EQ(Lines(report),
            std::vector<std::string>{"base/New.h:1: includes \"shell/A.h\": base may not include shell"});
  // The size is asserted first because the next lines index the list.
  ASSERT_EQ(report.unusedExceptions.size(), 1u);
  EXPECT_EQ(report.unusedExceptions[0].from, "base/Old.h");
  EXPECT_EQ(report.unusedExceptions[0].line, 7);
}

}  // namespace
}  // namespace tools
