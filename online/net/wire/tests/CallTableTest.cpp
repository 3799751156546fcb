/*
 * Checks the kCalls table and the FindCall lookup that turns an id from the wire into an entry.
 * One test walks the whole table for duplicates, the others compare chosen ids with literal
 * numbers, so a change to an id or route shows up even when the table still agrees with itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

#include "online/net/wire/CallId.h"

namespace online::net {
namespace {

TEST(CallTable, EveryCallHasItsOwnIdAndName) {
  std::set<std::uint32_t> ids;
  std::set<std::string_view> names;
  for (const CallInfo& call : kCalls) {
    // insert reports false for a value already in the set, so a duplicate fails at its second
    // appearance and the message names that call.
    EXPECT_TRUE(ids.insert(static_cast<std::uint32_t>(call.id)).second) << call.name;
    EXPECT_TRUE(names.insert(call.name).second) << call.name;
    EXPECT_EQ(FindCall(static_cast<std::uint32_t>(call.id))->name, call.name);
  }
  EXPECT_FALSE(FindCall(0));
  EXPECT_FALSE(FindCall(12345));
}

// The handshake's ids were chosen once; a peer of an older build must keep finding
// them, so they never change.
TEST(CallTable, TheHandshakeIdsStayAsChosen) {
  struct Pinned {
    CallId id;
    std::uint32_t value;
    CallRoute route;
  };
  constexpr Pinned pinned[] = {
      {CallId::ClientReadyServerRpc, 825402833u, CallRoute::ToHost},
      {CallId::SendStakeToClientClientRpc, 2525224161u, CallRoute::HostToClients},
      {CallId::ConfirmStakeServerRpc, 185344391u, CallRoute::ToHost},
      {CallId::StakeDeclinedClientRpc, 1151830311u, CallRoute::HostToClients},
      {CallId::ShowStartMatchUIRpc, 3980817266u, CallRoute::HostToClients},
      {CallId::StartGameClientRpc, 3092610461u, CallRoute::HostToClients},
  };
  for (const Pinned& p : pinned) {
    EXPECT_EQ(static_cast<std::uint32_t>(p.id), p.value);
    // ASSERT rather than EXPECT: it ends the test before the next line would dereference an empty
    // result.
    ASSERT_TRUE(FindCall(p.value));
    EXPECT_EQ(FindCall(p.value)->route, p.route) << FindCall(p.value)->name;
  }
}

TEST(CallTable, RoutesFollowWhoMaySend) {
  EXPECT_EQ(FindCall(529473001u)->route, CallRoute::ToHost);          // a move, from either peer
  EXPECT_EQ(FindCall(2769971844u)->route, CallRoute::HostToClients);  // its relay
  EXPECT_EQ(FindCall(1807526822u)->route, CallRoute::HostToHost);     // the test scene's spawn
  EXPECT_EQ(FindCall(3370785940u)->route, CallRoute::HostToClients);
}

}  // namespace
}  // namespace online::net
