#pragma once

#include "online/net/wire/Transport.h"

namespace online {

// What a connection notice means for a private-room match. The other player going
// away (the relay's notice, or the other side closing) is a win for the one who
// stays; this side's own link failing is a loss, so pulling the cable never wins a
// match; a connection this side ended itself, a room that is not private, a pause
// or a match already decided change nothing.
enum class LostConnectionOutcome { None, Win, Loss };

struct ConnectionNotice {
  bool paused = false;
  bool alreadyHandled = false;  // a disconnect has already ended this room
  bool privateLobby = false;
  net::DisconnectCause cause = net::DisconnectCause::PeerLeft;
};

// A client left: on the host a joiner, on a joiner itself (`ownId`).
LostConnectionOutcome OnClientDisconnect(const ConnectionNotice& notice, bool ownId);
// This peer's connection stopped.
LostConnectionOutcome OnConnectionStopped(const ConnectionNotice& notice);

}  // namespace online
