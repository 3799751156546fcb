#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace online::net {

// Every remote call of the game, named on the wire by its 32-bit id. The ids of the
// match service, the first-move game and the network test scene are the ones the
// peers already use; the six calls of the stake handshake got theirs once, as the
// 32-bit FNV-1a hash of their names, and keep them for good.
enum class CallId : std::uint32_t {
  // Online match service.
  SendClientMetaServerRpc = 3924488392u,
  SendHostMetaClientRpc = 1494506369u,
  SendMoveServerRpc = 529473001u,
  BroadcastMoveClientRpc = 2769971844u,
  SetBlockMoveServerRpc = 1445698330u,
  ResetChooseBlockServerRpc = 3057369198u,
  EndBlockMoveServerRpc = 2526112435u,
  SetBuildLineInProgressServerRpc = 3918922018u,
  TimerEndClientRpc = 2325869156u,
  // Online first-move game.
  SubmitMoveRpc = 3943671854u,
  StartRoundRpc = 287655720u,
  ResetRoundRpc = 3027487679u,
  // Network test scene.
  GridClickedRpc = 3941215569u,
  SpawnCubeRpc = 1807526822u,
  SetCubeColorClientRpc = 3370785940u,
  // Stake handshake.
  ClientReadyServerRpc = 825402833u,
  SendStakeToClientClientRpc = 2525224161u,
  ConfirmStakeServerRpc = 185344391u,
  StakeDeclinedClientRpc = 1151830311u,
  ShowStartMatchUIRpc = 3980817266u,
  StartGameClientRpc = 3092610461u,
};

// Who may send a call and where it runs.
enum class CallRoute : std::uint8_t {
  ToHost,         // any peer sends it; it runs on the host with the sender's id
  HostToHost,     // only the host sends it, to itself
  HostToClients,  // only the host sends it; it runs on every client, the host included
};

struct CallInfo {
  CallId id;
  std::string_view name;
  CallRoute route;
};

inline constexpr std::array<CallInfo, 21> kCalls{{
    {CallId::SendClientMetaServerRpc, "SendClientMetaServerRpc", CallRoute::ToHost},
    {CallId::SendHostMetaClientRpc, "SendHostMetaClientRpc", CallRoute::HostToClients},
    {CallId::SendMoveServerRpc, "SendMoveServerRpc", CallRoute::ToHost},
    {CallId::BroadcastMoveClientRpc, "BroadcastMoveClientRpc", CallRoute::HostToClients},
    {CallId::SetBlockMoveServerRpc, "SetBlockMoveServerRpc", CallRoute::ToHost},
    {CallId::ResetChooseBlockServerRpc, "ResetChooseBlockServerRpc", CallRoute::ToHost},
    {CallId::EndBlockMoveServerRpc, "EndBlockMoveServerRpc", CallRoute::ToHost},
    {CallId::SetBuildLineInProgressServerRpc, "SetBuildLineInProgressServerRpc", CallRoute::ToHost},
    {CallId::TimerEndClientRpc, "TimerEndClientRpc", CallRoute::HostToClients},
    {CallId::SubmitMoveRpc, "SubmitMoveRpc", CallRoute::ToHost},
    {CallId::StartRoundRpc, "StartRoundRpc", CallRoute::ToHost},
    {CallId::ResetRoundRpc, "ResetRoundRpc", CallRoute::ToHost},
    {CallId::GridClickedRpc, "GridClickedRpc", CallRoute::ToHost},
    {CallId::SpawnCubeRpc, "SpawnCubeRpc", CallRoute::HostToHost},
    {CallId::SetCubeColorClientRpc, "SetCubeColorClientRpc", CallRoute::HostToClients},
    {CallId::ClientReadyServerRpc, "ClientReadyServerRpc", CallRoute::ToHost},
    {CallId::SendStakeToClientClientRpc, "SendStakeToClientClientRpc", CallRoute::HostToClients},
    {CallId::ConfirmStakeServerRpc, "ConfirmStakeServerRpc", CallRoute::ToHost},
    {CallId::StakeDeclinedClientRpc, "StakeDeclinedClientRpc", CallRoute::HostToClients},
    {CallId::ShowStartMatchUIRpc, "ShowStartMatchUIRpc", CallRoute::HostToClients},
    {CallId::StartGameClientRpc, "StartGameClientRpc", CallRoute::HostToClients},
}};

// The table's entry for a number off the wire; nothing for a number no call has.
constexpr std::optional<CallInfo> FindCall(std::uint32_t id) {
  for (const CallInfo& call : kCalls) {
    if (static_cast<std::uint32_t>(call.id) == id) return call;
  }
  return std::nullopt;
}

}  // namespace online::net
