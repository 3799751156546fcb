#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace services::load {

// A program the load run starts (the server, Redis): killed with the run, its output
// dropped, its CPU time and memory read from /proc.
class Process {
 public:
  Process(const std::string& program, const std::vector<std::string>& args);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool running() const { return pid_ > 0; }
  // User and system CPU seconds so far.
  double CpuSeconds() const;
  double ResidentMegabytes() const;
  // Seconds its threads have been ready to run but waited for a core (a busy machine).
  double RunQueueWaitSeconds() const;

 private:
  int pid_ = -1;
};

// The same for a thread of this process ("self" for the calling one's own).
double ThreadRunQueueWaitSeconds(const std::string& thread = "thread-self");

// The machine's own contention so far: microseconds some task waited for a core
// (/proc/pressure/cpu), and the CPU time the hypervisor took from every core, in seconds
// (steal in /proc/stat).
double CpuPressureMicros();
double StolenSeconds();

// A loopback port nobody listens on just now.
std::uint16_t FreePort();
// Waits until something accepts on the loopback port; false after `seconds`.
bool AwaitPort(std::uint16_t port, double seconds);

}  // namespace services::load
