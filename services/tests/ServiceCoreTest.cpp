/*
 * Drives ServiceCore in process, without sockets: a request struct is encoded, handed to
 * HandleRequest under a session number, and the frames that come back are decoded and checked. The
 * fixture gives each test a fresh core over a store of its own, so a test has to sign in first to
 * get a token for the other operations. The last test puts two cores over one store and records
 * what one hands to the other, then replays it by hand.
 */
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
    // EXPECT does not stop the function, so an error leaves here with a default Reply instead of
    // reading a value that is not there.
    if (!out.ok()) return {};
    // front() needs at least one frame, so this helper suits requests answered on the spot; tests
    // that expect an error or look at several frames call HandleRequest themselves.
    EXPECT_EQ(out.value().front().to, session);
    EXPECT_EQ(out.value().front().kind, service::Kind::Reply);
    // The payload is read according to the op that was asked, so the request's own op is passed
    // along.
    return service::ParseReply(request.op, out.value().front().payload).value();
  }
  service::Reply SignIn(SessionId session) {
    service::Request request;
    request.op = service::Op::SignIn;
    request.environment = "production";
    return Call(session, request);
  }
  // One shape serves every op that needs a token; callers add fields such as relayCode to the
  // returned copy.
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
  // Declared last because it is built from the members above: they are constructed before it and
  // destroyed after it.
  ServiceCore core{store, "production", clock.clock(), log.log()};
};

TEST_F(ServiceCoreTest, SignInGivesEachPlayerAnIdAndATokenOfItsOwn) {
  const service::Reply a = SignIn(1);
  const service::Reply b = SignIn(2);
  ASSERT_EQ(a.status, service::Status::Ok);
  EXPECT_NE(a.playerId, b.playerId);
  EXPECT_NE(a.token, b.token);
  // Two differing tokens would not show that a's was filled in at all; comparing it with a default
  // Token does.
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
  // Xor with 1 flips the lowest bit, so the byte is sure to change (6 becomes 7) and the forged
  // token is one bit away from the real one.
  forged[0] ^= 1;
  for (const service::Op op : {service::Op::LobbyCreate, service::Op::LobbyQuery, service::Op::RelayAllocate,
                               service::Op::RelayJoin, service::Op::LobbyHeartbeat}) {
    // Each op is tried with three wrong tokens: one nearly right, an unset one, and b's, which is
    // valid but belongs to the player of session 2.
    EXPECT_EQ(Call(1, Op(op, forged)).status, service::Status::Refused) << static_cast<int>(op);
    EXPECT_EQ(Call(1, Op(op, service::Token{})).status, service::Status::Refused) << static_cast<int>(op);
    EXPECT_EQ(Call(1, Op(op, b.token)).status, service::Status::Refused)
        << "one connection speaks for one player: " << static_cast<int>(op);
  }
  // After fifteen refusals the right token still works here, so a refused request neither uses up
  // the token nor shuts out the session.
  EXPECT_EQ(Call(1, Op(service::Op::LobbyQuery, a.token)).status, service::Status::Ok);
  EXPECT_EQ(Call(3, Op(service::Op::LobbyQuery, a.token)).status, service::Status::Ok)
      << "a player may use a second connection";
}

TEST_F(ServiceCoreTest, AMalformedRequestIsAnErrorForTheConnection) {
  const service::Reply a = SignIn(1);
  std::vector<std::uint8_t> good = service::EncodeRequest(Op(service::Op::LobbyQuery, a.token));
  std::vector<std::uint8_t> unknownOp = good;
  // Relies on the op lying at byte 4 of an encoded request and on 77 being no known op; a change
  // to either has to be followed here.
  unknownOp[4] = 77;
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<std::uint8_t> shortened(good.begin(), good.end() - 1);
  for (const auto& bytes : {unknownOp, trailing, shortened, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(core.HandleRequest(1, bytes).ok());
  }
  // The unaltered bytes pass, so the failures above come from the alterations, and four errors
  // have not made the core drop the session.
  EXPECT_TRUE(core.HandleRequest(1, good).ok());
}

TEST_F(ServiceCoreTest, AHostAndAJoinerMeetThroughTheLobbyAndTheRelay) {
  const service::Reply host = SignIn(1);
  const service::Reply guest = SignIn(2);
  const service::Reply allocated = Call(1, Op(service::Op::RelayAllocate, host.token));
  ASSERT_EQ(allocated.status, service::Status::Ok);
  service::Request create = Op(service::Op::LobbyCreate, host.token);
  // The lobby entry carries the relay code to the guest, which is why the allocation has to come
  // before the room is created.
  create.relayCode = allocated.joinCode;
  ASSERT_EQ(Call(1, create).status, service::Status::Ok);

  const service::Reply found = Call(2, Op(service::Op::LobbyQuery, guest.token));
  ASSERT_EQ(found.entries.size(), 1u);
  service::Request join = Op(service::Op::RelayJoin, guest.token);
  join.relayCode = found.entries[0].relayCode;
  auto out = core.HandleRequest(2, service::EncodeRequest(join));
  ASSERT_TRUE(out.ok());
  ASSERT_EQ(out.value().size(), 2u) << "the reply and the host's notice";
  // The order of the frames counts: the joiner's reply comes first, with the same key the host was
  // given, and the host's notice second.
  EXPECT_EQ(service::ParseReply(service::Op::RelayJoin, out.value()[0].payload).value().key, allocated.key);
  EXPECT_EQ(out.value()[1].to, 1u);

  // Closing the host's session yields a notice for the guest's session, the other end of the
  // relay.
  const auto notices = core.SessionClosed(1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].to, 2u);
}

}  // namespace
}  // namespace services

namespace services {
namespace {

// Two servers' cores over one store, as two relay servers over one Redis.
TEST(SharedStoreCores, AJoinCodeHeldByTheOtherServerGoesOnThereAndIsAnsweredFromThere) {
  testing::ManualClock clock;
  testing::LogLines log;
  MemoryStore store(clock.clock());
  ServiceCore a{store, "production", clock.clock(), log.log()};
  ServiceCore b{store, "production", clock.clock(), log.log()};
  // Holds the joiner's session on the core that hands over, the holder's address and a copy of the
  // request; the callback gets a span, which does not own its bytes.
  struct Handed {
    SessionId session = 0;
    std::string server;
    std::vector<std::uint8_t> request;
  };
  std::vector<Handed> handed;
  // Both callbacks append to the same list, so its size also shows that the other core handed
  // nothing over. The addresses are not connected to; they only have to come back in `server`.
  a.ShareRelays("10.0.0.1:27460",
                [&](SessionId s, const std::string& server, std::span<const std::uint8_t> r) {
                  handed.push_back({s, server, {r.begin(), r.end()}});
                });
  b.ShareRelays("10.0.0.2:27460",
                [&](SessionId s, const std::string& server, std::span<const std::uint8_t> r) {
                  handed.push_back({s, server, {r.begin(), r.end()}});
                });
  // value() insists on success but accepts an empty list of frames, which the handed-over join
  // below needs.
  const auto call = [](ServiceCore& core, SessionId session, service::Request request) {
    return core.HandleRequest(session, service::EncodeRequest(request)).value();
  };
  service::Request signIn;
  signIn.op = service::Op::SignIn;
  signIn.environment = "production";
  const auto token = [&](ServiceCore& core, SessionId s) {
    return service::ParseReply(service::Op::SignIn, call(core, s, signIn).front().payload).value().token;
  };
  service::Request allocate;
  allocate.op = service::Op::RelayAllocate;
  allocate.token = token(a, 1);
  const auto allocated =
      service::ParseReply(service::Op::RelayAllocate, call(a, 1, allocate).front().payload).value();

  service::Request join;
  join.op = service::Op::RelayJoin;
  join.token = token(b, 7);  // signed in on the other server: the shared store knows it on both
  join.relayCode = allocated.joinCode;
  EXPECT_TRUE(call(b, 7, join).empty()) << "no answer from here: the holder answers";
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].session, 7u);
  EXPECT_EQ(handed[0].server, "10.0.0.1:27460");
  EXPECT_EQ(handed[0].request, service::EncodeRequest(join)) << "the joiner's own request, token and all";

  // Replayed at the holder, it is an ordinary join.
  const auto there = call(a, 40, join);
  const auto joined = service::ParseReply(service::Op::RelayJoin, there.front().payload).value();
  EXPECT_EQ(joined.status, service::Status::Ok);
  EXPECT_EQ(joined.key, allocated.key);

  // The same allocate request now goes out under the joiner's token, on the core that passed the
  // join on and not on the one that holds the relay.
  allocate.token = join.token;
  EXPECT_EQ(
      service::ParseReply(service::Op::RelayAllocate, call(b, 7, allocate).front().payload).value().status,
      service::Status::Refused)
      << "a joiner carried elsewhere is in an allocation already";
  // The request sent before and after this call is the same, so the refusal came from the
  // remembered join and this call is what clears it.
  b.RemoteRelayEnded(7);
  EXPECT_EQ(
      service::ParseReply(service::Op::RelayAllocate, call(b, 7, allocate).front().payload).value().status,
      service::Status::Ok);
}

}  // namespace
}  // namespace services
