/*
 * Keeps players, lobbies and join codes in Redis, so they outlive this process and can be shared
 * by servers using the same prefix. Requests pass through Pipeline, which connects on demand,
 * queues the commands and collects one reply for each; Command wraps it for single commands. Any
 * connection failure ends in Lost, which drops the connection and starts a pause before the next
 * attempt. Steady-clock times mean nothing outside this process, so expiries are stored as Redis
 * time-to-live values and turned back into time points on reading.
 */
#include "services/RedisStore.h"

#include <hiredis/hiredis.h>

#include <charconv>
#include <cstdio>

#include "services/HostPort.h"

namespace services {

namespace {

// A timeval wants whole seconds and the remaining microseconds: 1500 ms becomes 1 and 500000.
timeval ToTimeval(Clock::duration d) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(d).count();
  timeval tv{};
  tv.tv_sec = static_cast<decltype(tv.tv_sec)>(us / 1000000);
  tv.tv_usec = static_cast<decltype(tv.tv_usec)>(us % 1000000);
  return tv;
}

std::string Hex(const TokenHash& hash) {
  std::string hex;
  hex.reserve(hash.size() * 2);
  // Two hex digits and the terminating zero that snprintf writes.
  char pair[3];
  for (const std::uint8_t byte : hash) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

template <class T>
bool ReadNumber(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be the number: "12x" stops early and is refused, as is empty text.
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

std::string_view Text(const redisReply* reply) {
  // Uses the reply's own length, so a value containing zero bytes is not cut short.
  return reply->str == nullptr ? std::string_view{} : std::string_view(reply->str, reply->len);
}

// Joins the ids with commas, so 7 and 12 become "7,12", the form ReadMembers takes apart.
std::string Members(const std::vector<std::uint64_t>& members) {
  std::string text;
  for (const std::uint64_t m : members) {
    if (!text.empty()) text += ',';
    text += std::to_string(m);
  }
  return text;
}

bool ReadMembers(std::string_view text, std::vector<std::uint64_t>& out) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::uint64_t member = 0;
    // Without a comma the count is npos, and substr takes the rest of the text as the last member.
    if (!ReadNumber(text.substr(0, comma), member)) return false;
    out.push_back(member);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return true;
}

// Every field of a lobby's hash; an entry missing one, or with one out of its
// range, is not read.
bool ReadLobby(const redisReply* fields, LobbyRecord& lobby) {
  int seen = 0;
  auto& e = lobby.entry;
  // HGETALL answers with a flat list of names and values in turn, hence the step of two.
  for (std::size_t i = 0; i + 1 < fields->elements; i += 2) {
    const std::string_view name = Text(fields->element[i]);
    const std::string_view value = Text(fields->element[i + 1]);
    unsigned small = 0;
    bool ok = true;
    if (name == "name") {
      ok = value.size() <= online::net::FixedText::kMaxBytes;
      e.name = online::net::FixedText(value);
    } else if (name == "host") {
      ok = ReadNumber(value, e.hostPlayer);
    } else if (name == "players" || name == "max") {
      // The range is checked in a wide integer before narrowing; otherwise 257 would turn into 1
      // and pass.
      ok = ReadNumber(value, small) && small <= 2;
      (name == "players" ? e.players : e.maxPlayers) = static_cast<std::uint8_t>(small);
    } else if (name == "private") {
      ok = value == "0" || value == "1";
      e.isPrivate = value == "1";
    } else if (name == "stake") {
      ok = ReadNumber(value, e.stake);
    } else if (name == "code") {
      ok = value.size() <= online::net::FixedText::kMaxBytes;
      e.relayCode = online::net::FixedText(value);
    } else if (name == "created") {
      ok = ReadNumber(value, e.createdAt);
    } else if (name == "rating") {
      ok = ReadNumber(value, e.averageRating);
    } else if (name == "members") {
      ok = ReadMembers(value, lobby.members) && !lobby.members.empty() && lobby.members.size() <= 2;
    } else {
      // Unknown fields are skipped and not counted, so extra ones do not make a lobby unreadable.
      continue;
    }
    if (!ok) return false;
    ++seen;
  }
  // Names in a Redis hash are unique, so a count of ten means that all ten known fields were
  // present. A field added to PutLobby and read above must raise this number. The count also
  // guards front(), since a counted member list is not empty.
  return seen == 10 && lobby.members.front() == e.hostPlayer;
}

}  // namespace

void RedisStore::ReplyFree::operator()(redisReply* reply) const { freeReplyObject(reply); }
void RedisStore::ContextFree::operator()(redisContext* context) const { redisFree(context); }

RedisStore::RedisStore(Options options, Now now, Log log)
    : options_(std::move(options)), now_(std::move(now)), log_(std::move(log)) {}

RedisStore::~RedisStore() = default;

base::Result<RedisStore::Options> RedisStore::ParseAddress(std::string_view address) {
  const auto parsed = HostPort::Parse(address);
  if (!parsed.ok()) return base::Error{"--redis wants HOST:PORT, not \"" + std::string(address) + "\""};
  Options options;
  options.host = parsed.value().host;
  options.port = parsed.value().port;
  return options;
}

// Builds the prefix followed by "kind:id", so lobby 7 is stored under the prefix and "lobby:7".
std::string RedisStore::Key(std::string_view kind, std::string_view id) const {
  std::string key = options_.prefix;
  key += kind;
  key += ':';
  key += id;
  return key;
}

base::Error RedisStore::Lost(const std::string& why) {
  // Callers pass the context's errstr, which dies here. The message survives because the
  // conversion to std::string has already copied it.
  context_.reset();
  retryAt_ = now_() + options_.retryAfter;
  // The loss is logged on the change from up to down, so repeated failures during one outage add
  // no further lines.
  if (up_) {
    up_ = false;
    log_("lobby store lost: " + why + "; refusing new rooms and joins until it is back");
  }
  return base::Error{"the lobby store at " + options_.host + ":" + std::to_string(options_.port) +
                     " does not answer: " + why};
}

base::Status RedisStore::Connected() {
  // An existing context is taken as connected; a link that has broken since shows up when it is
  // next used.
  if (context_) return {};
  // During an outage, calls fail at once until the pause is over instead of each waiting for a
  // connect timeout.
  if (!up_ && now_() < retryAt_) return base::Error{"the lobby store does not answer"};
  redisContext* raw =
      redisConnectWithTimeout(options_.host.c_str(), options_.port, ToTimeval(options_.timeout));
  if (raw == nullptr) return Lost("out of memory");
  // Ownership is taken before the error check, because hiredis also returns a context for a failed
  // connection and it must be freed.
  context_.reset(raw);
  if (context_->err != 0) return Lost(context_->errstr);
  // The timeout given at connect covers connecting; this one limits later reads and writes.
  if (redisSetTimeout(context_.get(), ToTimeval(options_.timeout)) != REDIS_OK) return Lost(context_->errstr);
  if (!up_) {
    up_ = true;
    log_("lobby store back");
  }
  return {};
}

// Sends all commands in one batch and returns their replies in the same order. An error reply from
// Redis is returned like any other, so callers must look at the types; an error result means that
// the connection failed.
base::Result<std::vector<RedisStore::Reply>> RedisStore::Pipeline(
    const std::vector<std::vector<std::string>>& commands) {
  if (const base::Status connected = Connected(); !connected.ok()) return connected.error();
  for (const auto& args : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lengths.push_back(a.size());
    }
    if (redisAppendCommandArgv(context_.get(), static_cast<int>(argv.size()), argv.data(), lengths.data()) !=
        REDIS_OK) {
      // The connection has to go: commands already queued on it would otherwise put later replies
      // out of step with their requests.
      return Lost(context_->errstr);
    }
  }
  std::vector<Reply> replies;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(context_.get(), &raw) != REDIS_OK || raw == nullptr) return Lost(context_->errstr);
    replies.emplace_back(static_cast<redisReply*>(raw));
  }
  return replies;
}

base::Result<RedisStore::Reply> RedisStore::Command(const std::vector<std::string>& args) {
  auto replies = Pipeline({args});
  if (!replies.ok()) return replies.error();
  Reply reply = std::move(replies.value().front());
  // Redis refused the command but the connection still works, so this does not go through Lost.
  if (reply->type == REDIS_REPLY_ERROR) return base::Error{"lobby store: " + std::string(Text(reply.get()))};
  return reply;
}

base::Result<bool> RedisStore::PutPlayer(std::uint64_t player, const TokenHash& token) {
  // Both keys or neither: the id is taken only with its token beside it.
  static const std::string kScript =
      "if redis.call('SET', KEYS[1], ARGV[1], 'NX') then redis.call('SET', KEYS[2], ARGV[2]) return 1 end "
      "return 0";
  const std::string id = std::to_string(player);
  const std::string hex = Hex(token);
  // The "2" tells EVAL that two keys follow and the rest are arguments: KEYS[1] is the player key
  // holding the hash, KEYS[2] the token key holding the id. Redis runs a script without
  // interleaving other clients. The result is 1 when the id was free and 0 when it was taken.
  auto reply = Command({"EVAL", kScript, "2", Key("player", id), Key("token", hex), hex, id});
  if (!reply.ok()) return reply.error();
  return reply.value()->type == REDIS_REPLY_INTEGER && reply.value()->integer == 1;
}

base::Result<std::optional<std::uint64_t>> RedisStore::PlayerOfToken(const TokenHash& token) {
  auto reply = Command({"GET", Key("token", Hex(token))});
  if (!reply.ok()) return reply.error();
  std::uint64_t player = 0;
  // An unknown token gives a nil reply, and a stored value that is no number is treated the same
  // way: no player.
  if (reply.value()->type != REDIS_REPLY_STRING || !ReadNumber(Text(reply.value().get()), player)) {
    return std::optional<std::uint64_t>{};
  }
  return std::optional<std::uint64_t>{player};
}

base::Result<std::uint64_t> RedisStore::NextLobbyId() {
  // INCR treats a missing key as 0, so the first id is 1. The key "lobby:next" cannot clash with a
  // lobby, whose keys end in digits.
  auto reply = Command({"INCR", Key("lobby", "next")});
  if (!reply.ok()) return reply.error();
  if (reply.value()->type != REDIS_REPLY_INTEGER || reply.value()->integer < 1) {
    return base::Error{"lobby store: the lobby counter is not a number"};
  }
  return static_cast<std::uint64_t>(reply.value()->integer);
}

base::Status RedisStore::PutLobby(const LobbyRecord& lobby) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(lobby.expires - now_()).count();
  // A lobby already past its expiry is erased instead, which clears its index entry as well.
  if (left <= 0) return EraseLobby(lobby.entry.id);
  const auto& e = lobby.entry;
  const std::string id = std::to_string(e.id);
  const std::string key = Key("lobby", id);
  const std::vector<std::string> hset = {"HSET",    key,
                                         "name",    e.name.str(),
                                         "host",    std::to_string(e.hostPlayer),
                                         "players", std::to_string(e.players),
                                         "max",     std::to_string(e.maxPlayers),
                                         "private", e.isPrivate ? "1" : "0",
                                         "stake",   std::to_string(e.stake),
                                         "code",    e.relayCode.str(),
                                         "created", std::to_string(e.createdAt),
                                         "rating",  std::to_string(e.averageRating),
                                         "members", Members(lobby.members)};
  const std::vector<std::string> index =
      e.isPrivate ? std::vector<std::string>{"ZREM", Key("lobbies", "public"), id}
                  : std::vector<std::string>{"ZADD", Key("lobbies", "public"), id, id};
  // MULTI and EXEC make the steps visible together, so no reader sees the hash between DEL and
  // HSET or without its expiry. DEL clears any fields left from before.
  auto replies =
      Pipeline({{"MULTI"}, {"DEL", key}, hset, {"PEXPIRE", key, std::to_string(left)}, index, {"EXEC"}});
  if (!replies.ok()) return replies.error();
  // The last reply belongs to EXEC: an array when the transaction ran, and something else when it
  // was refused.
  if (replies.value().back()->type != REDIS_REPLY_ARRAY)
    return base::Error{"lobby store: the write was not made"};
  return {};
}

base::Result<std::optional<LobbyRecord>> RedisStore::GetLobby(std::uint64_t id) {
  const std::string key = Key("lobby", std::to_string(id));
  // The two reads are not one transaction. If the key expires between them, PTTL answers with a
  // negative number and the lobby counts as gone.
  auto replies = Pipeline({{"HGETALL", key}, {"PTTL", key}});
  if (!replies.ok()) return replies.error();
  const redisReply* fields = replies.value()[0].get();
  const redisReply* ttl = replies.value()[1].get();
  // An error reply, such as one for a key of another type, leaves the index entry in place, unlike
  // the expired case below.
  if (fields->type == REDIS_REPLY_ERROR) {
    log_("lobby " + std::to_string(id) + " has an entry that cannot be read; left out");
    return std::optional<LobbyRecord>{};
  }
  if (fields->type != REDIS_REPLY_ARRAY || fields->elements == 0 || ttl->type != REDIS_REPLY_INTEGER ||
      ttl->integer < 0) {
    // Gone (expired): its place in the public index goes too.
    Command({"ZREM", Key("lobbies", "public"), std::to_string(id)}).IgnoreError();
    return std::optional<LobbyRecord>{};
  }
  LobbyRecord lobby;
  lobby.entry.id = id;
  if (!ReadLobby(fields, lobby)) {
    log_("lobby " + std::to_string(id) + " has an entry that cannot be read; left out");
    return std::optional<LobbyRecord>{};
  }
  // The remaining milliseconds are counted from this process's clock, which is the form LobbyBook
  // compares.
  lobby.expires = now_() + std::chrono::milliseconds(ttl->integer);
  return std::optional<LobbyRecord>{std::move(lobby)};
}

base::Status RedisStore::EraseLobby(std::uint64_t id) {
  const std::string text = std::to_string(id);
  auto replies =
      Pipeline({{"MULTI"}, {"DEL", Key("lobby", text)}, {"ZREM", Key("lobbies", "public"), text}, {"EXEC"}});
  if (!replies.ok()) return replies.error();
  if (replies.value().back()->type != REDIS_REPLY_ARRAY)
    return base::Error{"lobby store: the erase was not made"};
  return {};
}

base::Result<std::vector<std::uint64_t>> RedisStore::PublicLobbyIds() {
  // The range 0 to -1 is the whole set. Index entries do not expire with their lobbies, so some
  // ids may be stale until GetLobby removes them.
  auto reply = Command({"ZRANGE", Key("lobbies", "public"), "0", "-1"});
  if (!reply.ok()) return reply.error();
  std::vector<std::uint64_t> ids;
  if (reply.value()->type != REDIS_REPLY_ARRAY) return ids;
  for (std::size_t i = 0; i < reply.value()->elements; ++i) {
    std::uint64_t id = 0;
    if (ReadNumber(Text(reply.value()->element[i]), id)) ids.push_back(id);
  }
  return ids;
}

base::Result<bool> RedisStore::ClaimJoinCode(std::string_view code, std::string_view server,
                                             Clock::time_point expires) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(expires - now_()).count();
  // Redis rejects a lifetime of zero or less, so a claim that has already lapsed is answered here.
  if (left <= 0) return false;
  auto reply = Command({"SET", Key("code", code), std::string(server), "NX", "PX", std::to_string(left)});
  if (!reply.ok()) return reply.error();
  // SET with NX answers with a status when the code was free and nil when another claim holds it.
  // One atomic command means that two servers cannot both win.
  return reply.value()->type == REDIS_REPLY_STATUS;
}

base::Result<std::optional<std::string>> RedisStore::ServerOfJoinCode(std::string_view code) {
  auto reply = Command({"GET", Key("code", code)});
  if (!reply.ok()) return reply.error();
  if (reply.value()->type != REDIS_REPLY_STRING) return std::optional<std::string>{};
  return std::optional<std::string>{std::string(Text(reply.value().get()))};
}

base::Status RedisStore::ReleaseJoinCode(std::string_view code) {
  auto reply = Command({"DEL", Key("code", code)});
  // The number of deleted keys is ignored, so releasing an expired or unknown code succeeds.
  if (!reply.ok()) return reply.error();
  return {};
}

}  // namespace services
