/*
 * Runs a real redis-server for tests on a loopback port and controls it by signals. Start tries up
 * to three ports, and Spawn forks the server and returns only once it answers a PING, has died or
 * has taken too long. pid_ is above 0 only while there is a child to signal and reap, and Kill,
 * Pause and Resume do nothing otherwise. Restart keeps the port, so clients can find the server
 * again at the same address.
 */
#include "services/tests/RedisProcess.h"

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace services::testing {

namespace {

// Walks PATH piece by piece: "/usr/bin::/bin" tries /usr/bin, passes over the empty piece and
// tries /bin. An unset PATH falls back to the two usual directories.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path == nullptr ? "/usr/bin:/bin" : path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t colon = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

std::uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  // Binding to port 0 lets the kernel choose; 0 comes back on failure, which Start takes as a lost
  // attempt.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace

std::string RedisProcess::Missing() {
  return OnPath("redis-server") ? std::string{}
                                : "redis-server is not installed (Debian package redis-server)";
}

std::unique_ptr<RedisProcess> RedisProcess::Start() {
  // The port is free again between FreePort and the server's own bind, so another program can take
  // it; each attempt therefore asks for a new one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto redis = std::make_unique<RedisProcess>(FreePort());
    if (redis->port_ != 0 && redis->Spawn()) return redis;
  }
  return nullptr;
}

RedisProcess::~RedisProcess() { Kill(); }

bool RedisProcess::Spawn() {
  const std::string port = std::to_string(port_);
  // The empty --save and --appendonly no keep all data in memory, so a killed server comes back
  // empty. --daemonize no keeps the server in the forked process, so that pid_ stays the one to
  // signal and wait for.
  std::vector<std::string> words = {"redis-server", "--port",     port,           "--bind",    "127.0.0.1",
                                    "--save",       "",           "--appendonly", "no",        "--daemonize",
                                    "no",           "--loglevel", "warning",      "--logfile", "/dev/null"};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // Forked by hand so that it dies with the test, whatever ends the test; its output
  // goes nowhere, so it holds no pipe of the test runner open either.
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp("redis-server", argv.data());
    _exit(127);
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (Answers()) return true;
    int status = 0;
    // WNOHANG returns 0 while the child lives, so the loop goes on. Once the child is reaped its
    // number may be given to another process, so pid_ is cleared before anything can signal it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {  // it died: the port was taken after all
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Kill();
  return false;
}

bool RedisProcess::Answers() const {
  // Connecting may take at most 0.2 s, which keeps a single try short within Spawn's ten seconds.
  redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeval{0, 200000});
  bool ok = false;
  if (context != nullptr && context->err == 0) {
    auto* reply = static_cast<redisReply*>(redisCommand(context, "PING"));
    // PING is answered with a status reply; an error reply counts as not ready yet.
    ok = reply != nullptr && reply->type == REDIS_REPLY_STATUS;
    if (reply != nullptr) freeReplyObject(reply);
  }
  // A context with an error set still has to be freed.
  if (context != nullptr) redisFree(context);
  return ok;
}

// Clearing pid_ makes a second call harmless, as when the destructor follows a Kill.
void RedisProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

// A stopped server keeps its port and connections but answers nothing, so clients meet silence
// where Kill would give them a closed connection.
void RedisProcess::Pause() {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void RedisProcess::Resume() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

// The five seconds limit when a new try may begin; a Spawn already under way can last longer.
bool RedisProcess::Restart() {
  Kill();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (Spawn()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the port may linger a moment
  }
  return false;
}

}  // namespace services::testing
