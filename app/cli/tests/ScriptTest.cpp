/*
 * Checks how script text turns into timed events and how a script file is read from disk. Most
 * tests hand text straight to ParseScript and look at the events or at the error message. The last
 * one goes through LoadScriptFile with real paths in a temporary folder. Messages are matched by
 * substring, so the wording around the expected part may change freely.
 */
#include "app/cli/Script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app {
namespace {

using Kind = ScriptEvent::Kind;
using engine::KeyCode;

TEST(Script, EveryCommandReadsAsItsEvent) {
  struct Case {
    const char* line;
    ScriptEvent event;
  };
  // Fields are time, kind, point, key, text and line number; the line is 1 throughout because each
  // case is parsed as a script of its own. The rows also fix the lenient parts: "l" is key L, "7"
  // is Alpha7, typed text keeps its inner space but loses the trailing one, and a tab or carriage
  // return around a line is ignored.
  const Case cases[] = {
      {"1.5 click 270 900", {1.5, Kind::Click, {270, 900}, KeyCode::None, "", 1}},
      {"0 press 10.5 20", {0, Kind::Press, {10.5f, 20}, KeyCode::None, "", 1}},
      {"2 move 11 21", {2, Kind::Move, {11, 21}, KeyCode::None, "", 1}},
      {"2.25 release 12 22", {2.25, Kind::Release, {12, 22}, KeyCode::None, "", 1}},
      {"3.0 click-object NavBar/Shop", {3, Kind::ClickObject, {}, KeyCode::None, "NavBar/Shop", 1}},
      {"2.0 key Escape", {2, Kind::Key, {}, KeyCode::Escape, "", 1}},
      {"4 key l", {4, Kind::Key, {}, KeyCode::L, "", 1}},
      {"4 key-down F1", {4, Kind::KeyDown, {}, KeyCode::F1, "", 1}},
      {"4 key-up 7", {4, Kind::KeyUp, {}, KeyCode::Alpha7, "", 1}},
      {"5 type hello world ", {5, Kind::Type, {}, KeyCode::None, "hello world", 1}},
      {"6 screenshot out/room.png", {6, Kind::Screenshot, {}, KeyCode::None, "out/room.png", 1}},
      {"6.5 texts out/room.txt", {6.5, Kind::Texts, {}, KeyCode::None, "out/room.txt", 1}},
      {"\t7   quit  \r", {7, Kind::Quit, {}, KeyCode::None, "", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseScript(c.line);
    // ASSERT rather than EXPECT: the lines below read value() and its first element, which a
    // failed parse doesn't have.
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    ASSERT_EQ(parsed.value().size(), 1u);
    EXPECT_EQ(parsed.value()[0], c.event);
  }
}

TEST(Script, SkipsBlankLinesAndCommentsAndKeepsLineNumbers) {
  const auto parsed = ParseScript("# a demo\n\n1 key Space\n   \n# more\n2 quit\n");
  ASSERT_TRUE(parsed.ok());
  ASSERT_EQ(parsed.value().size(), 2u);
  EXPECT_EQ(parsed.value()[0].line, 3);
  EXPECT_EQ(parsed.value()[1].line, 6);
  // A script with no events is a success, not an error.
  EXPECT_TRUE(ParseScript("").value().empty());
}

TEST(Script, MalformedLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Times must be finite, not negative, at most 86400 and never lower than the one before. 1e308
  // fits a double and so reaches the day limit, while 1e400 overflows and is refused as no time at
  // all, like "inf".
  const Case cases[] = {
      {"click 1 2", "line 1: a line starts with its time"},
      {"1 clack 1 2", "line 1: unknown command \"clack\""},
      {"1 click 1", "line 1: \"click\" wants two pixel coordinates"},
      {"1 click 1 2 3", "line 1: \"click\" wants two pixel coordinates"},
      {"1 click x 2", "line 1: \"click\" wants two pixel coordinates"},
      {"1 click -1 2", "line 1: \"click\" wants two pixel coordinates"},
      {"1 key", "line 1: unknown key \"\""},
      {"1 key Hyper", "line 1: unknown key \"Hyper\""},
      {"1 key A B", "line 1: \"key\" wants one key name"},
      {"1 click-object", "line 1: \"click-object\" wants an argument"},
      {"1 screenshot", "line 1: \"screenshot\" wants an argument"},
      {"1 quit now", "line 1: \"quit\" takes no arguments"},
      {"-1 quit", "line 1: a line starts with its time"},
      {"inf quit", "line 1: a line starts with its time"},
      {"1e308 quit", "line 1: the time \"1e308\" is past a day"},
      {"86400.01 quit", "line 1: the time \"86400.01\" is past a day"},
      {"1 quit\n1e400 quit", "line 2: a line starts with its time in seconds, not \"1e400\""},
      {"1 quit\n\n0.5 quit", "line 3: its time is before"},
      {"# ok\n1 key Escape\n2 press 1", "line 3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseScript(c.text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().message.find(c.message), std::string::npos) << parsed.error().message;
  }
}

TEST(Script, TheLatestLineIsADayIn) {
  // The limit is inclusive: 86400 passes here, while 86400.01 is refused in the table above.
  const auto parsed = ParseScript("86400 quit");
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_DOUBLE_EQ(parsed.value().front().time, 86400);
}

// Only a regular file of reasonable size is read as a script: a folder, a device
// or a pipe named by mistake is an error naming it, and nothing blocks or grows.
TEST(Script, OnlyARegularFileIsReadAsAScript) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zelvanor-script-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The unnamed stream closes at the end of the statement, so the bytes are on file before
  // anything loads them.
  std::ofstream(folder / "good.txt") << "1 quit\n";
  // One byte over the cap. The content would parse as a single comment, so size is the only ground
  // for refusing it.
  std::ofstream(folder / "huge.txt") << std::string(kScriptCap + 1, '#');
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a loader
  // that simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const Case cases[] = {
      {folder, "not a regular file"},       {folder / "pipe", "not a regular file"},
      {"/dev/zero", "not a regular file"},  {folder / "missing.txt", "no such file"},
      {folder / "huge.txt", "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    const auto loaded = LoadScriptFile(c.path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().message.find("cannot read the script " + c.path.string()), std::string::npos)
        << loaded.error().message;
    EXPECT_NE(loaded.error().message.find(c.reason), std::string::npos) << loaded.error().message;
  }
  const auto good = LoadScriptFile(folder / "good.txt");
  ASSERT_TRUE(good.ok()) << good.error().message;
  EXPECT_EQ(good.value().size(), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
