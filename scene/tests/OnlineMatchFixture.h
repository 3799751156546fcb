#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/lattice/Node.h"
#include "board/rules/Board.h"
#include "board/service/MainService.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "match/BlockMenu.h"
#include "match/ScoreMgr.h"
#include "match/results/FinishMenuMgr.h"
#include "match/results/LoseScreen.h"
#include "match/results/WinScreen.h"
#include "online/MatchmakingManager.h"
#include "online/OnlineMainService.h"
#include "online/OnlineMgr.h"
#include "online/RpsGameOnlineMgr.h"
#include "platform/TcpOnlineServices.h"
#include "scene/tests/FingerOnBoard.h"
#include "scene/tests/GameWorldFixture.h"
#include "scene/tests/LoopbackServices.h"
#include "scene/tests/PeerPacing.h"
#include "services/Server.h"
#include "shell/GameSystem.h"

namespace scene::testing {

// Two whole games in two processes (each game's managers are reached through
// statics, so one process holds one game) meeting through the real services on a
// free loopback port. The test's own process is the host; a forked child is the
// joiner. Each side plays its own player by finger and writes, after every move of
// its turn loop, what its board, tracked values and mover are, in the connection's
// numbering ("H" the host's player, "J" the joiner's), so the two records compare
// line by line. Once the join code has changed hands, the two games' clocks are kept
// together (see PeerPacing) when the test gives the fixture a `pacing`.
class OnlineMatchFixture : public GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    auto started = StartLoopbackServices();
    ASSERT_TRUE(started.ok()) << started.error().message;
    server = std::move(started).value();
  }
  void TearDown() override {
    pacing.reset();  // the other side no longer waits on this one
    GameWorldFixture::TearDown();
    online::MatchmakingManager::MakeServices = nullptr;
    server.reset();
  }

  online::OnlineMgr* Match() const { return dynamic_cast<online::OnlineMgr*>(match::GameMgr::Agent); }
  online::OnlineMainService* Service() const { return online::OnlineMainService::Instance; }
  bool IsHost() const { return Service() && Service()->IsHost(); }

  void BootPlayer(const std::string& name) {
    Preset([&](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt("PlayerLevel", 6).ok());
      EXPECT_TRUE(prefs.SetString("SelectedName", name).ok());
    });
    Boot();
    ASSERT_TRUE(RunUntil([&] {
      if (pacing) pacing->Beat();
      return InMoneyRoom() && !LoadingScreenOn();
    }));
    engine::World::Scope scope(*world);
    match::ScoreMgr::Agent->BookScore(50000);
  }

  // Host: a private 1k room; its join code.
  std::string HostRoom() {
    std::string code;
    online::MatchmakingManager& mm = *online::MatchmakingManager::Instance;
    mm.SetStake(online::StakeTier::K1);
    mm.CreateLobbyAsHost(true, [&code](const std::string& shown) { code = shown; });
    EXPECT_TRUE(RunPaced([&] { return !code.empty(); }, 60)) << "no room code";
    return code;
  }

  // Joiner: the room by its code, the stake accepted.
  void JoinRoom(const std::string& code) {
    int offered = 0;
    const auto token =
        online::MatchmakingManager::OnStakeReceived.Subscribe([&](int stake) { offered = stake; });
    online::MatchmakingManager::Instance->JoinPrivateLobbyButton(code);
    EXPECT_TRUE(RunPaced([&] { return offered != 0; }, 60)) << "no stake offered";
    online::MatchmakingManager::OnStakeReceived.Unsubscribe(token);
    online::MatchmakingManager::Instance->AcceptStake(offered);
  }

  // One frame, then whatever wait keeps this game's clock beside the other's.
  void PacedStep() {
    Step();
    if (pacing) pacing->Stepped();
  }

  // Steps the world until `done`, letting a little real time pass for the sockets. It
  // gives up only once `seconds` have passed both on this game's clock and on the wall:
  // what it waits for comes from the other game or the server, which go at the machine's
  // pace, so a loaded machine (slow frames) must not cut the wait short, nor fast frames.
  bool RunPaced(const std::function<bool()>& done, float seconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    const int frames = static_cast<int>(seconds * Fps);
    for (int frame = 0; frame < frames || std::chrono::steady_clock::now() < deadline; ++frame) {
      if (done()) return true;
      PacedStep();
      if (frame % 4 == 0) ::usleep(500);
    }
    return done();
  }

  // The board as both peers must see it, in the connection's numbering.
  std::string Digest() const {
    const online::OnlineMgr* m = Match();
    const board::Board& state = *m->MainService->BoardState();
    const bool host = IsHost();
    const auto who = [host](board::User user) -> char {
      if (user == board::User::None) return '-';
      return (user == board::User::Player) == host ? 'H' : 'J';
    };
    const auto side = [host](int id) -> char {
      if (id < 0) return '-';
      return (id == 0) == host ? 'H' : 'J';
    };
    const std::int64_t h = host ? m->lastPlayerScore : m->lastOpponentScore;
    const std::int64_t j = host ? m->lastOpponentScore : m->lastPlayerScore;
    std::ostringstream out;
    out << "move " << m->MovesPlayed() << " H=" << h << " J=" << j << " next=" << side(m->currentPlayerId)
        << " lines=";
    for (int line : state.AvailableLines()) out << line << ',';
    out << " centres=";
    for (int c = 0; c < board::Lattice::kCenterCount; ++c)
      out << static_cast<int>(state.Operation(c)) << ':' << state.Value(c) << ':' << who(state.Owner(c))
          << (state.IsClicked(c) ? "* " : "  ");
    return out.str();
  }

  bool MyTurnToDraw() const {
    const online::OnlineMgr* m = Match();
    return m && m->IsLoopRunning() && m->currentPlayerId == match::GameMgr::PlayerIdMain && m->MainService &&
           m->MainService->IsRunning() && m->MainService->allowToMakeRope && !board::MainService::TouchLocked;
  }

  // The line that completes the most centres, drawn by finger.
  void DrawALine() {
    board::MainService& board = *Match()->MainService;
    const board::Board& state = *board.BoardState();
    int best = -1;
    int bestCount = -1;
    for (int line : state.AvailableLines()) {
      const int count = state.CompletableBy(line).Size();
      if (count > bestCount) {
        best = line;
        bestCount = count;
      }
    }
    ASSERT_GE(best, 0) << "no line to draw";
    const auto& nodes = state.GetLattice().LineAt(best);
    DrawByFinger(*board.NodeAt(nodes.first), *board.NodeAt(nodes.second));
  }

  void DrawByFinger(const board::Node& a, const board::Node& b) {
    scene::testing::DrawByFinger(world->System<engine::Input>(), a, b, [this] { PacedStep(); });
  }

  // Plays this side's player until the match is over; `signs` are its first-move
  // picks in turn (the last repeats), `answer` its block answers. Returns the record.
  std::vector<std::string> PlayMatch(std::vector<int> signs, const std::function<void()>& answer) {
    std::vector<std::string> record;
    SetStep(PeerPacing::AwaitingMatch);
    EXPECT_TRUE(RunPaced([&] { return Match() != nullptr; }, 120)) << "no match started";
    SetStep(PeerPacing::Playing);
    std::size_t pick = 0;
    int recorded = 0;
    float drawWait = 0.0f;
    for (int frame = 0; frame < static_cast<int>(900 * Fps); ++frame) {
      online::OnlineMgr* m = Match();
      if (!m) break;
      if (m->gameCompleted) break;
      auto* rps = dynamic_cast<online::RpsGameOnlineMgr*>(m->RPSGameMgr.Get());
      if (rps && rps->WaitingForPick() && rps->gameObject().activeInHierarchy()) {
        rps->HandleMove(signs[std::min(pick, signs.size() - 1)]);
        ++pick;
      }
      if (match::BlockMenu::Agent && !match::BlockMenu::Agent->IsClosed()) answer();
      if (m->MovesPlayed() != recorded) {
        recorded = m->MovesPlayed();
        record.push_back(Digest());
      }
      if (MyTurnToDraw()) {
        drawWait += Dt;
        if (drawWait > 0.6f) {  // the camera settles on the drawing pose
          DrawALine();
          drawWait = 0.0f;
          continue;
        }
      } else {
        drawWait = 0.0f;
      }
      PacedStep();
      if (frame % 4 == 0) ::usleep(300);
    }
    if (Match())
      record.push_back(
          "end H=" + std::to_string(IsHost() ? Match()->lastPlayerScore : Match()->lastOpponentScore) +
          " J=" + std::to_string(IsHost() ? Match()->lastOpponentScore : Match()->lastPlayerScore));
    return record;
  }

  // Runs this side to its result screen: "won" or "lost" and the free cash then.
  std::string Result() {
    SetStep(PeerPacing::AwaitingResult);
    const bool shown = RunPaced([&] { return Match() && Match()->ResultShown(); }, 90);
    EXPECT_TRUE(shown) << "no result screen";
    if (!shown) return "none";
    const bool won = Match()->FinishMenuMgr->winMenu->gameObject().activeInHierarchy();
    EXPECT_NE(won, Match()->FinishMenuMgr->loseMenu->gameObject().activeInHierarchy());
    return std::string(won ? "won " : "lost ") + std::to_string(match::ScoreMgr::Agent->GetFreeCash());
  }

  static void Save(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const auto& line : lines) out << line << '\n';
  }
  static std::vector<std::string> Load(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void SetStep(PeerPacing::Step step) {
    if (pacing) pacing->SetStep(step);
  }

  std::unique_ptr<services::BackgroundServer> server;
  std::unique_ptr<PeerPacing> pacing;
};

}  // namespace scene::testing
