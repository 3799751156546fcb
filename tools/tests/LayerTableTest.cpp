/*
 * Tests how the layer table is parsed and what it answers, without touching the disk. Except for
 * the malformed inputs, the tests share one table text, which Table parses anew for each of them.
 * A question takes two steps: PlaceOf turns a path into a folder and a tests flag, then MayInclude
 * compares two places. Exceptions and libraries are asked for separately.
 */
#include "tools/LayerTable.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

// A small tree of layers with the real table's shapes: rooms, a group, peers,
// a test-only folder, a rules core below the engine, a library and an exception.
constexpr std::string_view kTable = R"(
base:
engine/math: base
engine/scene: engine/math
engine/ui: engine/scene
group engine: engine/ui
engine/testing: engine
test-only: engine/testing
shell: engine            # through the group
board/rules: base
group game: board board/rules match
board: shell game
match: shell game
library curl/: shell
exception: waits for a move
engine/math/Old.h: engine/ui
end
)";

LayerTable Table() {
  // The second argument is the name that opens each error message, as in "t.txt:2: ...".
  auto table = LayerTable::Parse(kTable, "t.txt");
  EXPECT_TRUE(table.ok()) << table.error().message;
  return std::move(table).value();
}

// Exceptions play no part in this answer, so an include that only an exception permits still gives
// false.
bool MayInclude(const LayerTable& table, std::string_view from, std::string_view to) {
  return table.MayInclude(table.PlaceOf(from), table.PlaceOf(to));
}

TEST(LayerTable, FilesLieInTheLongestFolderThatHoldsThem) {
  struct Case {
    const char* path;
    const char* folder;
    bool tests;
  };
  // Folders match by whole path parts: "board" does not hold "boardgame/X.cpp", and board/rules
  // wins over board because it is longer. The tests flag needs a folder named tests, at any depth,
  // so "shell/tests.h" does not set it. An empty folder means that no line of the table holds the
  // file.
  const Case cases[] = {
      {"board/X.cpp", "board", false},
      {"board/rules/X.cpp", "board/rules", false},
      {"board/rules/tests/XTest.cpp", "board/rules", true},
      {"shell/nav/tests/XTest.cpp", "shell", true},
      {"shell/tests.h", "shell", false},
      {"boardgame/X.cpp", "", false},
      {"engine/X.h", "", false},  // a group holds no files
      {"X.cpp", "", false},
  };
  const LayerTable table = Table();
  for (const Case& c : cases) {
    const Place place = table.PlaceOf(c.path);
    // The path is printed with a failure to tell which row broke; the later rows still run.
    EXPECT_EQ(place.folder, c.folder) << c.path;
    EXPECT_EQ(place.tests, c.tests) << c.path;
  }
}

TEST(LayerTable, IncludesFollowTheEdgesDownward) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  // Permission passes along the edges: engine/ui reaches base through engine/scene and
  // engine/math. Board and match may include each other because both name the group game, which
  // contains both. Being in that group gives board/rules nothing, since its own line names only
  // base.
  const Case cases[] = {
      {"engine/scene/A.h", "engine/math/V.h", true},
      {"engine/ui/A.h", "base/Result.h", true},  // two rooms down
      {"engine/math/A.h", "engine/math/rooms/B.h", true},
      {"engine/math/A.h", "engine/scene/W.h", false},
      {"engine/math/A.h", "shell/W.h", false},
      {"shell/A.h", "engine/ui/B.h", true},
      {"shell/A.h", "match/B.h", false},
      {"match/A.h", "board/B.h", true},
      {"board/A.h", "match/B.h", true},
      {"board/rules/A.h", "base/Result.h", true},
      {"board/rules/A.h", "board/B.h", false},
      {"board/rules/A.h", "engine/math/V.h", false},
      {"board/A.h", "board/rules/R.h", true},
  };
  const LayerTable table = Table();
  for (const Case& c : cases)
    EXPECT_EQ(MayInclude(table, c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayerTable, TestsReachTheirOwnTestsAndTheTestOnlyFolders) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  // Test files get what their folder may include, plus that folder's own tests and the test-only
  // folders. The engine/math line does not name engine/testing, yet its tests may include it,
  // while its other files may not.
  const Case cases[] = {
      {"match/tests/T.cpp", "board/B.h", true},
      {"engine/math/tests/T.cpp", "engine/testing/E.h", true},
      {"engine/math/A.h", "engine/testing/E.h", false},
      // What the helpers include is not the tests' to include.
      {"engine/math/tests/T.cpp", "engine/ui/B.h", false},
      {"engine/testing/E.h", "engine/ui/B.h", true},
      {"shell/tests/T.cpp", "shell/tests/Fixture.h", true},
      {"shell/A.h", "shell/tests/Fixture.h", false},
      {"match/tests/T.cpp", "shell/tests/Fixture.h", false},
  };
  const LayerTable table = Table();
  for (const Case& c : cases)
    EXPECT_EQ(MayInclude(table, c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(LayerTable, ExceptionsHoldOnlyForWhatTheyName) {
  const LayerTable table = Table();
  // Old.h and New.h lie in the same place, so only the path passed to ExceptionFor can tell them
  // apart.
  const Place math = table.PlaceOf("engine/math/Old.h");
  ASSERT_EQ(table.exceptions().size(), 1u);
  EXPECT_EQ(table.exceptions()[0].reason, "waits for a move");
  EXPECT_EQ(table.exceptions()[0].line, 16);
  EXPECT_FALSE(table.MayInclude(math, table.PlaceOf("engine/ui/B.h")));
  // The result is an optional index into exceptions(). Here 0 means that the first exception
  // applies, so callers must test whether there is a value, not whether it is zero.
  EXPECT_EQ(table.ExceptionFor("engine/math/Old.h", math, table.PlaceOf("engine/ui/B.h")), 0u);
  EXPECT_FALSE(table.ExceptionFor("engine/math/New.h", math, table.PlaceOf("engine/ui/B.h")));
  // Not what the excepted folder may include in turn.
  EXPECT_FALSE(table.ExceptionFor("engine/math/Old.h", math, table.PlaceOf("shell/A.h")));
}

TEST(LayerTable, LibrariesAreRuledByHeaderPrefix) {
  const LayerTable table = Table();
  // The slash belongs to the prefix "curl/", which is why "curlish.h" does not match. A header
  // without a rule gives no value at all, which differs from an empty list of folders.
  EXPECT_EQ(table.LibraryFolders("curl/curl.h"), std::vector<std::string>{"shell"});
  EXPECT_FALSE(table.LibraryFolders("zlib.h"));
  EXPECT_FALSE(table.LibraryFolders("curlish.h"));
}

TEST(LayerTable, MalformedLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The line number points at the cause: a misspelt folder is reported where it is used, and a
  // block without "end" at the line that opens it, here 2 rather than the last line.
  const Case cases[] = {
      {"base:\nmid: bsae\n", "t.txt:2: 'bsae' has no line of its own"},
      {"base:\nbase:\n", "t.txt:2: 'base' has a line already"},
      {"base\n", "t.txt:1: expected \"<folder>: <folders>\""},
      {"base:\nwhat is this: base\n", "t.txt:2: unknown kind of line 'what is this: base'"},
      {"base:\ngroup g:\n", "t.txt:2: the group 'g' names nothing"},
      {"base:\ngroup g: base\nx: base\ntest-only: g\n", "t.txt:4: 'g' is a group; name its folders here"},
      {"base:\nlibrary curl/:\n", "t.txt:2: the library 'curl/' names no folder"},
      {"base:\nend\n", "t.txt:2: \"end\" outside an exception block"},
      {"base:\nexception:\nend\n", "t.txt:2: an exception gives its reason after ':'"},
      {"base:\nexception: why\nbase: base\n", "t.txt:2: the exception block has no \"end\""},
      {"base:\nexception: why\nbase:\nend\n", "t.txt:3: an exception's line reads"},
      {"base:\nbase/tests: nowhere\n", "t.txt:2: 'nowhere' has no line of its own"},
  };
  for (const Case& c : cases) {
    const auto table = LayerTable::Parse(c.text, "t.txt");
    // Stops at the first text that parses, because the next line reads an error that a good result
    // does not hold.
    ASSERT_FALSE(table.ok()) << c.text;
    // Only the start of the message is compared, so a row may leave out the rest, as the one
    // ending in "reads" does.
    EXPECT_TRUE(table.error().message.starts_with(c.error)) << table.error().message;
  }
}

}  // namespace
}  // namespace tools
