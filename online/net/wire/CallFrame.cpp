/*
 * Packs a remote call into a frame payload and unpacks it; the reads must keep the order of the
 * writes, and the arguments are whatever bytes remain.
 */
#include "online/net/wire/CallFrame.h"

#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireWriter.h"

namespace online::net {

std::vector<std::uint8_t> EncodeCall(const CallFrame& call) {
  WireWriter w;
  w.WritePackedUInt64(call.objectId);
  w.WriteUInt32(call.callId);
  w.WriteBytes(call.arguments);
  return w.Take();
}

base::Result<CallFrame> DecodeCall(std::span<const std::uint8_t> payload) {
  WireReader r(payload);
  CallFrame call;
  call.objectId = r.ReadPackedUInt64();
  call.callId = r.ReadUInt32();
  const auto rest = r.ReadRest();
  // One check covers all three reads.
  if (!r.ok()) return base::Error{r.error()};
  call.arguments.assign(rest.begin(), rest.end());
  return call;
}

}  // namespace online::net
