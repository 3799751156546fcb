#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "scene/tests/PeerPacing.h"

namespace scene::testing {
namespace {

// Both sides of the pacing in one process, over one file.
class Pacing : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("zelvanor-pacing-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                               .string();
};

TEST_F(Pacing, AGonePeerIsReportedWithTheStepItWasAtInsteadOfWaitedOn) {
  bool friendAlive = true;
  PeerPacing host(path, PeerPacing::Host, [&] { return friendAlive; });
  PeerPacing friendSide(path, PeerPacing::Friend, nullptr);
  ASSERT_TRUE(host.ok() && friendSide.ok());
  friendSide.SetStep(PeerPacing::Playing);
  friendSide.Start();
  host.Start();
  friendAlive = false;
  for (int i = 0; i <= PeerPacing::kLeadFrames; ++i) host.Stepped();
  EXPECT_TRUE(host.PeerStalled());
  EXPECT_EQ(host.PeerStalledAt(), "playing the match");
}

TEST_F(Pacing, APeerThatIsDoneHoldsNothingBack) {
  PeerPacing host(path, PeerPacing::Host, [] { return true; });
  {
    PeerPacing friendSide(path, PeerPacing::Friend, nullptr);
    friendSide.Start();
    friendSide.SetStep(PeerPacing::Done);
  }
  host.Start();
  for (int i = 0; i < 10 * PeerPacing::kLeadFrames; ++i) host.Stepped();
  EXPECT_FALSE(host.PeerStalled());
  EXPECT_TRUE(host.PeerDone());
}

TEST_F(Pacing, ASlowPeerHoldsAFrameBackOnlyForAWhileAndIsNotCalledStalled) {
  PeerPacing host(path, PeerPacing::Host, [] { return true; });
  PeerPacing friendSide(path, PeerPacing::Friend, nullptr);
  friendSide.SetStep(PeerPacing::Booting);  // not started: it counts as standing at zero
  host.Start();
  for (int i = 0; i <= PeerPacing::kLeadFrames; ++i) host.Stepped();  // the last one is held
  EXPECT_FALSE(host.PeerStalled());
  EXPECT_FALSE(host.PeerSilent());
  EXPECT_EQ(host.PeerStep(), "booting");
}

}  // namespace
}  // namespace scene::testing
