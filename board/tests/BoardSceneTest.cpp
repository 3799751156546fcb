#include <gtest/gtest.h>

#include "board/tests/BoardFixture.h"

namespace board::testing {
namespace {

class BoardScene_ : public BoardFixture {};

TEST_F(BoardScene_, Smoke) {
  OpenAndShow(5);
  DrawLine({-3, 0, 3}, {0, -3, 3});
  EXPECT_EQ(Board().TotalMatches(), 1);
}

}  // namespace
}  // namespace board::testing
