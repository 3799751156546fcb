#pragma once

#include <optional>
#include <string>
#include <utility>

#include "board/lattice/Node.h"
#include "board/rules/Board.h"
#include "board/rules/OperationType.h"
#include "board/service/MainService.h"
#include "board/tutorial/Tutorial.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "match/LevelMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/results/RetryLvlMgr.h"
#include "match/screens/RPSGameMgr.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/newitems/NewItemsFillerBarMgr.h"
#include "progression/newitems/NewItemsFillerBarTutorial.h"
#include "scene/GameSystemRoot.h"
#include "scene/tests/FingerOnBoard.h"
#include "scene/tests/GameWorldFixture.h"

namespace scene::testing {

// The whole game on the manual clock with a bot match played the way a
// person plays it: PLAY in the money room, the screens before the board,
// lines drawn by finger on the human's turns, the bot on its own.
class BotMatchFixture : public GameWorldFixture {
 protected:
  static constexpr const char* PlayButton = "Canvas/MoneyRoom/UI/ActionButtons/StartButton";

  GameSystemRoot& Root() const { return *scene.root; }
  match::TwoPlayersGameMgr* Match() const {
    return dynamic_cast<match::TwoPlayersGameMgr*>(match::GameMgr::Agent);
  }

  // A returning player at `level` with whatever else `more` saves.
  void BootAtLevel(int level, const std::function<void(engine::PrefsStore&)>& more = {}) {
    Preset([&](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt(match::LevelMgr::LevelPref, level).ok());
      if (more) more(prefs);
    });
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  }

  // PLAY, then through the screens before the board until the loop runs.
  void StartMatch() {
    Click(PlayButton);
    ASSERT_NE(Match(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return PassFirstMoveGame() || (Match() && Match()->IsLoopRunning()); }, 30));
  }

  // Presses a sign when the first-move game asks for one (paper, as a finger
  // would); false while the game goes on.
  bool PassFirstMoveGame() {
    match::RPSGameMgr* rps = Match() ? Match()->RPSGameMgr.Get() : nullptr;
    if (!rps || !rps->IsPlaying() || rps->SelectedMoveId() >= 0) return false;
    engine::Transform* sign = rps->transform().Find("NewRPSContainer/Paper");
    if (sign && sign->gameObject().activeInHierarchy())
      engine::UiSystem::Of(*world).Click(sign->gameObject());
    return false;
  }

  bool HumanToMove() const {
    const match::TwoPlayersGameMgr* m = Match();
    return m && m->IsLoopRunning() && m->currentPlayerId == match::GameMgr::PlayerIdMain && m->MainService &&
           m->MainService->IsRunning() && !board::MainService::TouchLocked;
  }

  // The human's turn: the tutorial's line when it runs, else the line that
  // completes the most centers. `rig` deals those centers as big additions.
  void PlayHumanMove(bool rig) {
    world->RunFor(0.6f, Fps);  // the camera settles on the drawing pose
    board::MainService& board = *Match()->MainService;
    const board::Board& state = *board.BoardState();
    std::pair<board::Node*, board::Node*> ends{nullptr, nullptr};
    board::Tutorial* tutorial = board.TutorialPanel();
    if (tutorial && tutorial->IsRunning) {
      board.TryGetNode(tutorial->GetStartNode(), ends.first);
      board.TryGetNode(tutorial->GetEndNode(), ends.second);
    }
    int best = -1;
    int bestCount = -1;
    for (int line : state.AvailableLines()) {
      const int count = state.CompletableBy(line).Size();
      if (count > bestCount) {
        best = line;
        bestCount = count;
      }
    }
    if (!ends.first && best >= 0) {
      const auto& nodes = state.GetLattice().LineAt(best);
      ends = {board.NodeAt(nodes.first), board.NodeAt(nodes.second)};
    }
    ASSERT_TRUE(ends.first && ends.second) << "no line to draw";
    if (rig) RigCentersOf(ends);
    DrawByFinger(*ends.first, *ends.second);
  }

  // Plays every human turn until the loop hands over to the finish.
  void PlayToTheEnd(bool rig, float seconds = 400) {
    for (float t = 0; t < seconds && Match() && !Match()->IsFinishing(); t += Dt) {
      CloseNewItemsTutorial();
      CloseAdvert();
      if (HumanToMove())
        PlayHumanMove(rig);
      else
        Step();
    }
    ASSERT_TRUE(Match() && Match()->IsFinishing());
  }

  bool ResultShown() const {
    return Match() && Match()->finishMenuObject && Match()->finishMenuObject->activeSelf();
  }
  // The result screen's finish button, back to the money room, past the
  // hand screen when the match won rings.
  void FinishFromResult() {
    ASSERT_TRUE(RunUntil([&] { return !CloseNewItemsTutorial(); }, 10));
    engine::Transform& menu = Match()->finishMenuObject->transform();
    engine::Transform* finish = menu.Find("WinScreen/FinishButton");
    if (!finish || !finish->gameObject().activeInHierarchy()) finish = menu.Find("LoseScreen/FinishButton");
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(engine::UiSystem::Of(*world).Click(finish->gameObject()));
    auto* hand = progression::HandCustomizationMgr::Agent;
    ASSERT_TRUE(RunUntil(
        [&] {
          CloseAdvert();
          return InMoneyRoom() || (hand && hand->IsShown());
        },
        20));
    if (hand && hand->IsShown()) Click("Canvas/HandCustomization/ExitButton");
    Step();  // the match's objects go at the end of the frame
  }
  // Closes the one-time explainer of the new-items bar, which the match waits on.
  // True while it is still showing.
  bool CloseNewItemsTutorial() {
    progression::NewItemsFillerBarMgr* bar = Match() ? Match()->NewItemsFillerBarMgr.Get() : nullptr;
    if (!bar || !bar->Tutorial || !bar->Tutorial->closeBtn) return false;
    engine::Button& close = *bar->Tutorial->closeBtn;
    if (close.gameObject().activeInHierarchy() && close.interactable())
      engine::UiSystem::Of(*world).Click(close.gameObject());
    return bar->Tutorial->gameObject().activeInHierarchy();
  }
  // Closes an advert of the SDK's stand-in once it lets itself be closed.
  void CloseAdvert() {
    engine::GameObject* close = world->Find("SdkOverlays/AdvertisementPanel/CloseButton");
    if (close && close->activeInHierarchy()) engine::UiSystem::Of(*world).Click(*close);
  }
  // Presses "NO THANKS" on the revive offer.
  bool RefuseRevive() {
    match::RetryLvlMgr* offer = Match() ? Match()->RetryLvlMgr.Get() : nullptr;
    if (!offer || !offer->IsOpened() || !offer->SkipButton || !offer->SkipButton->interactable())
      return false;
    return engine::UiSystem::Of(*world).Click(offer->SkipButton->gameObject());
  }
  // A whole match ended by a development key: W wins it, F loses it.
  void PlayMatchEndedBy(engine::KeyCode key) {
    StartMatch();
    PressKey(key);
    ASSERT_TRUE(RunUntil(
        [&] {
          RefuseRevive();
          CloseAdvert();
          return ResultShown();
        },
        30))
        << "finishing " << Match()->IsFinishing() << " playing " << Match()->IsPlaying() << " booked "
        << Match()->WinBooked();
    FinishFromResult();
    ASSERT_TRUE(InMoneyRoom());
    ASSERT_TRUE(RunUntil([&] { return !Root().MoneyRoomMgr->IsUpdating(); }, 30));
  }

  void PressKey(engine::KeyCode key) {
    world->System<engine::Input>().PressKey(key);
    Step();
    world->System<engine::Input>().ReleaseKey(key);
    Step();
  }

  void DrawByFinger(const board::Node& a, const board::Node& b) {
    scene::testing::DrawByFinger(world->System<engine::Input>(), a, b, [this] { Step(); });
  }

  int rigDivides = 0;  // rigged centers dealt as Divide 2 before the additions

 private:
  void RigCentersOf(std::pair<board::Node*, board::Node*> ends) {
    board::MainService& board = *Match()->MainService;
    const board::Board& state = *board.BoardState();
    for (int line : state.AvailableLines()) {
      const auto& nodes = state.GetLattice().LineAt(line);
      if (board.NodeAt(nodes.first) != ends.first || board.NodeAt(nodes.second) != ends.second) continue;
      for (int center : state.CompletableBy(line))
        board.SetCenterDeal(center, board::OperationType::Add, 50.0f);
    }
  }
};

}  // namespace scene::testing
