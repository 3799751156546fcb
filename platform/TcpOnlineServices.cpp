/*
 * Runs the online services' blocking calls on one worker thread and hands the results back to
 * whoever calls Poll. A public call wraps its work with Run, Work executes the jobs in order, and
 * the finished result waits in finished_ until Poll completes the call. Lobby requests go through
 * Ask over a shared connection, which Initialize must have opened, and carry the token that
 * SignInAnonymously stored. Relay allocations open connections of their own, which later move into
 * a transport. The mutex guards the queues, the lobby pointer and the sign-in state, and is not
 * held during network traffic.
 */
#include "platform/TcpOnlineServices.h"

#include <charconv>
#include <chrono>

namespace platform {

namespace service = online::net::service;

namespace {

constexpr auto kPingEvery = std::chrono::seconds(2);

// Carries the open relay connection inside a RelayAllocation until MakeRelayTransport takes it.
// Copies of the allocation share this one hold.
struct TcpRelayHold final : RelayHold {
  RelayLink link;
};

// Reads a whole number from a room's data. A missing key gives `absent`, but a key that is present
// has to parse to its end: "25" gives 25, while "25x", an empty text and "3000000000", which
// overflows 32 bits, are errors.
base::Result<std::int32_t> ParseInt32(const std::map<std::string, std::string>& data, const std::string& key,
                                      std::int32_t absent) {
  const auto it = data.find(key);
  if (it == data.end()) return absent;
  std::int32_t value = 0;
  const std::string& text = it->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size())
    return base::Error{"the room's " + key + " is not a number"};
  return value;
}

}  // namespace

TcpOnlineServices::TcpOnlineServices(std::string host, std::uint16_t port)
    : host_(std::move(host)), port_(port) {
  // Started once every member it reads exists.
  worker_ = std::thread([this] { Work(); });
}

TcpOnlineServices::~TcpOnlineServices() {
  std::shared_ptr<ServiceConnection> lobby;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Copied under the lock so that the connection stays alive for the Close below, which runs
    // unlocked.
    lobby = lobby_;
  }
  wake_.notify_all();
  // A job may be blocked reading on this connection. Closing it makes that read fail, so the
  // worker can get back to its loop, see stopping_ and let join return.
  if (lobby) lobby->Close();
  worker_.join();
}

// The worker's loop. It holds the lock while looking at shared state and gives it up for network
// traffic and jobs.
void TcpOnlineServices::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    // False means two seconds passed with neither a job nor a stop, and then a ping is due. A
    // steady flow of jobs sends no pings, as their requests are traffic already.
    if (!wake_.wait_for(lock, kPingEvery, [this] { return stopping_ || !jobs_.empty(); })) {
      // Idle: the server cuts a connection that says nothing for a while.
      const std::shared_ptr<ServiceConnection> lobby = lobby_;
      lock.unlock();
      if (lobby) (void)lobby->Send(service::Kind::Ping, {});
      lock.lock();
      continue;
    }
    // Checked before the queue, so jobs still waiting at shutdown are dropped and their calls stay
    // unfinished.
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Jobs lock the mutex themselves, in Ask and Post for example, and it is not recursive:
    // running one with the lock held would hang the worker.
    lock.unlock();
    job();
    lock.lock();
  }
}

void TcpOnlineServices::Post(std::function<void()> done) {
  const std::lock_guard lock(mutex_);
  finished_.push_back(std::move(done));
}

// Queues `work` for the worker and returns at once with a call that is still open. The job shares
// ownership of the call, so a caller may drop it without harm to the job. Finish is not called on
// the worker but posted, so it runs in the thread that calls Poll.
template <class T>
PendingCall<T> TcpOnlineServices::Run(std::function<base::Result<T>()> work) {
  auto call = std::make_shared<ServiceCall<T>>();
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back([this, call, work = std::move(work)] {
      // Held by shared pointer because std::function needs a copyable callable, and a result need
      // not be copyable.
      auto result = std::make_shared<base::Result<T>>(work());
      Post([call, result] { call->Finish(std::move(*result)); });
    });
  }
  wake_.notify_all();
  return call;
}

void TcpOnlineServices::Poll() {
  std::vector<std::function<void()>> finished;
  {
    const std::lock_guard lock(mutex_);
    // Swapped out so that the callbacks run without the lock; one of them may start another call,
    // and Run locks the same mutex.
    finished.swap(finished_);
  }
  for (auto& done : finished) done();
}

// One lobby request and its reply, with the current token filled in. It blocks and reads from the
// lobby connection, so it belongs in jobs on the worker, which keeps that connection to a single
// reader. A refusal by the server comes back as an error like a broken connection does, so callers
// check just ok().
base::Result<service::Reply> TcpOnlineServices::Ask(service::Request request) {
  std::shared_ptr<ServiceConnection> lobby;
  {
    const std::lock_guard lock(mutex_);
    lobby = lobby_;
    request.token = token_;
  }
  if (!lobby) return base::Error{"the online services are not started"};
  auto reply = lobby->Call(request);
  lobby->ForgetKept();  // only pongs come on this connection besides the replies
  if (!reply.ok()) return reply.error();
  if (reply.value().status != service::Status::Ok) return base::Error{reply.value().error.str()};
  return reply;
}

PendingCall<bool> TcpOnlineServices::Initialize(const std::string& /*environment*/) {
  return Run<bool>([this]() -> base::Result<bool> {
    {
      const std::lock_guard lock(mutex_);
      // A repeated Initialize succeeds without a second connection. Jobs run one after another, so
      // two queued calls cannot both find lobby_ empty.
      if (lobby_) return true;
    }
    auto connected = ServiceConnection::Connect(host_, port_);
    if (!connected.ok()) return connected.error();
    const std::lock_guard lock(mutex_);
    // Published under the lock after the connect is done, so the lock is free during the wait of
    // up to five seconds.
    lobby_ = std::move(connected).value();
    return true;
  });
}

bool TcpOnlineServices::IsSignedIn() const {
  const std::lock_guard lock(mutex_);
  return signedIn_;
}

std::uint64_t TcpOnlineServices::PlayerId() const {
  const std::lock_guard lock(mutex_);
  return player_;
}

PendingCall<bool> TcpOnlineServices::SignInAnonymously() {
  return Run<bool>([this]() -> base::Result<bool> {
    service::Request signIn;
    signIn.op = service::Op::SignIn;
    signIn.environment = "production";
    auto reply = Ask(signIn);
    if (!reply.ok()) return reply.error();
    // Token, player and flag change together under one lock, so another thread that sees signedIn_
    // true also finds the matching player id.
    const std::lock_guard lock(mutex_);
    token_ = reply.value().token;
    player_ = reply.value().playerId;
    signedIn_ = true;
    return true;
  });
}

// Opens a connection separate from the lobby's, because it is given away to a transport that will
// do its own reading.
base::Result<std::shared_ptr<ServiceConnection>> TcpOnlineServices::OpenRelayConnection() {
  auto connected = ServiceConnection::Connect(host_, port_);
  if (!connected.ok()) return connected.error();
  return std::shared_ptr<ServiceConnection>(std::move(connected).value());
}

PendingCall<RelayAllocation> TcpOnlineServices::CreateAllocation(int maxConnections) {
  return Run<RelayAllocation>([this, maxConnections]() -> base::Result<RelayAllocation> {
    // Refused before connecting, so a wrong count costs no network traffic.
    if (maxConnections != 1) return base::Error{"the relay takes one joining peer"};
    auto connection = OpenRelayConnection();
    if (!connection.ok()) return connection.error();
    service::Request allocate;
    allocate.op = service::Op::RelayAllocate;
    {
      const std::lock_guard lock(mutex_);
      // Filled in here because this request goes over the relay connection and not through Ask,
      // which does it for lobby requests.
      allocate.token = token_;
    }
    auto reply = connection.value()->Call(allocate);
    if (!reply.ok()) return reply.error();
    if (reply.value().status != service::Status::Ok) return base::Error{reply.value().error.str()};
    auto hold = std::make_shared<TcpRelayHold>();
    // The link keeps the connection open after this job ends. Its last value is true for the side
    // that allocates and false for the side that joins, matching allocation.host.
    hold->link = RelayLink{connection.value(), reply.value().key, true};
    RelayAllocation allocation;
    allocation.allocationId = reply.value().allocationId;
    allocation.joinCode = reply.value().joinCode.str();
    allocation.host = true;
    allocation.hold = hold;
    return allocation;
  });
}

// Needs no server, since CreateAllocation already received the code, but still answers through Run
// so that the result arrives from Poll like the others. An allocation made by JoinAllocation has
// its code unset and gets the error.
PendingCall<std::string> TcpOnlineServices::GetJoinCode(const RelayAllocation& allocation) {
  const std::string code = allocation.joinCode;
  return Run<std::string>([code]() -> base::Result<std::string> {
    if (code.empty()) return base::Error{"the allocation has no join code"};
    return code;
  });
}

PendingCall<RelayAllocation> TcpOnlineServices::JoinAllocation(const std::string& joinCode) {
  return Run<RelayAllocation>([this, joinCode]() -> base::Result<RelayAllocation> {
    auto connection = OpenRelayConnection();
    if (!connection.ok()) return connection.error();
    service::Request join;
    join.op = service::Op::RelayJoin;
    // The join code is what leads the server to the host's allocation; the reply brings this side
    // its own key.
    join.relayCode = online::net::FixedText(joinCode);
    {
      const std::lock_guard lock(mutex_);
      join.token = token_;
    }
    auto reply = connection.value()->Call(join);
    if (!reply.ok()) return reply.error();
    if (reply.value().status != service::Status::Ok) {
      connection.value()->Close();
      return base::Error{reply.value().error.str()};
    }
    auto hold = std::make_shared<TcpRelayHold>();
    hold->link = RelayLink{connection.value(), reply.value().key, false};
    RelayAllocation allocation;
    allocation.allocationId = reply.value().allocationId;
    allocation.host = false;
    allocation.hold = hold;
    return allocation;
  });
}

// Turns an allocation into a transport, once. Gives null when the hold is of another kind or its
// connection has been taken already.
std::unique_ptr<online::net::Transport> TcpOnlineServices::MakeRelayTransport(
    const RelayAllocation& allocation) {
  const auto hold = std::dynamic_pointer_cast<TcpRelayHold>(allocation.hold);
  if (!hold || !hold->link.connection) return nullptr;
  TcpTransportOptions options;
  options.host = host_;
  options.port = port_;
  // Leaves an empty link behind, so a second call, even with a copy of the allocation, finds no
  // connection and two transports cannot share one.
  RelayLink link = std::exchange(hold->link, RelayLink{});
  return std::make_unique<TcpTransport>(std::move(link), options);
}

PendingCall<LobbyEntry> TcpOnlineServices::CreateLobby(const std::string& name, int maxPlayers,
                                                       const CreateLobbyOptions& options) {
  return Run<LobbyEntry>([this, name, maxPlayers, options]() -> base::Result<LobbyEntry> {
    // Checked before the request is built, so bad numbers fail without the server seeing a room.
    const auto stake = ParseInt32(options.data, "Stake", 0);
    if (!stake.ok()) return stake.error();
    const auto rating = ParseInt32(options.data, "AvgMMR", 0);
    if (!rating.ok()) return rating.error();
    const auto code = options.data.find("RelayCode");
    // Has to come before the cast to eight bits below: 257 would otherwise turn into 1 and pass as
    // valid.
    if (maxPlayers < 1 || maxPlayers > 2) return base::Error{"a room holds one or two players"};
    service::Request create;
    create.op = service::Op::LobbyCreate;
    create.name = online::net::FixedText(name);
    create.maxPlayers = static_cast<std::uint8_t>(maxPlayers);
    create.isPrivate = options.isPrivate;
    create.stake = stake.value();
    create.relayCode = online::net::FixedText(code == options.data.end() ? std::string() : code->second);
    create.averageRating = rating.value();
    auto reply = Ask(create);
    if (!reply.ok()) return reply.error();
    // The reply is used just for the new id. The rest of the entry is put together from what was
    // sent, with the creator as its one player.
    service::LobbyEntry entry;
    entry.id = reply.value().lobbyId;
    entry.name = create.name;
    entry.players = 1;
    entry.maxPlayers = create.maxPlayers;
    entry.isPrivate = create.isPrivate;
    entry.stake = create.stake;
    entry.relayCode = create.relayCode;
    entry.averageRating = create.averageRating;
    {
      const std::lock_guard lock(mutex_);
      entry.hostPlayer = player_;
    }
    LobbyEntry made = FromWire(entry);
    // The creation time is the server's; the host's own stands in until a query reads it.
    if (const auto created = options.data.find("CreatedAt"); created != options.data.end())
      made.data["CreatedAt"] = created->second;
    return made;
  });
}

// Checks the sign-in at once but does not wait for the server: an Ok status means the beat was
// queued. The call's result is discarded, so a beat the server refuses goes unnoticed here.
base::Status TcpOnlineServices::SendHeartbeatPing(std::uint64_t lobbyId) {
  if (!IsSignedIn()) return base::Error{"not signed in"};
  service::Request beat;
  beat.op = service::Op::LobbyHeartbeat;
  beat.lobbyId = lobbyId;
  (void)Run<bool>([this, beat]() -> base::Result<bool> {
    auto reply = Ask(beat);
    if (!reply.ok()) return reply.error();
    return true;
  });
  return {};
}

PendingCall<bool> TcpOnlineServices::DeleteLobby(std::uint64_t lobbyId) {
  return Run<bool>([this, lobbyId]() -> base::Result<bool> {
    service::Request remove;
    remove.op = service::Op::LobbyDelete;
    remove.lobbyId = lobbyId;
    auto reply = Ask(remove);
    if (!reply.ok()) return reply.error();
    return true;
  });
}

PendingCall<bool> TcpOnlineServices::RemovePlayer(std::uint64_t lobbyId, std::uint64_t playerId) {
  return Run<bool>([this, lobbyId, playerId]() -> base::Result<bool> {
    service::Request remove;
    remove.op = service::Op::LobbyRemovePlayer;
    remove.lobbyId = lobbyId;
    remove.playerId = playerId;
    auto reply = Ask(remove);
    if (!reply.ok()) return reply.error();
    return true;
  });
}

PendingCall<std::vector<LobbyEntry>> TcpOnlineServices::QueryLobbies(int count) {
  return Run<std::vector<LobbyEntry>>([this, count]() -> base::Result<std::vector<LobbyEntry>> {
    service::Request query;
    query.op = service::Op::LobbyQuery;
    auto reply = Ask(query);
    if (!reply.ok()) return reply.error();
    std::vector<LobbyEntry> entries;
    for (const service::LobbyEntry& entry : reply.value().entries) {
      // Counts the entries kept, not those looked at. With count 2 and rooms filled 2/2, 1/2, 1/2,
      // the first is skipped and the other two are returned. A count of zero or less gives an
      // empty list.
      if (static_cast<int>(entries.size()) >= count) break;
      if (entry.players >= entry.maxPlayers) continue;  // the query's filter: a free slot
      entries.push_back(FromWire(entry));
    }
    return entries;
  });
}

PendingCall<LobbyEntry> TcpOnlineServices::JoinLobbyById(std::uint64_t lobbyId) {
  return Run<LobbyEntry>([this, lobbyId]() -> base::Result<LobbyEntry> {
    service::Request join;
    join.op = service::Op::LobbyJoin;
    join.lobbyId = lobbyId;
    auto reply = Ask(join);
    if (!reply.ok()) return reply.error();
    // The entry is read with front() below, which needs a non-empty list; more than one would
    // leave open which lobby was joined.
    if (reply.value().entries.size() != 1) return base::Error{"the lobby answered without the entry"};
    return FromWire(reply.value().entries.front());
  });
}

// Converts a lobby entry from the wire form to the game's. Numbers go into `data` as decimal text,
// under the same keys that CreateLobby reads.
LobbyEntry TcpOnlineServices::FromWire(const service::LobbyEntry& entry) {
  LobbyEntry out;
  out.id = entry.id;
  out.name = entry.name.str();
  out.hostPlayer = entry.hostPlayer;
  out.players = entry.players;
  out.maxPlayers = entry.maxPlayers;
  out.isPrivate = entry.isPrivate;
  out.data["Stake"] = std::to_string(entry.stake);
  out.data["RelayCode"] = entry.relayCode.str();
  out.data["CreatedAt"] = std::to_string(entry.createdAt);
  // A rating of zero is what CreateLobby sends when none was given, so the key is left out and
  // reads as absent again.
  if (entry.averageRating > 0) out.data["AvgMMR"] = std::to_string(entry.averageRating);
  return out;
}

}  // namespace platform
