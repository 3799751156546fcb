/*
 * Runs several players of the online game in one process and moves them forward frame by frame.
 * Each Player owns a world with its managers, and the service fakes of a test share one hub, so a
 * room or relay code made by one player can be found by another. A fake call queues its answer,
 * and the next Poll delivers it. The managers are reached through statics, so Enter has to point
 * these at a player before its code runs; Do and Step see to that. Teardown destroys the players
 * first and then clears the statics that pointed at them.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "match/GameMgr.h"
#include "match/ScoreMgr.h"
#include "online/MatchmakingManager.h"
#include "online/MatchmakingUI.h"
#include "online/OnlineMgr.h"
#include "online/net/NetworkLayer.h"
#include "online/net/wire/MemoryTransport.h"
#include "platform/CustomAnalytics.h"
#include "platform/OnlineServices.h"
#include "shell/GameSystem.h"

namespace online::testing {

// The online services of a test, for every player of it: rooms, relay codes that lead
// to in-memory transports, and switches that make a call fail.
struct FakeServiceHub {
  net::MemoryNetwork network;
  std::map<std::string, std::string> relayByCode;  // join code -> the host's address
  std::map<std::uint64_t, platform::LobbyEntry> lobbies;
  std::vector<std::string> journal;  // "create 1v1_K10_12", "heartbeat 1", "delete 1"...
  // Allocations and rooms draw from the same counter, so their numbers never coincide: if the
  // first allocation takes 1 and gives CODE1, a room made next has the id 2.
  std::uint64_t nextId = 1;
  bool failInitialize = false;
  bool failSignIn = false;
  bool failAllocation = false;
  bool failLobby = false;
  bool silent = false;  // calls made now are never answered
};

// One player's services: every answer comes at the next Poll, as a real service's would.
class FakeOnlineServices final : public platform::OnlineServices {
 public:
  FakeOnlineServices(FakeServiceHub& hub, std::uint64_t player) : hub_(hub), player_(player) {}

  platform::PendingCall<bool> Initialize(const std::string&) override {
    // The switch is read when the answer is delivered, not when the call is made, so a test can
    // still change the outcome of a call that is waiting for its Poll.
    return Later<bool>([this]() -> base::Result<bool> {
      if (hub_.failInitialize) return base::Error{"the services are down"};
      return true;
    });
  }
  bool IsSignedIn() const override { return signedIn_; }
  platform::PendingCall<bool> SignInAnonymously() override {
    return Later<bool>([this]() -> base::Result<bool> {
      if (hub_.failSignIn) return base::Error{"sign-in refused"};
      signedIn_ = true;
      return true;
    });
  }
  std::uint64_t PlayerId() const override { return player_; }

  platform::PendingCall<platform::RelayAllocation> CreateAllocation(int) override {
    return Later<platform::RelayAllocation>([this]() -> base::Result<platform::RelayAllocation> {
      if (hub_.failAllocation) return base::Error{"no relay"};
      const std::uint64_t id = hub_.nextId++;
      // Code and address come from the same number: id 3 gives CODE3, which leads to relay3.
      // JoinAllocation later finds the address by that code.
      const std::string code = "CODE" + std::to_string(id);
      hub_.relayByCode[code] = "relay" + std::to_string(id);
      return Allocation(id, code, true, hub_.relayByCode[code]);
    });
  }
  platform::PendingCall<std::string> GetJoinCode(const platform::RelayAllocation& allocation) override {
    const std::string code = allocation.joinCode;
    return Later<std::string>([code]() -> base::Result<std::string> { return code; });
  }
  platform::PendingCall<platform::RelayAllocation> JoinAllocation(const std::string& code) override {
    return Later<platform::RelayAllocation>([this, code]() -> base::Result<platform::RelayAllocation> {
      const auto it = hub_.relayByCode.find(code);
      if (it == hub_.relayByCode.end()) return base::Error{"no allocation has that code"};
      // A joiner's allocation carries no id or code of its own; the address in its hold is what
      // takes it to the host.
      return Allocation(0, {}, false, it->second);
    });
  }
  std::unique_ptr<net::Transport> MakeRelayTransport(const platform::RelayAllocation& allocation) override {
    const auto hold = std::dynamic_pointer_cast<Hold>(allocation.hold);
    if (!hold) return nullptr;
    auto transport = std::make_unique<net::MemoryTransport>(hub_.network, hold->address);
    // A plain pointer kept for tests that cut the link or inject frames. The caller owns the
    // transport, so the pointer is good only while the caller keeps it, and the next transport
    // replaces it.
    lastTransport = transport.get();
    return transport;
  }

  platform::PendingCall<platform::LobbyEntry> CreateLobby(
      const std::string& name, int maxPlayers, const platform::CreateLobbyOptions& options) override {
    // Name and options are captured by value, since the references may not outlive the call, while
    // the room itself is made at the Poll.
    return Later<platform::LobbyEntry>([=, this]() -> base::Result<platform::LobbyEntry> {
      if (hub_.failLobby) return base::Error{"the lobby refused"};
      platform::LobbyEntry entry;
      entry.id = hub_.nextId++;
      entry.name = name;
      entry.maxPlayers = maxPlayers;
      entry.players = 1;
      entry.hostPlayer = player_;
      entry.isPrivate = options.isPrivate;
      entry.data = options.data;
      hub_.lobbies[entry.id] = entry;
      hub_.journal.push_back("create " + name);
      return entry;
    });
  }
  base::Status SendHeartbeatPing(std::uint64_t lobbyId) override {
    hub_.journal.push_back("heartbeat " + std::to_string(lobbyId));
    return {};
  }
  platform::PendingCall<bool> DeleteLobby(std::uint64_t lobbyId) override {
    // The room leaves the hub at once and only the answer waits, so a delete takes effect even
    // while the hub is silent.
    hub_.journal.push_back("delete " + std::to_string(lobbyId));
    hub_.lobbies.erase(lobbyId);
    return Later<bool>([]() -> base::Result<bool> { return true; });
  }
  platform::PendingCall<bool> RemovePlayer(std::uint64_t lobbyId, std::uint64_t playerId) override {
    // Only written to the journal: the room's player count stays as it was.
    hub_.journal.push_back("remove " + std::to_string(playerId) + " from " + std::to_string(lobbyId));
    return Later<bool>([]() -> base::Result<bool> { return true; });
  }
  platform::PendingCall<std::vector<platform::LobbyEntry>> QueryLobbies(int count) override {
    return Later<std::vector<platform::LobbyEntry>>(
        [this, count]() -> base::Result<std::vector<platform::LobbyEntry>> {
          std::vector<platform::LobbyEntry> open;
          for (const auto& [id, entry] : hub_.lobbies) {
            // Lists public rooms with a free place, lowest id first because the map is ordered,
            // and stops adding at count; a count of 0 gives an empty list.
            if (!entry.isPrivate && entry.players < entry.maxPlayers && static_cast<int>(open.size()) < count)
              open.push_back(entry);
          }
          return open;
        });
  }
  platform::PendingCall<platform::LobbyEntry> JoinLobbyById(std::uint64_t lobbyId) override {
    return Later<platform::LobbyEntry>([this, lobbyId]() -> base::Result<platform::LobbyEntry> {
      const auto it = hub_.lobbies.find(lobbyId);
      // Checked again at the answer, because a room found by an earlier query may have been
      // deleted or filled. With room for two, the first join raises players from 1 to 2 and the
      // second is refused.
      if (it == hub_.lobbies.end() || it->second.players >= it->second.maxPlayers)
        return base::Error{"no such room"};
      ++it->second.players;
      return it->second;
    });
  }
  void Poll() override {
    // Emptied before the answers run, because an answer may make the next call, which adds to
    // due_. That call then waits for the following Poll instead of changing the list being walked,
    // so a chain of three calls needs three Polls.
    auto due = std::exchange(due_, {});
    for (auto& finish : due) finish();
  }

  net::MemoryTransport* lastTransport = nullptr;

 private:
  struct Hold final : platform::RelayHold {
    std::string address;
  };
  platform::RelayAllocation Allocation(std::uint64_t id, std::string code, bool host, std::string address) {
    auto hold = std::make_shared<Hold>();
    hold->address = std::move(address);
    platform::RelayAllocation allocation;
    allocation.allocationId = id;
    allocation.joinCode = std::move(code);
    allocation.host = host;
    allocation.hold = hold;
    return allocation;
  }
  template <class T>
  platform::PendingCall<T> Later(std::function<base::Result<T>()> answer) {
    auto call = std::make_shared<platform::ServiceCall<T>>();
    // Read when the call is made: answers already queued still come, while this call is returned
    // with nothing left to finish it.
    if (hub_.silent) return call;
    due_.push_back([call, answer = std::move(answer)] { call->Finish(answer()); });
    return call;
  }

  // Not owned, and read by the queued answers as well, so the hub has to outlive this object.
  FakeServiceHub& hub_;
  std::uint64_t player_;
  bool signedIn_ = false;
  std::vector<std::function<void()>> due_;
};

// The scene root as matchmaking sees it: it records every match start and puts an
// online match manager in the scene, as the real root does.
class RecordingRoot final : public shell::GameSystem {
 public:
  struct Start {
    shell::GameType type;
    bool isPrivate;
  };
  std::vector<Start> starts;
  engine::Ref<online::OnlineMgr> match;

  void InitGame(bool isPrivate) override {
    starts.push_back({GameType, isPrivate});
    if (match) engine::Destroy(match->gameObject());
    engine::GameObject& object = world().CreateObject("OnlineMatch");
    online::OnlineMgr& mgr = object.AddComponent<online::OnlineMgr>();
    mgr.IsPrivateGame = isPrivate;
    match = &mgr;
    match::GameMgr::Agent = &mgr;
  }
  void RetryGame() override {}
  void FinishGame() override {}
  void ExitLavaChallenge() override {}
  void FinishChallenge() override {}
  void ExitUnlockedContent() override {}
  void UpdateWinStreak() override {}
  int GetSessionWinStreak() const override { return 0; }
};

// One player: a world with the scene root, the net worth, the matchmaking manager and
// its screen. The game's managers are reached through statics, so each step and each
// action first makes this player's the current ones.
struct Player {
  Player(std::unique_ptr<platform::OnlineServices> services, std::int64_t cash) {
    engine::World::Scope scope(world);
    world.System<engine::Prefs>();
    root = &world.CreateObject("GameSystem").AddComponent<RecordingRoot>();
    score = &world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
    engine::GameObject& object = world.CreateObject("MatchmakingManager");
    mm = &object.AddComponent<MatchmakingManager>();
    engine::GameObject& screen = world.CreateObject("MatchmakingUI");
    ui = &screen.AddComponent<MatchmakingUI>();
    ui->_debugEnabled = true;
    mm->ui = ui;
    // Handed over before Init, which the constructor leaves to its user so that a test can prepare
    // state first.
    mm->UseServices(std::move(services));
    Enter();
    score->Init();
    score->BookScore(cash);
    ui->OnFriendTabReset.Subscribe([this] { ++friendResets; });
  }
  void Enter() {
    MatchmakingManager::Instance = mm;
    shell::GameSystem::Agent = root;
    match::ScoreMgr::Agent = score;
    // Null until a match has started, so one player's match manager is not left visible to
    // another.
    match::GameMgr::Agent = root->match.Get();
  }
  void Do(const std::function<void()>& action) {
    engine::World::Scope scope(world);
    Enter();
    action();
  }
  void Step(float dt) {
    Enter();
    world.Step(dt);
  }
  net::NetworkLayer& layer() { return world.System<net::NetworkLayer>(); }

  engine::World world;
  RecordingRoot* root = nullptr;
  match::ScoreMgr* score = nullptr;
  MatchmakingManager* mm = nullptr;
  MatchmakingUI* ui = nullptr;
  int friendResets = 0;
};

class MatchmakingFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override { platform::CustomAnalytics::Install(std::make_unique<platform::CustomAnalytics>()); }
  void TearDown() override {
    players.clear();
    MatchmakingManager::Instance = nullptr;
    shell::GameSystem::Agent = nullptr;
    match::ScoreMgr::Agent = nullptr;
    match::GameMgr::Agent = nullptr;
    // Tests may leave handlers here that refer to their own locals, and the static event would
    // carry them into the next test.
    MatchmakingManager::OnStakeReceived.Clear();
    platform::CustomAnalytics::Install(nullptr);
  }

  Player& AddPlayer(std::unique_ptr<platform::OnlineServices> services, std::int64_t cash = 50000) {
    auto& player = *players.emplace_back(std::make_unique<Player>(std::move(services), cash));
    player.Do([&] { player.mm->Init(); });
    return player;
  }
  // One frame of every player's world; with `pause`, a little real time too, for
  // services on other threads.
  void Step(int frames = 1, bool pause = false) {
    for (int i = 0; i < frames; ++i) {
      for (auto& player : players) player->Step(kFrame);
      if (pause) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Half a frame is added before truncating, so float error cannot drop a frame: 2.5 seconds is
  // meant to be 150 frames, and a quotient of 149.99 still gives 150.
  void RunFor(float seconds, bool pause = false) { Step(static_cast<int>(seconds / kFrame + 0.5f), pause); }
  // Steps until the condition holds; false after `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, float seconds = 10.0f, bool pause = false) {
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame. Ten seconds allow about 600 steps.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step(1, pause);
    }
    return done();
  }
  // Counts since the recorder was last installed, over the players together.
  static std::size_t Events(const std::string& name) {
    return platform::CustomAnalytics::Instance().Recorder().EventsNamed(name).size();
  }

  std::vector<std::unique_ptr<Player>> players;
};

}  // namespace online::testing
