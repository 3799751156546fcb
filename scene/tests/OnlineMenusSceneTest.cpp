#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "match/GameMgr.h"
#include "match/ScoreMgr.h"
#include "online/AcceptBetMenu.h"
#include "online/MatchmakingManager.h"
#include "online/MatchmakingUI.h"
#include "online/OnlineMenusScene.h"
#include "online/StartOnlineBtn.h"
#include "online/UpdateWindow.h"
#include "online/WithFriendMenu.h"
#include "online/rules/JoinCodeField.h"
#include "platform/TcpOnlineServices.h"
#include "platform/WebBrowser.h"
#include "scene/GameSystemRoot.h"
#include "scene/tests/GameWorldFixture.h"
#include "scene/tests/LoopbackServices.h"
#include "services/Server.h"
#include "shell/GameSystem.h"
#include "shell/sound/Haptic.h"

namespace scene::testing {
namespace {

using online::MatchmakingManager;

// The friend's game: only what its matchmaking screen needs, with a root that notes
// the match it is asked to start.
class FriendRoot final : public shell::GameSystem {
 public:
  std::vector<bool> starts;
  void InitGame(bool isPrivate) override { starts.push_back(isPrivate); }
  void RetryGame() override {}
  void FinishGame() override {}
  void ExitLavaChallenge() override {}
  void FinishChallenge() override {}
  void ExitUnlockedContent() override {}
  void UpdateWinStreak() override {}
  int GetSessionWinStreak() const override { return 0; }
};

struct FriendGame {
  explicit FriendGame(std::uint16_t port) {
    engine::World::Scope scope(world);
    world.System<engine::Prefs>();
    root = &world.CreateObject("GameSystem").AddComponent<FriendRoot>();
    score = &world.CreateObject("ScoreMgr").AddComponent<match::ScoreMgr>();
    mm = &world.CreateObject("MatchmakingManager").AddComponent<MatchmakingManager>();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    ui = &online::MatchmakingUI::Build(world, canvas.transform());
    mm->ui = ui;
    mm->UseServices(std::make_unique<platform::TcpOnlineServices>("127.0.0.1", port));
    engine::GameObject& entry = world.CreateUIObject("Entry", &canvas.transform());
    entry.AddComponent<engine::Button>();
    friendTab = &online::OnlineMenusScene::Build(world, *ui, entry).friendTab;
    Enter();
    score->Init();
    score->BookScore(50000);
    mm->Init();
    ui->gameObject().SetActive(true);
  }
  void Enter() {
    MatchmakingManager::Instance = mm;
    shell::GameSystem::Agent = root;
    match::ScoreMgr::Agent = score;
  }
  bool Click(const std::string& path) {
    engine::World::Scope scope(world);
    Enter();
    return engine::UiSystem::Of(world).Click(path);
  }

  engine::World world;
  FriendRoot* root = nullptr;
  match::ScoreMgr* score = nullptr;
  MatchmakingManager* mm = nullptr;
  online::MatchmakingUI* ui = nullptr;
  online::WithFriendMenu* friendTab = nullptr;
};

// The player's whole game and a friend's, meeting through the real services on a free
// loopback port.
class OnlineMenusScene : public GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    auto started = StartLoopbackServices();
    ASSERT_TRUE(started.ok()) << started.error().message;
    server = std::move(started).value();
  }
  void TearDown() override {
    friendGame.reset();
    GameWorldFixture::TearDown();
    MatchmakingManager::MakeServices = nullptr;
    MatchmakingManager::Instance = nullptr;
    shell::GameSystem::Agent = nullptr;
    match::ScoreMgr::Agent = nullptr;
    match::GameMgr::Agent = nullptr;
    server.reset();
  }

  void BootAtLevel(int level) {
    Preset([level](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt("PlayerLevel", level).ok());
    });
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
    playerStatics = {MatchmakingManager::Instance, shell::GameSystem::Agent, match::ScoreMgr::Agent,
                     match::GameMgr::Agent};
    engine::World::Scope scope(*world);
    playerStatics.score->BookScore(50000);
  }
  void EnterPlayer() {
    MatchmakingManager::Instance = playerStatics.mm;
    shell::GameSystem::Agent = playerStatics.root;
    match::ScoreMgr::Agent = playerStatics.score;
    match::GameMgr::Agent = playerStatics.match;
  }
  // Both games run side by side, a frame each in turn.
  bool StepBoth(const std::function<bool()>& done, float seconds = 20) {
    for (int frame = 0; frame < static_cast<int>(seconds * Fps); ++frame) {
      if (done()) return true;
      EnterPlayer();
      world->Step(Dt);
      if (friendGame) {
        friendGame->Enter();
        friendGame->world.Step(Dt);
      }
    }
    return done();
  }
  // Shown or not, under the canvas.
  engine::GameObject& Find(const std::string& path) { return FindIn(*world, path); }
  static engine::GameObject& FindIn(engine::World& in, const std::string& path) {
    engine::Transform* found =
        in.FindObjectByName("Canvas")->transform().Find(path.substr(path.find('/') + 1));
    EXPECT_NE(found, nullptr) << path;
    return found->gameObject();
  }
  const engine::GameObject& MatchmakingScreen() { return Find("Canvas/MatchmakingUI"); }
  std::string ShownCode() {
    return Find(kFriendTab + "/CreateRelayPanel/RelayCode").GetComponent<engine::Label>()->text();
  }

  // Money room -> online button -> the friend tab -> a 1k room, whose code it shows.
  std::string CreateRoom() {
    EnterPlayer();
    Click("Canvas/MoneyRoom/UI/ActionButtons/StartOnlineButton");
    EXPECT_TRUE(MatchmakingScreen().activeSelf());
    EXPECT_FALSE(scene.root->MoneyRoomMgr->gameObject().activeSelf());
    Step(2);
    Click("Canvas/MatchmakingUI/FriendTab");
    Step(10);
    Click(kFriendTab + "/MainMenu/BetK1");
    EXPECT_TRUE(StepBoth([&] { return !ShownCode().empty(); }));
    return ShownCode();
  }

  struct Statics {
    MatchmakingManager* mm = nullptr;
    shell::GameSystem* root = nullptr;
    match::ScoreMgr* score = nullptr;
    match::GameMgr* match = nullptr;
  } playerStatics;
  const std::string kFriendTab = "Canvas/MatchmakingUI/WithFriendMenu";
  std::unique_ptr<services::BackgroundServer> server;
  std::unique_ptr<FriendGame> friendGame;
};

TEST_F(OnlineMenusScene, AFriendJoinsTheRoomByItsCodeAndBothGamesStartTheMatch) {
  BootAtLevel(5);
  const std::string code = CreateRoom();
  EXPECT_TRUE(online::IsCompleteJoinCode(code)) << code;
  EXPECT_EQ(playerStatics.mm->State(), MatchmakingManager::MatchmakingState::Hosting);
  EXPECT_TRUE(online::StartOnlineBtn::FirstMatchPlayed());

  friendGame = std::make_unique<FriendGame>(server->port());
  ASSERT_TRUE(StepBoth([&] { return friendGame->mm->ServicesReady(); }));
  const std::string tab = "Canvas/MatchmakingUI/WithFriendMenu";
  ASSERT_TRUE(friendGame->Click("Canvas/MatchmakingUI/FriendTab"));
  StepBoth([] { return false; }, 0.2f);
  ASSERT_TRUE(friendGame->Click(tab + "/MainMenu/JoinRelay"));
  // Typed with a space and in lower case: the field keeps the code itself.
  engine::InputField* field =
      FindIn(friendGame->world, tab + "/JoinRelayPanel/LobbyIdInput").GetComponent<engine::InputField>();
  ASSERT_NE(field, nullptr);
  {
    engine::World::Scope scope(friendGame->world);
    field->ActivateInputField();
    std::string typed = code;
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    field->Type(" " + typed + "-x");
  }
  EXPECT_EQ(field->text(), code);
  ASSERT_TRUE(friendGame->Click(tab + "/JoinRelayPanel/JoinRelayBtn"));
  engine::GameObject& popup = FindIn(friendGame->world, "Canvas/MatchmakingUI/AcceptBetMenu");
  ASSERT_TRUE(StepBoth([&] { return popup.activeSelf(); }));
  EXPECT_EQ(popup.transform().Find("StakeText")->gameObject().GetComponent<engine::Label>()->text(),
            "Do you accept bet $1,000?");
  EXPECT_FALSE(popup.transform().Find("NotEnoughMoney")->gameObject().activeSelf());
  // The player's own popup stays shut: the offer was the friend's.
  EXPECT_FALSE(Find("Canvas/MatchmakingUI/AcceptBetMenu").activeSelf());
  ASSERT_TRUE(friendGame->Click("Canvas/MatchmakingUI/AcceptBetMenu/Accept"));
  ASSERT_TRUE(StepBoth([&] { return playerStatics.mm->GameStarted() && !friendGame->root->starts.empty(); }));
  EXPECT_TRUE(friendGame->root->starts.front());
  // The matchmaking screen gives way to the match on both.
  EXPECT_TRUE(StepBoth([&] { return !MatchmakingScreen().activeSelf(); }, 2));
  EXPECT_TRUE(StepBoth([&] { return !friendGame->ui->gameObject().activeSelf(); }, 2));
}

TEST_F(OnlineMenusScene, BackFromACreatedRoomClosesItAndShowsTheMoneyRoom) {
  BootAtLevel(7);
  CreateRoom();
  Click("Canvas/MatchmakingUI/BackButton");
  ASSERT_TRUE(StepBoth([&] { return InMoneyRoom(); }, 5));
  EXPECT_FALSE(MatchmakingScreen().activeSelf());
  EXPECT_TRUE(
      StepBoth([&] { return playerStatics.mm->State() == MatchmakingManager::MatchmakingState::Idle; }, 5));
  // The room counts the cash it was given, then shows its buttons again, the online one among them.
  EXPECT_TRUE(StepBoth(
      [&] { return Find("Canvas/MoneyRoom/UI/ActionButtons/StartOnlineButton").activeInHierarchy(); }, 30));
}

TEST_F(OnlineMenusScene, EachTabSwitchGivesALightPulse) {
  BootAtLevel(5);
  EnterPlayer();
  Click("Canvas/MoneyRoom/UI/ActionButtons/StartOnlineButton");
  Step(10);
  engine::Haptics& haptics = engine::Haptics::Current();
  for (const char* tab : {"FriendTab", "OnlineTab", "OnlineTab"}) {
    SCOPED_TRACE(tab);
    shell::Haptic::Reset();  // the pulse limiter's memory of the clock
    haptics.ClearRequests();
    Click(std::string("Canvas/MatchmakingUI/") + tab);
    EXPECT_EQ(haptics.requests(), std::vector<engine::HapticType>{engine::HapticType::Light});
    Step(10);
  }
}

// Nothing in the game asks for the update window; made by hand, it works as it should.
TEST_F(OnlineMenusScene, TheUpdateWindowOpensTheListingAndClosesIntoTheMoneyRoom) {
  BootAtLevel(5);
  EnterPlayer();
  Click("Canvas/MoneyRoom/UI/ActionButtons/StartOnlineButton");
  Step(10);
  EXPECT_FALSE(Find("Canvas/MatchmakingUI/UpdateWindow").activeSelf()) << "the template stays hidden";
  online::UpdateWindow* window = playerStatics.mm->ui->ShowUpdateWindow();
  ASSERT_NE(window, nullptr);
  const engine::Ref<online::UpdateWindow> shown(window);
  Step(10);
  EXPECT_EQ(window->Url(), online::UpdateWindow::StoreListing);
  platform::WebBrowser::ClearRecord();
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(window->updateBtn->gameObject()));
  EXPECT_EQ(platform::WebBrowser::Opened(), std::vector<std::string>{online::UpdateWindow::StoreListing});
  EXPECT_TRUE(MatchmakingScreen().activeSelf());
  ASSERT_TRUE(engine::UiSystem::Of(*world).Click(window->closeBtn->gameObject()));
  Step(2);
  EXPECT_FALSE(shown) << "the window is removed";
  EXPECT_FALSE(MatchmakingScreen().activeSelf());
  EXPECT_TRUE(scene.root->MoneyRoomMgr->gameObject().activeSelf());
  EXPECT_TRUE(StepBoth([&] { return InMoneyRoom(); }, 5));
  platform::WebBrowser::ClearRecord();
}

TEST_F(OnlineMenusScene, TheOnlineButtonIsLockedAtLevelFour) {
  BootAtLevel(4);
  engine::GameObject& button = Find("Canvas/MoneyRoom/UI/ActionButtons/StartOnlineButton");
  EXPECT_TRUE(button.activeInHierarchy());
  EXPECT_FALSE(button.GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(button.transform().Find("Locked")->gameObject().activeSelf());
  // It says when it opens (its message was left empty when the button woke before it was dressed).
  const engine::Transform* unlock = button.transform().Find("Locked")->Find("UnlockText");
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(unlock->gameObject().GetComponent<engine::Label>()->text(), "Unlocks at level 5");
  button.GetComponent<online::StartOnlineBtn>()->TryOpenOnline();
  EXPECT_FALSE(MatchmakingScreen().activeSelf());
  EXPECT_FALSE(online::StartOnlineBtn::FirstMatchPlayed());
}

}  // namespace
}  // namespace scene::testing
