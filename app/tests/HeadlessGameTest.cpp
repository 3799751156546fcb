// The boot without a window: it fails loudly, in one line, when the game does not
// reach its first screen in the time it is given.
#include "app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/testing/TempFolder.h"

namespace app {
namespace {

TEST(HeadlessGame, ABootThatDoesNotReachTheFirstScreenInTimeIsExitOneWithOneLine) {
  TempFolder folder;
  engine::DataFolder::SetOverride(folder.path() / "data");
  std::ostringstream errors;
  // The loading bar alone takes longer than this.
  const int code = RunHeadlessGame(0.25, errors);
  engine::DataFolder::SetOverride(std::nullopt);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(errors.str(), "zelvanor: the game did not reach its first screen within 0.25 s of starting\n");
}

}  // namespace
}  // namespace app
