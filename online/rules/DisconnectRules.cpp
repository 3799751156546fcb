/*
 * Turns a connection notice into a result in two steps, the Ignored gate and then the cause. Both
 * entry points share them, so they differ only in the ownId test. Nothing is stored here: the
 * caller must keep alreadyHandled up to date, or a leave followed by a stop would be decided
 * twice.
 */
#include "online/rules/DisconnectRules.h"

namespace online {
namespace {

LostConnectionOutcome ByCause(net::DisconnectCause cause) {
  switch (cause) {
    case net::DisconnectCause::PeerLeft:
      return LostConnectionOutcome::Win;
    case net::DisconnectCause::ConnectionLost:
      return LostConnectionOutcome::Loss;
    case net::DisconnectCause::Requested:
      break;
  }
  return LostConnectionOutcome::None;
}

bool Ignored(const ConnectionNotice& notice) {
  return notice.paused || notice.alreadyHandled || !notice.privateLobby;
}

}  // namespace

LostConnectionOutcome OnClientDisconnect(const ConnectionNotice& notice, bool ownId) {
  // A joiner's own leave is decided by the stop that follows it.
  if (Ignored(notice) || ownId) return LostConnectionOutcome::None;
  return ByCause(notice.cause);
}

LostConnectionOutcome OnConnectionStopped(const ConnectionNotice& notice) {
  if (Ignored(notice)) return LostConnectionOutcome::None;
  return ByCause(notice.cause);
}

}  // namespace online
