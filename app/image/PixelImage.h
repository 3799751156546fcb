/*
 * Holds a picture in memory as one flat run of pixels.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace app {

// Eight-bit RGBA pixels, rows from the top.
struct PixelImage {
  // Rows of these are handed to libpng as raw bytes, so the four channels must stay in this order.
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
  };

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height

  PixelImage() = default;
  PixelImage(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {}

  // Row y starts at y * width: in an image 3 wide, at(1, 2) is pixels[7].
  Pixel& at(int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  const Pixel& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

}  // namespace app
