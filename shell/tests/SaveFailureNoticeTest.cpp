/*
 * Tests the banner that tells the player that progress is not being saved: its text, how long it
 * stays, that it lets touches through and which failures it picks up. The fixture swaps in a
 * preferences store on a read-only file, so changes are accepted but saving them fails on demand.
 * A failure becomes visible when the world is stepped, which is why the tests step before they
 * look.
 */
#include "shell/saved/SaveFailureNotice.h"

#include "shell/SceneKit.h"
#include "shell/localisation/Localization.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/ReadOnlyDatabase.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <thread>

namespace shell {
namespace {

// A canvas with a button where the banner lies, and preferences that can no
// longer be saved (a file this build may read but not write).
class SaveFailureNoticeTest : public ::testing::Test {
 protected:
  SaveFailureNoticeTest() : canvas(world.CreateUIObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    Localization::Reset();
    // The file has to exist with a valid database before it is locked. It is then opened a second
    // time as the current store.
    EXPECT_TRUE(engine::PrefsStore::Open(file).value()->SetInt("PlayerLevel", 3).ok());
    MakeDatabaseReadOnly(file);
    engine::Prefs::Current().Use(engine::PrefsStore::Open(file).value(), nullptr);
  }
  // Localization is shared static state, so it is reset at both ends to keep one test's texts out
  // of the next.
  ~SaveFailureNoticeTest() override { Localization::Reset(); }

  // The set succeeds even though the file is read-only; the error appears when Save tries to
  // write. A failed ASSERT leaves this helper but not the calling test.
  void FailASave() {
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("PlayerLevel", 4).ok());
    ASSERT_FALSE(engine::PlayerPrefs::Save().ok());
  }
  void Run(float seconds) { world.RunFor(seconds, 30); }

  // The order of these members matters: file is built from folder, scope needs world, and the
  // canvas is created in world by the constructor. Destruction runs in reverse.
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.db";
  engine::World world;
  engine::World::Scope scope{world};
  engine::GameObject& canvas;
};

TEST_F(SaveFailureNoticeTest, TheFirstFailedSaveShowsWhyWithoutBlockingThePlayer) {
  // Lies where the banner will appear and is added before it, so a banner that took touches would
  // swallow the click below.
  auto& under = SceneKit::Button(world, "Under", canvas.transform(), "", {0.0f, 1150.0f});
  int clicks = 0;
  under.onClick.AddListener([&] { ++clicks; });
  SaveFailureNotice& notice = SaveFailureNotice::Build(world, &canvas.transform());
  Run(0.5f);
  EXPECT_FALSE(notice.Showing()) << "nothing failed yet";

  FailASave();
  world.Step(1.0f / 30);
  ASSERT_TRUE(notice.Showing());
  EXPECT_EQ(notice.title->text(), "Your progress cannot be saved");
  EXPECT_EQ(notice.reason->text(),
            "preferences file " + file.string() + " cannot be saved: the file or its folder is read-only");
  EXPECT_TRUE(engine::UiSystem::Of(world).Click("Canvas/Under")) << "the banner catches no touches";
  EXPECT_EQ(clicks, 1);

  // The extra 0.2 s carries the run past the end of the display time.
  Run(SaveFailureNotice::ShowSeconds + 0.2f);
  EXPECT_FALSE(notice.Showing()) << "it goes away by itself";
  EXPECT_TRUE(notice.Done());
  // Fails again after the notice is done, to show that a repeated failure does not bring it back.
  FailASave();
  Run(0.5f);
  EXPECT_FALSE(notice.Showing()) << "once a run";
}

TEST_F(SaveFailureNoticeTest, AFailureFromBeforeTheNoticeAndOneFromAnotherThreadAreShown) {
  FailASave();  // at start-up, before the scene was built
  SaveFailureNotice& early = SaveFailureNotice::Build(world, &canvas.transform());
  world.Step(1.0f / 30);
  EXPECT_TRUE(early.Showing());
  EXPECT_NE(early.reason->text().find("cannot be saved"), std::string::npos);

  // A second world with its own notice. The failure shown by the first notice must not appear here
  // again, so the next one has to come from the worker.
  engine::World other;
  engine::World::Scope otherScope(other);
  engine::GameObject& otherCanvas = other.CreateUIObject("Canvas");
  SaveFailureNotice& notice = SaveFailureNotice::Build(other, &otherCanvas.transform());
  other.Step(1.0f / 30);
  EXPECT_FALSE(notice.Showing());
  auto& secure = engine::Prefs::Current().Secure();
  secure.SimulateFailure(true);
  // The save fails off the main thread, but the banner appears in the step made by this one.
  // Joining first keeps the two threads from using the store at the same time.
  std::thread worker([&secure] { (void)secure.Set("CoinsCount", "5"); });
  worker.join();
  secure.SimulateFailure(false);
  other.Step(1.0f / 30);
  ASSERT_TRUE(notice.Showing());
  EXPECT_NE(notice.reason->text().find("cannot save secure entry CoinsCount"), std::string::npos);
}

}  // namespace
}  // namespace shell
