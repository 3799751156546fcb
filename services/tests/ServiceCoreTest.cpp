#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/MemoryStore.h"
#include "services/ServiceCore.h"
#include "services/tests/ManualClock.h"

namespace services {
namespace {

namespace service = online::net::service;

class ServiceCoreTest : public ::testing::Test {
 protected:
  // The reply to a request on a session, which must be the first frame sent back.
  service::Reply Call(SessionId session, service::Request request) {
    auto out = core.HandleRequest(session, service::EncodeRequest(request));
    EXPECT_TRUE(out.ok());
    if (!out.ok()) return {};
    EXPECT_EQ(out.value().front().to, session);
    EXPECT_EQ(out.value().front().kind, service::Kind::Reply);
    return service::ParseReply(request.op, out.value().front().payload).value();
  }
  service::Reply SignIn(SessionId session) {
    service::Request request;
    request.op = service::Op::SignIn;
    request.environment = "production";
    return Call(session, request);
  }
  static service::Request Op(service::Op op, const service::Token& token) {
    service::Request request;
    request.op = op;
    request.token = token;
    request.name = "Hall";
    return request;
  }

  testing::ManualClock clock;
  testing::LogLines log;
  MemoryStore store;
  ServiceCore core{store, "production", clock.clock(), log.log()};
};

TEST_F(ServiceCoreTest, SignInGivesEachPlayerAnIdAndATokenOfItsOwn) {
  const service::Reply a = SignIn(1);
  const service::Reply b = SignIn(2);
  ASSERT_EQ(a.status, service::Status::Ok);
  EXPECT_NE(a.playerId, b.playerId);
  EXPECT_NE(a.token, b.token);
  EXPECT_NE(a.token, service::Token{});
}

TEST_F(ServiceCoreTest, SignInToAnotherEnvironmentIsRefused) {
  service::Request request;
  request.op = service::Op::SignIn;
  request.environment = "staging";
  EXPECT_EQ(Call(1, request).status, service::Status::Refused);
}

TEST_F(ServiceCoreTest, EveryRequestNeedsTheTokenOfTheConnectionsPlayer) {
  const service::Reply a = SignIn(1);
  const service::Reply b = SignIn(2);
  service::Token forged = a.token;
  forged[0] ^= 1;
  for (const service::Op op : {service::Op::LobbyCreate, service::Op::LobbyQuery, service::Op::RelayAllocate,
                               service::Op::RelayJoin, service::Op::LobbyHeartbeat}) {
    EXPECT_EQ(Call(1, Op(op, forged)).status, service::Status::Refused) << static_cast<int>(op);
    EXPECT_EQ(Call(1, Op(op, service::Token{})).status, service::Status::Refused) << static_cast<int>(op);
    EXPECT_EQ(Call(1, Op(op, b.token)).status, service::Status::Refused)
        << "one connection speaks for one player: " << static_cast<int>(op);
  }
  EXPECT_EQ(Call(1, Op(service::Op::LobbyQuery, a.token)).status, service::Status::Ok);
  EXPECT_EQ(Call(3, Op(service::Op::LobbyQuery, a.token)).status, service::Status::Ok)
      << "a player may use a second connection";
}

TEST_F(ServiceCoreTest, AMalformedRequestIsAnErrorForTheConnection) {
  const service::Reply a = SignIn(1);
  std::vector<std::uint8_t> good = service::EncodeRequest(Op(service::Op::LobbyQuery, a.token));
  std::vector<std::uint8_t> unknownOp = good;
  unknownOp[4] = 77;
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<std::uint8_t> shortened(good.begin(), good.end() - 1);
  for (const auto& bytes : {unknownOp, trailing, shortened, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(core.HandleRequest(1, bytes).ok());
  }
  EXPECT_TRUE(core.HandleRequest(1, good).ok());
}

TEST_F(ServiceCoreTest, AHostAndAJoinerMeetThroughTheLobbyAndTheRelay) {
  const service::Reply host = SignIn(1);
  const service::Reply guest = SignIn(2);
  const service::Reply allocated = Call(1, Op(service::Op::RelayAllocate, host.token));
  ASSERT_EQ(allocated.status, service::Status::Ok);
  service::Request create = Op(service::Op::LobbyCreate, host.token);
  create.relayCode = allocated.joinCode;
  ASSERT_EQ(Call(1, create).status, service::Status::Ok);

  const service::Reply found = Call(2, Op(service::Op::LobbyQuery, guest.token));
  ASSERT_EQ(found.entries.size(), 1u);
  service::Request join = Op(service::Op::RelayJoin, guest.token);
  join.relayCode = found.entries[0].relayCode;
  auto out = core.HandleRequest(2, service::EncodeRequest(join));
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(out.value().size(), 2u) << "the reply and the host's notice";
  EXPECT_EQ(service::ParseReply(service::Op::RelayJoin, out.value()[0].payload).value().key, allocated.key);
  EXPECT_EQ(out.value()[1].to, 1u);

  const auto notices = core.SessionClosed(1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].to, 2u);
}

}  // namespace
}  // namespace services
