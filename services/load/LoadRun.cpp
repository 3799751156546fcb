// The services under load, against real server processes on loopback:
//   matches:  500 relayed matches (1,000 connections), each player sending one line a
//             second for 30 s, on one server and on two sharing Redis (each match's
//             host on one, its joiner on the other, so every line crosses both);
//   idle:     10,000 connections that never say a word, each closed by the server's
//             time-out;
//   garbage:  the matches again while 50 clients send random bytes at full speed;
//   floor:    the machine's own latency for two wake-ups over loopback, nothing of ours.
// Counters: the servers' CPU share of one core, relay latency (median, 99th
// percentile), lines lost, the server's memory. ZELVANOR_LOAD_SECONDS shortens the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "services/load/LoadClient.h"
#include "services/load/Process.h"

namespace services::load {
namespace {

using Wall = std::chrono::steady_clock;
using asio::ip::tcp;

int Seconds() {
  const char* text = std::getenv("ZELVANOR_LOAD_SECONDS");
  const int seconds = text == nullptr ? 30 : std::atoi(text);
  return seconds > 0 ? seconds : 30;
}

// The server built beside the run, or another build of it to compare (ZELVANOR_SERVER).
std::string ServerProgram() {
  const char* other = std::getenv("ZELVANOR_SERVER");
  return other != nullptr && *other != '\0' ? other : ZELVANOR_SERVER_PATH;
}

void RaiseFileLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

struct Cluster {
  std::unique_ptr<Process> redis;
  std::vector<std::unique_ptr<Process>> servers;
  std::vector<std::uint16_t> ports;

  double CpuSeconds() const {
    double total = 0;
    for (const auto& s : servers) total += s->CpuSeconds();
    return total;
  }
  double RunQueueWaitSeconds() const {
    double total = 0;
    for (const auto& s : servers) total += s->RunQueueWaitSeconds();
    return total;
  }
};

// One server with its own lobby, or `count` sharing a Redis of their own.
std::unique_ptr<Cluster> StartCluster(int count) {
  RaiseFileLimit();
  auto cluster = std::make_unique<Cluster>();
  std::string redis;
  if (count > 1) {
    const std::uint16_t port = FreePort();
    cluster->redis = std::make_unique<Process>(
        "redis-server", std::vector<std::string>{"--port", std::to_string(port), "--bind", "127.0.0.1",
                                                 "--save", "", "--appendonly", "no"});
    if (!AwaitPort(port, 10)) return nullptr;
    redis = "127.0.0.1:" + std::to_string(port);
  }
  for (int i = 0; i < count; ++i) {
    const std::uint16_t port = FreePort();
    std::vector<std::string> args = {"--port", std::to_string(port)};
    if (!redis.empty()) args.insert(args.end(), {"--redis", redis});
    cluster->servers.push_back(std::make_unique<Process>(ServerProgram(), args));
    if (!AwaitPort(port, 10)) return nullptr;
    cluster->ports.push_back(port);
  }
  return cluster;
}

// With ZELVANOR_RELAY_TIMES set the servers keep their own timing of each relayed
// read (services/RelayTimes.h); it is printed after the run's counters.
void PrintRelayTimes(const Cluster& cluster) {
  const char* file = std::getenv("ZELVANOR_RELAY_TIMES");
  if (file == nullptr || *file == '\0') return;
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the servers' last save
  for (const std::uint16_t port : cluster.ports) {
    std::ifstream in(std::string(file) + "." + std::to_string(port));
    std::cout << "server on port " << port << ":\n" << in.rdbuf() << std::flush;
  }
}

template <class Done>
void RunUntil(asio::io_context& io, Wall::time_point until, Done done) {
  while (!done() && Wall::now() < until) {
    io.restart();
    io.run_for(std::chrono::milliseconds(20));
  }
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<std::size_t>(static_cast<double>(values.size()) * p))];
}

// The run's p99 a second at a time: one stall of the machine (a core taken away for
// half a second) lifts the whole run's p99 on its own; the seconds show whether it is
// one stall or every second. The median second's p99, the worst second's, and how
// many seconds missed the 2 ms target.
struct Seconds99 {
  double median = 0, worst = 0;
  int over2ms = 0, seconds = 0;
};

Seconds99 PerSecond(const MatchStats& stats, std::int64_t startNanos) {
  std::vector<std::vector<double>> bySecond;
  for (std::size_t i = 0; i < stats.latencyMicros.size(); ++i) {
    const auto second = (stats.sentAtNanos[i] - startNanos) / 1000000000;
    if (second < 0) continue;
    if (static_cast<std::size_t>(second) >= bySecond.size())
      bySecond.resize(static_cast<std::size_t>(second) + 1);
    bySecond[static_cast<std::size_t>(second)].push_back(stats.latencyMicros[i]);
  }
  std::vector<double> p99s;
  for (auto& lines : bySecond) {
    if (!lines.empty()) p99s.push_back(Percentile(lines, 0.99) / 1000.0);
  }
  Seconds99 result;
  result.seconds = static_cast<int>(p99s.size());
  for (const double p : p99s) result.over2ms += p > 2.0 ? 1 : 0;
  result.median = Percentile(p99s, 0.5);
  result.worst = p99s.empty() ? 0 : p99s.back();  // sorted by Percentile
  return result;
}

void Matches(benchmark::State& state, int servers, int garbageClients) {
  const int matches = 500;
  for (auto _ : state) {
    const auto cluster = StartCluster(servers);
    if (!cluster) return state.SkipWithError("the servers did not start (is redis-server installed?)");
    asio::io_context io;
    MatchStats stats;
    std::vector<std::shared_ptr<MatchPeer>> peers;
    for (int i = 0; i < matches; ++i) {
      const auto hostPort = cluster->ports[static_cast<std::size_t>(i % servers)];
      const auto joinerPort = cluster->ports[static_cast<std::size_t>((i + 1) % servers)];
      auto host = std::make_shared<MatchPeer>(io, hostPort, true, stats);
      auto joiner = std::make_shared<MatchPeer>(io, joinerPort, false, stats);
      host->Start([joiner](const std::string& code) { joiner->Join(code); });
      joiner->Start(nullptr);
      peers.push_back(host);
      peers.push_back(joiner);
    }
    RunUntil(io, Wall::now() + std::chrono::seconds(30),
             [&] { return stats.ready + stats.failed >= 2 * matches; });
    if (stats.ready < 2 * matches) return state.SkipWithError("not every match met");

    // The garbage comes from a thread of its own, so the honest players' lines do not
    // wait behind the spraying in the load run's own loop. Without garbage there is no
    // such thread: one spinning on an empty loop would take a core from the servers.
    std::atomic<bool> stop = false;
    std::uint64_t garbageBytes = 0;
    asio::io_context garbageIo;
    std::vector<std::shared_ptr<GarbageClient>> garbage;
    for (int i = 0; i < garbageClients; ++i) {
      garbage.push_back(std::make_shared<GarbageClient>(
          garbageIo, cluster->ports[static_cast<std::size_t>(i % servers)], garbageBytes, stop));
      garbage.back()->Start();
    }
    auto garbageWork = asio::make_work_guard(garbageIo);
    std::thread garbageThread;
    if (garbageClients > 0) garbageThread = std::thread([&] { garbageIo.run(); });

    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, 999);
    const auto until = Wall::now() + std::chrono::seconds(Seconds());
    for (auto& peer : peers) peer->SendLines(std::chrono::milliseconds(phase(random)), until);
    const double cpuBefore = cluster->CpuSeconds();
    const double serverWaitBefore = cluster->RunQueueWaitSeconds();
    const double ownWaitBefore = ThreadRunQueueWaitSeconds();
    const double pressureBefore = CpuPressureMicros();
    const double stolenBefore = StolenSeconds();
    const auto start = Wall::now();
    RunUntil(io, until, [] { return false; });
    stop = true;
    garbageWork.reset();
    garbageIo.stop();
    if (garbageThread.joinable()) garbageThread.join();
    const double cpu = cluster->CpuSeconds() - cpuBefore;
    const double serverWait = cluster->RunQueueWaitSeconds() - serverWaitBefore;
    const double ownWait = ThreadRunQueueWaitSeconds() - ownWaitBefore;
    const double pressure = CpuPressureMicros() - pressureBefore;
    const double stolen = StolenSeconds() - stolenBefore;
    const double elapsed = std::chrono::duration<double>(Wall::now() - start).count();
    RunUntil(io, Wall::now() + std::chrono::seconds(2),
             [&] { return stats.heard >= stats.sent; });  // the last lines

    const Seconds99 seconds = PerSecond(stats, start.time_since_epoch().count());  // before any sorting
    state.counters["matches"] = matches;
    state.counters["servers"] = servers;
    state.counters["server_cpu_pct"] = 100.0 * cpu / elapsed;
    state.counters["median_ms"] = Percentile(stats.latencyMicros, 0.5) / 1000.0;
    state.counters["p99_ms"] = Percentile(stats.latencyMicros, 0.99) / 1000.0;
    state.counters["p99_ms_median_second"] = seconds.median;
    state.counters["p99_ms_worst_second"] = seconds.worst;
    state.counters["seconds_p99_over_2ms"] = seconds.over2ms;
    state.counters["lines_sent"] = static_cast<double>(stats.sent);
    state.counters["lines_lost"] = static_cast<double>(stats.sent - std::min(stats.sent, stats.heard));
    state.counters["dropped_peers"] = stats.failed;
    // Where the time went (see services/README.md): before the other player's kernel
    // took the line in, and after, waiting for the load run's loop; how late the send
    // timers fired; how long the servers and this loop waited for a core; and the
    // machine's own contention (the share of time some task waited for a core, and the
    // cores' worth of time the hypervisor took).
    state.counters["to_kernel_p99_ms"] = Percentile(stats.toKernelMicros, 0.99) / 1000.0;
    state.counters["in_client_p99_ms"] = Percentile(stats.inClientMicros, 0.99) / 1000.0;
    state.counters["timer_late_p99_ms"] = Percentile(stats.timerLateMicros, 0.99) / 1000.0;
    state.counters["server_run_queue_ms_per_s"] = 1000.0 * serverWait / elapsed;
    state.counters["client_run_queue_ms_per_s"] = 1000.0 * ownWait / elapsed;
    state.counters["machine_cpu_pressure_pct"] = 100.0 * pressure / 1e6 / elapsed;
    state.counters["machine_stolen_cores"] = stolen / elapsed;
    if (garbageClients > 0) state.counters["garbage_mb"] = static_cast<double>(garbageBytes) / 1e6;
    PrintRelayTimes(*cluster);
    for (auto& peer : peers) peer->Close();
  }
}

void BM_RelayedMatchesOnOneServer(benchmark::State& state) { Matches(state, 1, 0); }
void BM_RelayedMatchesOnTwoServersSharingRedis(benchmark::State& state) { Matches(state, 2, 0); }
void BM_RelayedMatchesWhileFiftyClientsSendGarbage(benchmark::State& state) { Matches(state, 1, 50); }

// The machine's own floor for what a relay does: a message over loopback TCP to a
// thread blocked reading it, which writes it on over a second connection to the first
// thread, blocked reading in turn: two wake-ups, as a relayed line has (the server, the
// receiver), and no crypto, no event loop, nothing of ours. A thousand a second.
void BM_LoopbackFloorOfTwoWakeUps(benchmark::State& state) {
  for (auto _ : state) {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const auto pair = [&](tcp::socket& a, tcp::socket& b) {
      a.connect(acceptor.local_endpoint());
      acceptor.accept(b);
      a.set_option(tcp::no_delay(true));
      b.set_option(tcp::no_delay(true));
    };
    tcp::socket out(io), forwarderIn(io), forwarderOut(io), back(io);
    pair(out, forwarderIn);
    pair(forwarderOut, back);
    std::thread forwarder([&] {
      std::array<std::uint8_t, 86> message{};
      asio::error_code error;
      while (asio::read(forwarderIn, asio::buffer(message), error) == message.size())
        asio::write(forwarderOut, asio::buffer(message), error);
    });
    std::vector<double> micros;
    std::vector<std::int64_t> sentAt;
    std::array<std::uint8_t, 86> message{};
    const auto start = Wall::now();
    const auto until = start + std::chrono::seconds(Seconds());
    for (auto next = start; next < until; next += std::chrono::milliseconds(1)) {
      std::this_thread::sleep_until(next);
      const auto sent = Wall::now();
      asio::write(out, asio::buffer(message));
      asio::read(back, asio::buffer(message));
      micros.push_back(std::chrono::duration<double, std::micro>(Wall::now() - sent).count());
      sentAt.push_back(sent.time_since_epoch().count());
    }
    out.close();
    forwarder.join();
    MatchStats stats;
    stats.latencyMicros = micros;
    stats.sentAtNanos = sentAt;
    const Seconds99 seconds = PerSecond(stats, start.time_since_epoch().count());
    state.counters["median_ms"] = Percentile(micros, 0.5) / 1000.0;
    state.counters["p99_ms"] = Percentile(micros, 0.99) / 1000.0;
    state.counters["p99_ms_median_second"] = seconds.median;
    state.counters["p99_ms_worst_second"] = seconds.worst;
    state.counters["seconds_p99_over_2ms"] = seconds.over2ms;
  }
}

void BM_TenThousandIdleConnectionsClosedByTheTimeOut(benchmark::State& state) {
  const int connections = 10000;
  for (auto _ : state) {
    const auto cluster = StartCluster(1);
    if (!cluster) return state.SkipWithError("the server did not start");
    const double before = cluster->servers[0]->ResidentMegabytes();
    asio::io_context io;
    int open = 0, closed = 0;
    std::vector<std::shared_ptr<IdleConnection>> idle;
    for (int i = 0; i < connections; ++i) {
      idle.push_back(std::make_shared<IdleConnection>(io, cluster->ports[0], open, closed));
      idle.back()->Start();
    }
    const auto start = Wall::now();
    RunUntil(io, start + std::chrono::seconds(5), [&] { return open >= connections; });
    RunUntil(io, Wall::now() + std::chrono::milliseconds(500),
             [] { return false; });  // the server accepts them all
    const double peak = cluster->servers[0]->ResidentMegabytes();
    RunUntil(io, start + std::chrono::seconds(30), [&] { return closed >= open; });
    state.counters["connections"] = open;
    state.counters["closed_by_server"] = closed;
    state.counters["seconds_to_close_all"] = std::chrono::duration<double>(Wall::now() - start).count();
    state.counters["rss_mb_before"] = before;
    state.counters["rss_mb_with_all_open"] = peak;
    state.counters["kb_per_connection"] = (peak - before) * 1024.0 / std::max(1, open);
    state.counters["rss_mb_after"] = cluster->servers[0]->ResidentMegabytes();
  }
}

BENCHMARK(BM_RelayedMatchesOnOneServer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RelayedMatchesOnTwoServersSharingRedis)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_RelayedMatchesWhileFiftyClientsSendGarbage)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_LoopbackFloorOfTwoWakeUps)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TenThousandIdleConnectionsClosedByTheTimeOut)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace services::load

BENCHMARK_MAIN();
