// The PvP page's countdown: hidden while the page waits for play, 3-2-1 from the press of
// play, and hidden again at the next opening.

#include "online/PvPMenuMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "online/CountDown.h"
#include "online/PvPMgr.h"

namespace online {
namespace {

class PvPPage : public ::testing::Test {
 protected:
  void SetUp() override {
    world.System<engine::Prefs>();
    pvp = &world.CreateObject("PvPMgr").AddComponent<PvPMgr>();
    pvp->Init();
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    page = &PvPMenuMgr::Build(world, canvas.transform());
  }
  void TearDown() override { PvPMgr::Agent = nullptr; }
  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) world.Step(1.0f / 60);
  }
  // The number on show, or "" when the countdown is off or faded out.
  std::string Number() const {
    if (!page->countDown->gameObject().activeInHierarchy()) return "";
    const engine::Label& label = *page->countDown->counter;
    return label.alpha() > 0.05f ? label.text() : "";
  }

  engine::World world;
  engine::World::Scope scope{world};
  PvPMgr* pvp = nullptr;
  PvPMenuMgr* page = nullptr;
};

TEST_F(PvPPage, PlayStartsTheCountdownAndTheNextOpeningHidesIt) {
  ASSERT_TRUE(page->countDown);
  page->container->SetActive(true);
  Run(1.0f);
  EXPECT_FALSE(page->countDown->gameObject().activeSelf()) << "no count before play";
  ASSERT_TRUE(engine::UiSystem::Of(world).Click(page->PlayButton->gameObject()));
  EXPECT_EQ(Number(), "3");
  Run(1.5f);
  EXPECT_EQ(Number(), "2");
  Run(1.0f);
  // The page closes 2.5 to 4.5 s after the press; until then the last number shows.
  if (page->container->activeSelf()) {
    EXPECT_EQ(Number(), "1");
  }
  Run(2.5f);
  EXPECT_FALSE(page->container->activeSelf());

  // Opened again, it waits for play without a count, and the old one does not come back.
  page->container->SetActive(true);
  EXPECT_FALSE(page->countDown->gameObject().activeSelf());
  Run(1.0f);
  EXPECT_EQ(Number(), "");
  EXPECT_TRUE(page->PlayButton->gameObject().activeSelf());
}

TEST_F(PvPPage, ClosedMidCountTheCountIsGoneAtTheNextOpening) {
  page->container->SetActive(true);
  ASSERT_TRUE(engine::UiSystem::Of(world).Click(page->PlayButton->gameObject()));
  Run(0.5f);
  page->HandleClose();
  EXPECT_FALSE(page->container->activeSelf());
  Run(0.5f);
  page->container->SetActive(true);
  EXPECT_EQ(Number(), "");
  Run(3.0f);
  EXPECT_EQ(Number(), "");
}

}  // namespace
}  // namespace online
