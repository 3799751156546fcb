/*
 * Starts a program with fork and exec, and reads what it and the machine spend from Linux's /proc.
 * The constructor stores the child's process id, and the destructor and the per-process readings
 * work from that id. CPU, wait and steal figures are running totals, so the cost of an interval is
 * the difference of two readings, while resident memory is the size at the moment of the call. The
 * port functions work on loopback only.
 */
#include "services/load/Process.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace services::load {

Process::Process(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings in words, so words must not change or go away before exec
  // has run.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // Covers an end of the run in which the destructor never executes. The kernel sends the signal
    // when the thread that forked ends, so that thread has to outlive the need for the child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], argv.data());
    // Reached only when exec failed. _exit leaves the parent's copied exit handlers and stream
    // buffers alone.
    _exit(127);
  }
}

Process::~Process() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  // Reaps the child, which would otherwise stay behind as a zombie.
  waitpid(pid_, &status, 0);
}

double Process::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program name stands in parentheses and may itself hold blanks or ')', so counting starts
  // after the last one. Skipping ") " makes the first word read field 3. With 250 and 50 in fields
  // 14 and 15 and 100 ticks a second, the result is 3.0.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Process::ResidentMegabytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives this in kB and stod stops at the unit, so "VmRSS: 20480 kB" becomes 20.0.
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

namespace {
double WaitedSeconds(const std::string& schedstat) {
  std::ifstream in(schedstat);
  std::uint64_t onCpu = 0, waiting = 0;
  in >> onCpu >> waiting;  // nanoseconds
  return static_cast<double>(waiting) / 1e9;
}
}  // namespace

double Process::RunQueueWaitSeconds() const {
  double total = 0;
  std::error_code error;
  // With the error code overload, a task directory that cannot be opened gives a total of 0 and
  // not an exception.
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error))
    total += WaitedSeconds(task.path().string() + "/schedstat");
  return total;
}

double ThreadRunQueueWaitSeconds(const std::string& thread) {
  return WaitedSeconds("/proc/" + thread + "/schedstat");
}

double CpuPressureMicros() {
  std::ifstream in("/proc/pressure/cpu");
  std::string word;
  while (in >> word) {
    if (word.rfind("total=", 0) == 0) return std::stod(word.substr(6));  // the first line: "some"
  }
  return 0;
}

double StolenSeconds() {
  std::ifstream in("/proc/stat");
  std::string cpu;
  double field = 0, steal = 0;
  in >> cpu;
  // After the word "cpu" the eighth number is steal; a line with fewer leaves it 0.
  for (int i = 1; i <= 8 && in >> field; ++i) {
    if (i == 8) steal = field;
  }
  return steal / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  std::uint16_t port = 0;
  // The port in address is still 0, which asks the kernel to pick one; getsockname then tells
  // which. A failure of either call returns 0.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool AwaitPort(std::uint16_t port, double seconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < giveUp) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // Each try takes a new socket, as one whose connect failed cannot be relied on for another.
    const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (up) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace services::load
