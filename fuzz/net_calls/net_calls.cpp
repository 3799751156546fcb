// A call's payload from a peer: object id, call id, arguments. The arguments of every
// call the game knows are decoded with the types its handler declares; a call that
// decodes runs its handler once, and what it decoded encodes back to a form that
// decodes to the same again.
#include <cstdlib>
#include <span>
#include <vector>

#include "board/rules/HexCoord.h"
#include "online/net/wire/CallFrame.h"
#include "online/net/wire/CallHandlers.h"
#include "online/rules/PlayerMeta.h"

namespace {

using online::net::CallId;

template <class... Args>
void Check(CallId id, std::span<const std::uint8_t> arguments) {
  online::net::CallHandlers calls;
  int runs = 0;
  std::vector<std::uint8_t> encoded;
  calls.On<Args...>(id, [&](const online::net::CallContext&, const Args&... args) {
    ++runs;
    encoded = online::net::EncodeArguments(args...);
  });
  const auto& handler = *calls.Find(static_cast<std::uint32_t>(id));
  const bool ok = handler({}, arguments).ok();
  if (ok != (runs == 1)) std::abort();
  if (!ok) return;
  const std::vector<std::uint8_t> first = encoded;
  if (!handler({}, first).ok() || runs != 2 || encoded != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using board::HexCoord;
  using online::PlayerMeta;
  using online::net::PackedI32;
  using online::net::PackedU64;
  const auto call = online::net::DecodeCall({data, size});
  if (!call.ok()) return 0;
  if (online::net::EncodeCall(call.value()) != std::vector<std::uint8_t>(data, data + size)) {
    // A longer packed form of the object id than needed is allowed; it must still name the same object.
    const auto again = online::net::DecodeCall(online::net::EncodeCall(call.value()));
    if (!again.ok() || again.value().objectId != call.value().objectId) std::abort();
  }
  const std::span<const std::uint8_t> args = call.value().arguments;
  const auto id = static_cast<CallId>(call.value().callId);
  switch (id) {
    case CallId::SendClientMetaServerRpc:
    case CallId::SendHostMetaClientRpc:
      Check<PlayerMeta>(id, args);
      break;
    case CallId::SendMoveServerRpc:
      Check<HexCoord, HexCoord>(id, args);
      break;
    case CallId::BroadcastMoveClientRpc:
      Check<HexCoord, HexCoord, PackedU64>(id, args);
      break;
    case CallId::SetBlockMoveServerRpc:
    case CallId::SetBuildLineInProgressServerRpc:
    case CallId::ConfirmStakeServerRpc:
      Check<bool>(id, args);
      break;
    case CallId::SubmitMoveRpc:
    case CallId::SendStakeToClientClientRpc:
      Check<PackedI32>(id, args);
      break;
    case CallId::StartRoundRpc:
      Check<float>(id, args);
      break;
    case CallId::GridClickedRpc:
    case CallId::SpawnCubeRpc:
      Check<float, float, std::int32_t>(id, args);
      break;
    case CallId::SetCubeColorClientRpc:
      Check<PackedU64, std::int32_t>(id, args);
      break;
    default:
      if (online::net::FindCall(call.value().callId)) Check<>(id, args);  // the calls without arguments
      break;
  }
  return 0;
}
