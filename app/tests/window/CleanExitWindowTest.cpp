// The game ends with exit status 0, not a signal: quitting after a screenshot, at both
// window shapes, and in the middle of a bot match with its screens and the advert
// network alive.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/tests/window/GameRunFixture.h"

namespace app {
namespace {

using namespace app::testing;

class CleanExitWindow : public GameRunFixture {
 protected:
  CleanExitWindow() : GameRunFixture("zelvanor-exit-") {}

  // The raw status of the run: a crash at exit shows as a signal, not a code.
  int Run(const std::string& arguments) {
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(ZELVANOR_EXE) + " --data-dir " + (folder / "data").string() +
                                " " + arguments + " > " + (folder / "log.txt").string() + " 2>&1";
    return std::system(command.c_str());
  }
};

TEST_F(CleanExitWindow, TheGameQuitsWithStatusZero) {
  const std::string shot = (folder / "x.png").string();
  std::ofstream(folder / "match.txt") << "3.3 click-object ManButton\n"
                                         "5.1 click-object CharacterSelection/StartButton\n"
                                         "6.6 click-object ActionButtons/StartButton\n"
                                         "10.0 screenshot " +
                                             (folder / "match.png").string() + "\n";
  const struct {
    const char* what;
    std::string arguments;
  } runs[] = {
      {"a fresh start, portrait", "--size 540x1170 --screenshot " + shot + " --after 1"},
      {"a fresh start, landscape", "--size 1280x720 --screenshot " + shot + " --after 1"},
      {"quit in a bot match", "--size 540x1170 --script " + (folder / "match.txt").string()},
  };
  for (const auto& run : runs) {
    std::filesystem::remove_all(folder / "data");
    const int status = Run(run.arguments);
    EXPECT_TRUE(WIFEXITED(status)) << run.what << ": ended by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                   << Log();
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << run.what << "\n" << Log();
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "match.png"));
}

}  // namespace
}  // namespace app
