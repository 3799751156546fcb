#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/rules/HexCoord.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "online/net/NetworkLayer.h"
#include "online/net/Networked.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/CallHandlers.h"
#include "online/net/wire/Frame.h"
#include "online/net/wire/MemoryTransport.h"

namespace {

using online::net::CallId;

constexpr board::HexCoord kFrom{3, -5, 2};
constexpr board::HexCoord kTo{4, -5, 1};

std::vector<std::uint8_t> MoveFrame() {
  const auto arguments = online::net::EncodeArguments(kFrom, kTo);
  const auto call =
      online::net::EncodeCall({1, static_cast<std::uint32_t>(CallId::SendMoveServerRpc), arguments});
  return *online::net::EncodeFrame(online::net::FrameKind::CallToHost, call);
}

// A drawn line as it leaves a peer: arguments, call head, frame.
void BM_EncodeMoveCall(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MoveFrame());
}
BENCHMARK(BM_EncodeMoveCall);

// The same line as the host takes it in: the frame cut from the stream, the call head
// read, both coordinates decoded and checked to the last byte, the handler run.
void BM_DecodeMoveCall(benchmark::State& state) {
  const auto bytes = MoveFrame();
  online::net::CallHandlers calls;
  board::HexCoord seen;
  calls.On<board::HexCoord, board::HexCoord>(
      CallId::SendMoveServerRpc,
      [&seen](const online::net::CallContext&, board::HexCoord a, board::HexCoord) { seen = a; });
  online::net::FrameDecoder decoder;
  for (auto _ : state) {
    decoder.Feed(bytes);
    auto frame = decoder.Next();
    const auto call = online::net::DecodeCall(frame.value()->payload);
    const auto* handler = calls.Find(call.value().callId);
    benchmark::DoNotOptimize((*handler)({1}, call.value().arguments).ok());
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_DecodeMoveCall);

// A batch of 20 changed values as the host writes it: object id, value index, value.
std::vector<std::uint8_t> ValuesFrame(std::int32_t base) {
  online::net::WireWriter w;
  w.WritePackedUInt64(20);
  for (std::uint64_t i = 0; i < 20; ++i) {
    w.WritePackedUInt64(1 + i / 7);
    w.WritePackedUInt64(i % 7);
    w.WriteInt32(base + static_cast<std::int32_t>(i));
  }
  return *online::net::EncodeFrame(online::net::FrameKind::Values, w.bytes());
}

void BM_EncodeValuesFrame20(benchmark::State& state) {
  std::int32_t base = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ValuesFrame(++base));
}
BENCHMARK(BM_EncodeValuesFrame20);

void BM_DecodeValuesFrame20(benchmark::State& state) {
  const auto bytes = ValuesFrame(100);
  online::net::FrameDecoder decoder;
  std::int64_t sum = 0;
  for (auto _ : state) {
    decoder.Feed(bytes);
    auto frame = decoder.Next();
    online::net::WireReader r(frame.value()->payload);
    const std::uint64_t count = r.ReadPackedUInt64();
    for (std::uint64_t i = 0; i < count; ++i) {
      sum += static_cast<std::int64_t>(r.ReadPackedUInt64() + r.ReadPackedUInt64()) + r.ReadInt32();
    }
    benchmark::DoNotOptimize(r.Finish().ok());
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DecodeValuesFrame20);

// Twenty values a host changes in one frame, through the whole layer: batched and sent
// at the host's frame end, applied and told on the joiner in its next frame.
class Twenty : public online::net::Networked {
 public:
  std::vector<online::net::Replicated<std::int32_t>> values =
      std::vector<online::net::Replicated<std::int32_t>>(20);
  int notices = 0;

 protected:
  void DeclareReplicated(std::vector<online::net::ReplicatedBase*>& out) override {
    for (auto& value : values) out.push_back(&value);
  }
  void OnNetworkSpawn() override {
    for (auto& value : values) value.OnChanged.Subscribe([this](int, int) { ++notices; });
  }
};

void BM_LayerFrameOf20Changes(benchmark::State& state) {
  engine::LogCapture quiet;
  online::net::MemoryNetwork network;
  engine::World host;
  engine::World joiner;
  Twenty& hostSide = host.CreateObject("Twenty").AddComponent<Twenty>();
  Twenty& joinerSide = joiner.CreateObject("Twenty").AddComponent<Twenty>();
  for (engine::World* world : {&host, &joiner}) {
    world->System<online::net::NetworkLayer>().SetTransport(
        std::make_unique<online::net::MemoryTransport>(network, "bench"));
  }
  (void)host.System<online::net::NetworkLayer>().StartHost();
  (void)joiner.System<online::net::NetworkLayer>().StartClient();
  host.Step(1.0f / 60.0f);
  joiner.Step(1.0f / 60.0f);
  std::int32_t next = 0;
  for (auto _ : state) {
    ++next;
    for (auto& value : hostSide.values) (void)value.Set(next);
    host.Step(1.0f / 60.0f);
    joiner.Step(1.0f / 60.0f);
  }
  if (joinerSide.notices != 20 * static_cast<int>(state.iterations()))
    state.SkipWithError("changes went missing");
}
BENCHMARK(BM_LayerFrameOf20Changes);

}  // namespace
