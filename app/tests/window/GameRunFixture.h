#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/image/PngFile.h"
#include "app/tests/window/PixelChecks.h"
#include "engine/storage/PrefsStore.h"

namespace app::testing {

// Today's local date as the game saves it, yyyy-MM-dd.
inline std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  return today;
}

// Runs a shell command line in a process of its own and returns its id; a command that
// execs its program hands it that id.
inline pid_t Spawn(const std::string& command) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Runs the game binary over a fresh data folder with a script, and reads back
// its screenshots and its log.
class GameRunFixture : public ::testing::Test {
 protected:
  explicit GameRunFixture(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
    std::filesystem::remove_all(folder);
  }

#ifdef ZELVANOR_SERVER_EXE
  // A services server of the test's own on a free loopback port, so games of tests that
  // run side by side never meet in one lobby; its address for --server, empty if it
  // did not start.
  std::string StartServer() {
    const std::string out = (folder / "server.out").string();
    server_ = Spawn("exec " + std::string(ZELVANOR_SERVER_EXE) + " --port 0 > " + out + " 2> " +
                    (folder / "server.err").string());
    const std::string prefix = "zelvanor-server: listening on 127.0.0.1:";
    for (int i = 0; i < 400; ++i) {
      std::ifstream in(out);
      for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return "127.0.0.1:" + line.substr(prefix.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }
#endif

  int Play(const std::string& script, const std::string& extra = "") {
    std::ofstream(folder / "script.txt") << script;
    // Mesa and D-Bus keep some memory to the end of the process; the leak check would
    // count it against the game.
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(ZELVANOR_EXE) + " --data-dir " + (folder / "data").string() +
                                " --script " + (folder / "script.txt").string() + " " + extra + " > " +
                                (folder / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  PixelImage Shot(const char* name) {
    auto image = PngFile::Read((folder / name).string());
    EXPECT_TRUE(image.ok()) << name;
    return image.ok() ? std::move(image).value() : PixelImage(1, 1);
  }
  std::string Log() {
    std::ifstream in(folder / "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The daily tasks' window opens over the room on a day's first run after the first
  // game; a test of another screen that starts the game again marks it shown today.
  void MarkDailyRewardsShownToday() {
    std::filesystem::create_directories(folder / "data");
    auto prefs = engine::PrefsStore::Open(folder / "data" / "prefs.db");
    ASSERT_TRUE(prefs.ok());
    ASSERT_TRUE(prefs.value()->SetString("DailyRewardLastShownDate", Today()).ok());
    ASSERT_TRUE(prefs.value()->Save().ok());
  }

  std::filesystem::path folder;

 private:
  std::string prefix_;
  pid_t server_ = -1;
};

}  // namespace app::testing
