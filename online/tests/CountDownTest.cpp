// The number countdown: each number for one second, growing to twice its size while it
// fades out; after 1, nothing more.

#include "online/CountDown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "shell/SceneKit.h"

namespace online {
namespace {

class CountDownTest : public ::testing::Test {
 protected:
  // Built switched off, as the scene places it; `seconds` is set before it is switched on.
  CountDown& Make(int seconds) {
    engine::Label& label =
        shell::SceneKit::Text(world, "Counter", world.CreateUIObject("Canvas").transform(), "");
    label.gameObject().SetActive(false);
    auto& countDown = label.gameObject().AddComponent<CountDown>();
    countDown.seconds = seconds;
    return countDown;
  }
  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) world.Step(1.0f / 60);
  }
  // What the label shows at the middle of each second from the start, and once it is over.
  std::vector<std::string> ShownEachSecond(CountDown& countDown, int seconds) {
    std::vector<std::string> shown;
    Run(0.5f);
    for (int second = 0; second <= seconds; ++second) {
      shown.push_back(countDown.counter->alpha() > 0.05f ? countDown.counter->text() : "");
      Run(1.0f);
    }
    return shown;
  }

  engine::World world;
  engine::World::Scope scope{world};
};

TEST_F(CountDownTest, EachNumberShowsForASecondDownToOneThenNothing) {
  const struct {
    int seconds;
    std::vector<std::string> shown;
  } cases[] = {
      {3, {"3", "2", "1", ""}},
      {1, {"1", ""}},
      {5, {"5", "4", "3", "2", "1", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    CountDown& countDown = Make(c.seconds);
    countDown.gameObject().SetActive(true);
    ASSERT_TRUE(countDown.counter);
    EXPECT_EQ(countDown.counter->text(), std::to_string(c.seconds));
    EXPECT_EQ(ShownEachSecond(countDown, c.seconds), c.shown);
    // The last number stays where it ended, faded out: no 0 comes after it.
    EXPECT_EQ(countDown.counter->text(), "1");
    EXPECT_EQ(countDown.Shown(), 1);
    countDown.gameObject().SetActive(false);
  }
}

TEST_F(CountDownTest, ANumberStartsWholeAndEndsTwiceAsLargeAndFadedOut) {
  CountDown& countDown = Make(3);
  countDown.gameObject().SetActive(true);
  engine::Label& label = *countDown.counter;
  EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 1.0f);
  Run(0.5f);
  EXPECT_GT(label.alpha(), 0.0f);
  EXPECT_LT(label.alpha(), 1.0f);
  EXPECT_GT(label.transform().localScale().x, 1.0f);
  EXPECT_LT(label.transform().localScale().x, 2.0f);
  Run(0.45f);
  EXPECT_EQ(label.text(), "3");
  EXPECT_LT(label.alpha(), 0.2f);
  EXPECT_GT(label.transform().localScale().x, 1.8f);
  // The next number starts whole again.
  Run(0.1f);
  EXPECT_EQ(label.text(), "2");
  EXPECT_GT(label.alpha(), 0.8f);
  EXPECT_LT(label.transform().localScale().x, 1.2f);
  Run(3.0f);
  EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 2.0f);
}

TEST_F(CountDownTest, StartingAgainMidwayCountsFromTheTopWithoutTheOldCount) {
  CountDown& countDown = Make(3);
  countDown.gameObject().SetActive(true);
  Run(1.5f);
  ASSERT_EQ(countDown.counter->text(), "2");
  countDown.StartCountdown();
  EXPECT_EQ(countDown.counter->text(), "3");
  // The old count's fade would have shown 1 at 2 s from the first start.
  EXPECT_EQ(ShownEachSecond(countDown, 3), (std::vector<std::string>{"3", "2", "1", ""}));

  // Switched off mid-count and on again: it starts over.
  countDown.gameObject().SetActive(false);
  countDown.gameObject().SetActive(true);
  Run(0.5f);
  countDown.gameObject().SetActive(false);
  countDown.gameObject().SetActive(true);
  EXPECT_EQ(ShownEachSecond(countDown, 3), (std::vector<std::string>{"3", "2", "1", ""}));
}

}  // namespace
}  // namespace online
