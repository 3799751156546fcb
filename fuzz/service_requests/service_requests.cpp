// A request as a client could send it, read and served by the services. The first
// byte picks whether the request carries a signed-in player's real token (so the
// fuzzer reaches past the token check) and on which connection it comes. Whatever
// the bytes, a request either reads whole or is refused, what reads writes back to
// the same request, and every request that reads is answered on its own connection
// first.
#include <chrono>
#include <cstdlib>
#include <vector>

#include "online/net/wire/ServiceProtocol.h"
#include "services/MemoryStore.h"
#include "services/ServiceCore.h"

namespace service = online::net::service;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t control = data[0];
  std::vector<std::uint8_t> bytes(data + 1, data + size);

  services::MemoryStore store;
  const auto now = services::Clock::time_point(std::chrono::hours(1));
  services::ServiceCore core(
      store, "production", [now] { return now; }, [](const std::string&) {});
  service::Request signIn;
  signIn.op = service::Op::SignIn;
  signIn.environment = "production";
  const auto signedIn = core.HandleRequest(1, service::EncodeRequest(signIn));
  if (!signedIn.ok()) std::abort();
  const service::Token token =
      service::ParseReply(service::Op::SignIn, signedIn.value()[0].payload).value().token;
  // A lobby and an allocation to aim at.
  service::Request allocate;
  allocate.op = service::Op::RelayAllocate;
  allocate.token = token;
  (void)core.HandleRequest(1, service::EncodeRequest(allocate));
  service::Request create;
  create.op = service::Op::LobbyCreate;
  create.token = token;
  create.name = "Hall";
  (void)core.HandleRequest(1, service::EncodeRequest(create));

  if ((control & 1) != 0 && bytes.size() >= 5 + token.size())
    std::copy(token.begin(), token.end(), bytes.begin() + 5);
  const services::SessionId session = (control & 2) != 0 ? 1 : 2;

  const auto parsed = service::ParseRequest(bytes);
  if (parsed.ok()) {
    const std::vector<std::uint8_t> again = service::EncodeRequest(parsed.value());
    const auto reread = service::ParseRequest(again);
    if (!reread.ok() || service::EncodeRequest(reread.value()) != again) std::abort();
  }
  const auto served = core.HandleRequest(session, bytes);
  if (served.ok() != parsed.ok()) std::abort();
  if (served.ok()) {
    const services::Outbound& reply = served.value().front();
    if (reply.to != session || reply.kind != service::Kind::Reply) std::abort();
    const auto read = service::ParseReply(parsed.value().op, reply.payload);
    if (!read.ok() || read.value().id != parsed.value().id) std::abort();
  }
  (void)core.SessionClosed(session);
  return 0;
}
