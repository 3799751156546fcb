#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/StealAmount.h"
#include "match/tests/MatchSceneFixture.h"

namespace match::testing {
namespace {

// What one flying amount did from the moment it was made to its last frame.
struct Flight {
  std::string text;
  engine::Vector3 birth;
  float birthScale = 0.0f;
  engine::Vector3 last;
  float highest = 0.0f;
  float biggestScale = 0.0f;
  float lastScale = 0.0f;
  int frames = 0;
};

// Watches the flying amount after the tweens of every frame, so the frame in
// which it lands (and is then destroyed) is seen too.
class FlightProbe : public engine::Component {
 public:
  engine::Ref<StealAmount> amount;
  Flight* flight = nullptr;
  void LateUpdate() override {
    if (!amount || !flight) return;
    const engine::Transform& t = amount->transform();
    flight->last = t.position();
    flight->highest = std::max(flight->highest, t.position().y);
    flight->lastScale = t.localScale().x;
    flight->biggestScale = std::max(flight->biggestScale, flight->lastScale);
    ++flight->frames;
  }
};

class FlyingStealAmount : public MatchScene {
 protected:
  void SetUp() override {
    MatchScene::SetUp();
    bot->chooser = [this] { return botMove ? PrepareLine(User::AI, *botMove) : std::nullopt; };
    probe = &world->CreateObject("Probe").AddComponent<FlightProbe>();
  }
  void TearDown() override {
    GameMgr::OnCenterScored.UnsubscribeOwner(this);
    MatchScene::TearDown();
  }

  // The fixture's start with stacks of our own choosing.
  void StartMatchWith(std::int64_t humanStack, std::int64_t botStack) {
    mgr->Init();
    // Told once the claim is scored: a scored Steal has just made its copy.
    GameMgr::OnCenterScored.Subscribe(
        [this](User, OperationType, float, board::Chess*) {
          const std::vector<StealAmount*> made = Flying();
          if (made.empty() || probe->amount) return;
          ASSERT_EQ(made.size(), 1u);
          flights.emplace_back();
          Flight& flight = flights.back();
          const engine::Transform& t = made.front()->transform();
          flight.text = made.front()->amountText ? made.front()->amountText->text() : "";
          flight.birth = t.position();
          flight.birthScale = t.localScale().x;
          probe->amount = made.front();
          probe->flight = &flight;
        },
        this);
    human->Init(humanStack);
    bot->Init(botStack);
    human->ShowContainers();
    bot->ShowContainers();
    Board().Init(false);
    Board().StartRoutine(Board().ShowLevel(0));
    world->RunFor(2.1f);
    mgr->StartMoves(GameMgr::PlayerIdMain);
    ASSERT_TRUE(RunUntil([&] { return mgr->currentPlayerId == 0 && Board().IsRunning(); }, 10.0f));
  }
  void HumanDraws(const std::vector<Deal>& deals) {
    const auto line = PrepareLine(User::Player, deals);
    ASSERT_TRUE(line);
    DrawByFinger(*line);
  }

  std::vector<StealAmount*> Flying() const { return world->FindObjectsOfType<StealAmount>(true); }

  // Runs until a flying amount has come and gone, declining any block offer
  // on the way; null when none came.
  const Flight* NextFlight() {
    const bool gone = RunUntil(
        [&] {
          if (!menu->IsClosed()) menu->Decline();
          return !flights.empty() && !probe->amount;
        },
        15.0f);
    if (!gone) return nullptr;
    probe->flight = nullptr;
    return &flights.back();
  }

  static void ExpectAt(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
  }
  // A copy of `from`'s counter jumps once (height 3) onto `to`'s over 0.5 s
  // while it swells by 1.5 of its own size and back, then goes, object and all;
  // the counters themselves stay where they were.
  void ExpectFlight(const Flight& flight, const Player& from, const Player& to) {
    const engine::Vector3 start = from.stackValueOutput->transform().position();
    const engine::Vector3 end = to.stackValueOutput->transform().position();
    const float scale = from.stackValueOutput->transform().localScale().x;
    ExpectAt(flight.birth, start);
    EXPECT_FLOAT_EQ(flight.birthScale, scale);
    ExpectAt(flight.last, end);
    EXPECT_NEAR(flight.highest, std::max(start.y, end.y) + 3.0f, 0.1f);
    EXPECT_NEAR(flight.biggestScale, 2.5f * scale, 0.05f);
    EXPECT_NEAR(flight.lastScale, scale, 1e-3f);
    EXPECT_NEAR(static_cast<float>(flight.frames) * Dt, 0.5f, 1.5f * Dt);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(world->FindObjectByName("StealAmount", true), nullptr);
  }

  FlightProbe* probe = nullptr;
  std::vector<Flight> flights;
  std::optional<std::vector<Deal>> botMove;
};

TEST_F(FlyingStealAmount, TheHumansTakeFliesFromTheBotsCounterWithoutTheBonus) {
  StartMatchWith(100, 8'000'000'000);
  // The human's first piece is a rook (+20%): t = 0.5 x 8,000,000,000 = 4,000,000,000;
  // the bonus of int64(float(8,000,000,000) x 0.1) = 800,000,000 does not fly.
  HumanDraws({{OperationType::Steal, 50}});
  const Flight* flight = NextFlight();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->text, "4000000000$");
  ExpectFlight(*flight, *bot, *human);
  ASSERT_TRUE(RunUntil([&] { return mgr->MovesPlayed() == 1; }, 5.0f));
  EXPECT_EQ(mgr->lastPlayerScore, 4'800'000'100);
  EXPECT_EQ(mgr->lastOpponentScore, 3'200'000'000);
  EXPECT_EQ(flights.size(), 1u);
}

TEST_F(FlyingStealAmount, TheBotsTakeFliesFromTheHumansCounter) {
  StartMatchWith(6'000'000'000, 100);
  HumanDraws({});  // a line that completes nothing
  botMove = std::vector<Deal>{{OperationType::Steal, 25}};
  // The bot's first piece is a pawn: t = 0.25 x 6,000,000,000, no bonus.
  const Flight* flight = NextFlight();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->text, "1500000000$");
  ExpectFlight(*flight, *human, *bot);
  EXPECT_EQ(mgr->lastPlayerScore, 4'500'000'000);
  EXPECT_EQ(mgr->lastOpponentScore, 1'500'000'100);
}

TEST_F(FlyingStealAmount, OnlyAStealFliesAndNothingTakenFliesAsZero) {
  StartMatchWith(100, 0);
  HumanDraws({{OperationType::Add, 10}, {OperationType::Steal, 30}, {OperationType::Multiply, 2}});
  const Flight* flight = NextFlight();
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->text, "0$");
  ExpectFlight(*flight, *bot, *human);
  ASSERT_TRUE(RunUntil([&] { return mgr->MovesPlayed() == 1; }, 10.0f));
  EXPECT_EQ(flights.size(), 1u);
}

TEST(StealAmountFormat, WritesMoneyAsTheCountersDo) {
  EXPECT_EQ(StealAmount::Format(27), "27$");
  EXPECT_EQ(StealAmount::Format(0), "0$");
  EXPECT_EQ(StealAmount::Format(9'223'372'036'854'775'807), "9223372036854775807$");
}

}  // namespace
}  // namespace match::testing
