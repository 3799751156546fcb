#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "board/rules/HexCoord.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/CallHandlers.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/SecureChannel.h"
#include "platform/ServiceConnection.h"
#include "platform/TcpTransport.h"
#include "services/Server.h"

namespace {

namespace service = online::net::service;
using online::net::TransportEvent;
using Wall = std::chrono::steady_clock;

std::unique_ptr<services::BackgroundServer> StartServer() {
  services::ServerOptions options;
  options.port = 0;
  options.log = [](const std::string&) {};
  return services::BackgroundServer::Start(options).value();
}

// Polls until a whole frame has arrived on the transport; false when it never does.
bool AwaitFrame(platform::TcpTransport& transport, online::net::FrameDecoder& decoder,
                online::net::Frame& frame) {
  const auto giveUp = Wall::now() + std::chrono::seconds(5);
  while (Wall::now() < giveUp) {
    for (const TransportEvent& e : transport.Poll()) {
      if (e.type == TransportEvent::Type::Data) decoder.Feed(e.bytes);
    }
    auto next = decoder.Next();
    if (next.ok() && next.value()) {
      frame = std::move(*next.value());
      return true;
    }
  }
  return false;
}

// A remote call's round trip through the services on loopback: the joiner's drawn
// line goes as a call frame to the host through the relay (sealed by the joiner,
// forwarded by the server, opened by the host), the host reads it and calls back
// to the clients the same way. The counters give the median and the 99th percentile.
void BM_RemoteCallRoundTripThroughTheServer(benchmark::State& state) {
  const auto server = StartServer();
  platform::TcpTransportOptions options;
  options.port = server->port();
  platform::TcpTransport host(options);
  platform::TcpTransport joiner(options);
  (void)host.StartHost();
  (void)joiner.StartClient();
  bool hostSees = false, joinerSees = false;
  const auto giveUp = Wall::now() + std::chrono::seconds(10);
  while (!(hostSees && joinerSees) && Wall::now() < giveUp) {
    for (const auto& e : host.Poll()) hostSees = hostSees || e.type == TransportEvent::Type::Connected;
    for (const auto& e : joiner.Poll()) joinerSees = joinerSees || e.type == TransportEvent::Type::Connected;
  }
  if (!hostSees || !joinerSees) return state.SkipWithError("the peers did not meet");

  const auto arguments = online::net::EncodeArguments(board::HexCoord{3, -5, 2}, board::HexCoord{4, -5, 1});
  const auto call = *online::net::EncodeFrame(
      online::net::FrameKind::CallToHost,
      online::net::EncodeCall(
          {1, static_cast<std::uint32_t>(online::net::CallId::SendMoveServerRpc), arguments}));
  online::net::FrameDecoder atHost, atJoiner;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Wall::now();
    joiner.Send(platform::TcpTransport::kPeer, call);
    online::net::Frame frame;
    if (!AwaitFrame(host, atHost, frame)) return state.SkipWithError("the call did not arrive");
    const auto decoded = online::net::DecodeCall(frame.payload);
    const auto answer = *online::net::EncodeFrame(online::net::FrameKind::CallToClients,
                                                  online::net::EncodeCall(decoded.value()));
    host.Send(platform::TcpTransport::kPeer, answer);
    if (!AwaitFrame(joiner, atJoiner, frame)) return state.SkipWithError("the answer did not arrive");
    micros.push_back(std::chrono::duration<double, std::micro>(Wall::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_RemoteCallRoundTripThroughTheServer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The relay's throughput: the host's connection sends frames of 100 sealed bytes as
// fast as it can and the joiner's reads them. The server works on one thread, so the
// frames per second are the frames per second of one core.
void BM_RelayedFramesPerSecondOnOneServerThread(benchmark::State& state) {
  const auto server = StartServer();
  auto host = platform::ServiceConnection::Connect("127.0.0.1", server->port()).value();
  auto joiner = platform::ServiceConnection::Connect("127.0.0.1", server->port()).value();
  const auto signIn = [](platform::ServiceConnection& c) {
    service::Request q;
    q.op = service::Op::SignIn;
    q.environment = "production";
    return c.Call(q).value().token;
  };
  service::Request allocate;
  allocate.op = service::Op::RelayAllocate;
  allocate.token = signIn(*host);
  const service::Reply allocated = host->Call(allocate).value();
  service::Request join;
  join.op = service::Op::RelayJoin;
  join.token = signIn(*joiner);
  join.relayCode = allocated.joinCode;
  if (joiner->Call(join).value().status != service::Status::Ok) return state.SkipWithError("no join");
  (void)host->Read();  // the joiner's arrival

  const service::RelayCipher cipher(allocated.key);
  std::vector<std::uint8_t> payload{service::kJoinerPeer};
  const auto sealed = cipher.Seal(service::kHostPeer, std::vector<std::uint8_t>(60, 7));
  payload.insert(payload.end(), sealed.begin(), sealed.end());
  constexpr int kBatch = 2000;
  std::int64_t frames = 0;
  for (auto _ : state) {
    std::thread sender([&] {
      for (int i = 0; i < kBatch; ++i) (void)host->Send(service::Kind::RelaySend, payload);
    });
    for (int i = 0; i < kBatch; ++i) {
      if (!joiner->Read().ok()) break;
    }
    sender.join();
    frames += kBatch;
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayedFramesPerSecondOnOneServerThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
