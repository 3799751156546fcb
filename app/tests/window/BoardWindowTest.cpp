// A board opened on its own in the window: two ropes drawn with the mouse (press on
// one node, drag, release on a node three steps away) show where the line runs.
// The nodes' window positions are found the way the game finds them: the same board
// in a world of the window's size, through its camera.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/image/PngFile.h"
#include "app/tests/window/PixelChecks.h"
#include "board/build/BoardScene.h"
#include "board/lattice/Node.h"
#include "board/service/MainService.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace app {
namespace {

using namespace app::testing;

constexpr int kWidth = 540;
constexpr int kHeight = 1170;
constexpr int kLevel = 5;

struct Point {
  int x = 0;
  int y = 0;
};

// Window pixels (from the top left) of two nodes of the level's board.
std::pair<Point, Point> LineEnds(board::HexCoord a, board::HexCoord b) {
  engine::World world;
  engine::World::Scope scope(world);
  world.System<engine::Screen>().SetResolution(kWidth, kHeight);
  const board::BoardScene scene = board::BoardScene::Open(world, {.level = kLevel, .withBot = false});
  world.RunFor(1.0f, 60);
  const auto pixelOf = [&](board::HexCoord c) {
    board::Node* node = nullptr;
    EXPECT_TRUE(scene.board->TryGetNode(c, node));
    if (!node) return Point{};
    const engine::Vector3 screen = scene.camera->WorldToScreenPoint(node->transform().position());
    return Point{static_cast<int>(std::lround(screen.x)), kHeight - static_cast<int>(std::lround(screen.y))};
  };
  return {pixelOf(a), pixelOf(b)};
}

// How far the colours of a small square around (x, y) moved between two frames.
double Change(const PixelImage& before, const PixelImage& after, int x, int y) {
  double sum = 0;
  int count = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const auto& p = before.at(x + dx, y + dy);
      const auto& q = after.at(x + dx, y + dy);
      sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      ++count;
    }
  }
  return sum / count;
}

TEST(BoardWindow, RopesDrawnWithTheMouseShowOnTheBoard) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("zelvanor-board-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::pair<board::HexCoord, board::HexCoord> lines[] = {{{-3, 0, 3}, {0, -3, 3}},
                                                               {{-2, -1, 3}, {-2, 2, 0}}};
  std::ostringstream script;
  script << "1.5 screenshot " << (folder / "before.png").string() << "\n";
  double t = 1.6;
  std::vector<Point> middles;
  for (const auto& [a, b] : lines) {
    const auto [from, to] = LineEnds(a, b);
    middles.push_back({(from.x + to.x) / 2, (from.y + to.y) / 2});
    script << t << " press " << from.x << " " << from.y << "\n";
    script << t + 0.1 << " move " << middles.back().x << " " << middles.back().y << "\n";
    script << t + 0.2 << " move " << to.x << " " << to.y << "\n";
    script << t + 0.3 << " release " << to.x << " " << to.y << "\n";
    t += 2.5;  // the rope settles and the turn comes back
  }
  script << t + 1.5 << " screenshot " << (folder / "after.png").string() << "\n"
         << t + 1.6 << " key Escape\n";
  std::ofstream(folder / "script.txt") << script.str();
  const std::string command =
      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + std::string(ZELVANOR_EXE) + " --data-dir " +
      (folder / "data").string() + " --open-board " + std::to_string(kLevel) + " --script " +
      (folder / "script.txt").string() + " > " + (folder / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto before = PngFile::Read((folder / "before.png").string());
  const auto after = PngFile::Read((folder / "after.png").string());
  ASSERT_TRUE(before.ok() && after.ok());
  for (const Point& middle : middles) {
    SCOPED_TRACE(std::to_string(middle.x) + "," + std::to_string(middle.y));
    EXPECT_GT(Change(before.value(), after.value(), middle.x, middle.y), 40.0);  // a rope runs here now
  }
  EXPECT_LT(Change(before.value(), after.value(), 20, 20), 5.0);  // the corner stays as it was
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
