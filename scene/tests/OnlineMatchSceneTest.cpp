#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/tests/OnlineMatchFixture.h"

extern char** environ;

namespace scene::testing {
namespace {

class OnlineMatchScene : public OnlineMatchFixture {};

// The friend's game runs in a fresh process of this test program (a fork of a process
// with threads could hang in the child), started by the host's test with these.
constexpr const char* kPortVar = "ZELVANOR_JOINER_PORT";
constexpr const char* kCodeFdVar = "ZELVANOR_JOINER_CODE_FD";
constexpr const char* kRecordVar = "ZELVANOR_JOINER_RECORD";
constexpr const char* kFolderVar = "ZELVANOR_JOINER_FOLDER";
constexpr const char* kPacingVar = "ZELVANOR_JOINER_PACING";

// The friend's game as a child process: whether it has ended (without reaping it, so the
// test still reads how), and a wait for its end that gives up on a game gone silent.
// A test that returns early takes the child down with it.
struct FriendGame {
  pid_t pid = -1;
  ~FriendGame() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  bool Alive() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  }
  // The exit status, or -1 once `pacing` finds it silent for long (it is then killed).
  int Wait(PeerPacing& pacing) {
    for (;;) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
      if (pacing.PeerSilent()) return -1;
      ::usleep(10000);
    }
  }
};

TEST_F(OnlineMatchScene, TwoGamesPlayAWholePrivateMatchAndAgreeAfterEveryMove) {
  int codePipe[2];
  ASSERT_EQ(::pipe(codePipe), 0);
  const std::filesystem::path hostRecord = folder / "host-record.txt";
  const std::string joinerRecord = folder.string() + "-joiner-record.txt";
  const std::string joinerLog = folder.string() + "-joiner-log.txt";
  const std::string pacingFile = (folder / "pacing").string();
  FriendGame joiner;
  pacing = std::make_unique<PeerPacing>(pacingFile, PeerPacing::Host, [&joiner] { return joiner.Alive(); });
  ASSERT_TRUE(pacing->ok());
  // Everything the child needs is made before the fork: it only redirects and execs.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kPortVar) + "=" + std::to_string(server->port()));
  env.push_back(std::string(kCodeFdVar) + "=" + std::to_string(codePipe[0]));
  env.push_back(std::string(kRecordVar) + "=" + joinerRecord);
  env.push_back(std::string(kFolderVar) + "=" + folder.string() + "-joiner");
  env.push_back(std::string(kPacingVar) + "=" + pacingFile);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string filter = "--gtest_filter=OnlineMatchScene.DISABLED_TheFriendsGame";
  std::string disabled = "--gtest_also_run_disabled_tests";
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  joiner.pid = ::fork();
  ASSERT_GE(joiner.pid, 0);
  if (joiner.pid == 0) {
    const int log = ::open(joinerLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(log, 1);
    ::dup2(log, 2);
    ::close(codePipe[1]);
    ::execve(self.c_str(), argv, envp.data());
    ::_exit(127);
  }
  ::close(codePipe[0]);
  BootPlayer("Host");
  SetStep(PeerPacing::Hosting);
  const std::string code = HostRoom();
  ASSERT_EQ(code.size(), 6u);
  ASSERT_EQ(::write(codePipe[1], code.data(), code.size()), static_cast<ssize_t>(code.size()));
  ::close(codePipe[1]);
  pacing->Start();
  const std::vector<std::string> mine = PlayMatch({0}, [] { match::BlockMenu::Agent->Decline(); });
  Save(hostRecord, mine);
  EXPECT_TRUE(Match() && Match()->gameCompleted);
  const std::string hostResult = Result();
  EXPECT_FALSE(pacing->PeerStalled())
      << "the friend's game stalled while " << pacing->PeerStalledAt() << "; its log: " << joinerLog;
  SetStep(PeerPacing::Done);
  const int status = joiner.Wait(*pacing);
  ASSERT_NE(status, -1) << "the friend's game went silent while " << pacing->PeerStep()
                        << "; its log: " << joinerLog;
  const std::vector<std::string> theirs = Load(joinerRecord);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the friend's game failed while " << pacing->PeerStep() << "; its log: " << joinerLog;
  ASSERT_GT(mine.size(), 10u);
  ASSERT_EQ(mine.size(), theirs.size());
  for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i], theirs[i]) << "after record line " << i;
  // Each side's result screen: the larger stack won and took the other's 1k stake, a
  // tie lost on both sides.
  const std::vector<std::string> friendResult = Load(joinerRecord + ".result");
  ASSERT_EQ(friendResult.size(), 1u);
  long long h = -1, j = -2;
  ASSERT_EQ(std::sscanf(mine.back().c_str(), "end H=%lld J=%lld", &h, &j), 2) << mine.back();
  const bool tie = h == j;
  if (tie) {
    EXPECT_EQ(hostResult, "lost 49000");
    EXPECT_EQ(friendResult[0], "lost 49000");
  } else {
    EXPECT_NE(hostResult, friendResult[0]);
    for (const std::string& r : {hostResult, friendResult[0]})
      EXPECT_TRUE(r == "won 51000" || r == "lost 49000") << r;
  }
}

// The friend's side of the match above; it runs only when that test starts it.
TEST_F(OnlineMatchScene, DISABLED_TheFriendsGame) {
  const char* port = std::getenv(kPortVar);
  const char* codeFd = std::getenv(kCodeFdVar);
  const char* record = std::getenv(kRecordVar);
  const char* friendFolder = std::getenv(kFolderVar);
  const char* pacingFile = std::getenv(kPacingVar);
  if (!port || !codeFd || !record || !friendFolder || !pacingFile)
    GTEST_SKIP() << "started by the host's test only";
  const pid_t host = ::getppid();
  pacing =
      std::make_unique<PeerPacing>(pacingFile, PeerPacing::Friend, [host] { return ::getppid() == host; });
  ASSERT_TRUE(pacing->ok());
  const auto hostPort = static_cast<std::uint16_t>(std::stoi(port));
  online::MatchmakingManager::MakeServices = [hostPort]() -> std::unique_ptr<platform::OnlineServices> {
    return std::make_unique<platform::TcpOnlineServices>("127.0.0.1", hostPort);
  };
  const int fd = std::stoi(codeFd);
  ::fcntl(fd, F_SETFL, O_NONBLOCK);
  folder = friendFolder;
  std::filesystem::create_directories(folder);
  BootPlayer("Friend");
  SetStep(PeerPacing::Joining);
  // The code comes when the host's game has booted and made the room, however long that
  // takes; the pipe's end tells when it never will.
  std::string code;
  bool hostGone = false;
  while (code.size() < 6 && !hostGone) {
    char buffer[16];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) code.append(buffer, static_cast<std::size_t>(got));
    hostGone = got == 0;
    PacedStep();
    ::usleep(500);
  }
  ASSERT_EQ(code.size(), 6u) << "the host's game ended before it gave the room's code";
  pacing->Start();
  JoinRoom(code);
  // A draw first (both rock), then scissors, which the host's rock beats.
  Save(record, PlayMatch({0, 2}, [] { match::BlockMenu::Agent->Decline(); }));
  Save(std::string(record) + ".result", {Result()});
  SetStep(PeerPacing::Done);
}

}  // namespace
}  // namespace scene::testing
