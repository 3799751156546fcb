#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/tests/OnlineMatchFixture.h"

namespace scene::testing {
namespace {

class OnlineMatchScene : public OnlineMatchFixture {};

TEST_F(OnlineMatchScene, TwoGamesPlayAWholePrivateMatchAndAgreeAfterEveryMove) {
  int codePipe[2];
  ASSERT_EQ(::pipe(codePipe), 0);
  const std::filesystem::path hostRecord = folder / "host-record.txt";
  const std::filesystem::path joinerRecord = folder.string() + "-joiner-record.txt";
  const std::filesystem::path joinerLog = folder.string() + "-joiner-log.txt";
  const pid_t joiner = ::fork();
  ASSERT_GE(joiner, 0);
  if (joiner == 0) {
    // The friend's game: its own data folder, its output in a file.
    std::freopen(joinerLog.c_str(), "w", stdout);
    std::freopen(joinerLog.c_str(), "a", stderr);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ::close(codePipe[1]);
    ::fcntl(codePipe[0], F_SETFL, O_NONBLOCK);
    folder = folder.string() + "-joiner";
    std::filesystem::create_directories(folder);
    BootPlayer("Friend");
    std::string code;
    RunRealtime(
        [&] {
          char buffer[16];
          const ssize_t got = ::read(codePipe[0], buffer, sizeof buffer);
          if (got > 0) code.append(buffer, static_cast<std::size_t>(got));
          return code.size() >= 6;
        },
        120);
    JoinRoom(code);
    // A draw first (both rock), then scissors, which the host's rock beats.
    Save(joinerRecord, PlayMatch({0, 2}, [] { match::BlockMenu::Agent->Decline(); }));
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ::close(codePipe[0]);
  BootPlayer("Host");
  const std::string code = HostRoom();
  ASSERT_EQ(code.size(), 6u);
  ASSERT_EQ(::write(codePipe[1], code.data(), code.size()), static_cast<ssize_t>(code.size()));
  const std::vector<std::string> mine = PlayMatch({0}, [] { match::BlockMenu::Agent->Decline(); });
  Save(hostRecord, mine);
  // The host's own view: it won the first move and the match ran to its end.
  EXPECT_TRUE(Match() && Match()->gameCompleted);
  int status = 0;
  ASSERT_EQ(::waitpid(joiner, &status, 0), joiner);
  const std::vector<std::string> theirs = Load(joinerRecord);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the joiner's game failed; its log: " << joinerLog;
  ASSERT_GT(mine.size(), 10u);
  ASSERT_EQ(mine.size(), theirs.size());
  for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i], theirs[i]) << "after record line " << i;
}

}  // namespace
}  // namespace scene::testing
