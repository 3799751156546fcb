#pragma once

namespace app {

// Where the game's screen sits in the window. The game is a portrait design: a window
// wider than the design's shape shows it at the window's full height, centred, with the
// sides left to the backdrop; a narrower window is the game's screen whole. Pixels of the
// drawable, origin bottom-left (as OpenGL counts them).
struct FramePlacement {
  // The widest screen the design is laid out for (its reference resolution, 1242 x 2688).
  static constexpr float kWidestAspect = 1242.0f / 2688.0f;

  int x = 0, y = 0;
  int width = 1, height = 1;              // the game's screen
  int windowWidth = 1, windowHeight = 1;  // the whole drawable

  static FramePlacement Fit(int windowWidth, int windowHeight);
  // The whole window, as a test or the benchmark draws it.
  static FramePlacement Whole(int width, int height);

  bool HasSides() const { return width < windowWidth || height < windowHeight; }
  bool operator==(const FramePlacement&) const = default;
};

}  // namespace app
