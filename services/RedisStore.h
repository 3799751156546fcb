#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/Store.h"

struct redisContext;
struct redisReply;

namespace services {

// The store that several relay servers share: a Redis server. A lobby is a hash that
// expires with its last heartbeat, the public lobbies a sorted set by id, a join code
// a key naming the relay server that holds its allocation. Every write that touches
// more than one key is one transaction, so a Redis that goes away mid-way leaves no
// half-written entry. A Redis that does not answer within the time-out is given up
// for a second at a time: calls fail at once meanwhile, so the relay, which never
// waits on the store, keeps its pace.
class RedisStore final : public Store {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 6379;
    Clock::duration timeout = std::chrono::milliseconds(200);
    Clock::duration retryAfter = std::chrono::seconds(1);
    std::string prefix = "zelvanor:";
  };

  RedisStore(Options options, Now now, Log log);
  ~RedisStore() override;
  RedisStore(const RedisStore&) = delete;
  RedisStore& operator=(const RedisStore&) = delete;

  // "HOST:PORT" as the command line gives it.
  static base::Result<Options> ParseAddress(std::string_view address);

  base::Result<bool> PutPlayer(std::uint64_t player, const TokenHash& token) override;
  base::Result<std::optional<std::uint64_t>> PlayerOfToken(const TokenHash& token) override;

  base::Result<std::uint64_t> NextLobbyId() override;
  base::Status PutLobby(const LobbyRecord& lobby) override;
  base::Result<std::optional<LobbyRecord>> GetLobby(std::uint64_t id) override;
  base::Status EraseLobby(std::uint64_t id) override;
  base::Result<std::vector<std::uint64_t>> PublicLobbyIds() override;

  base::Result<bool> ClaimJoinCode(std::string_view code, std::string_view server,
                                   Clock::time_point expires) override;
  base::Result<std::optional<std::string>> ServerOfJoinCode(std::string_view code) override;
  base::Status ReleaseJoinCode(std::string_view code) override;

 private:
  struct ReplyFree {
    void operator()(redisReply* reply) const;
  };
  struct ContextFree {
    void operator()(redisContext* context) const;
  };
  using Reply = std::unique_ptr<redisReply, ReplyFree>;

  // One command, or several sent together and read back in order.
  base::Result<Reply> Command(const std::vector<std::string>& args);
  base::Result<std::vector<Reply>> Pipeline(const std::vector<std::vector<std::string>>& commands);
  base::Status Connected();
  base::Error Lost(const std::string& why);

  std::string Key(std::string_view kind, std::string_view id) const;

  Options options_;
  Now now_;
  Log log_;
  std::unique_ptr<redisContext, ContextFree> context_;
  Clock::time_point retryAt_{};
  bool up_ = true;
};

}  // namespace services
