#pragma once

#include <cstdlib>
#include <functional>

#include "app/image/PixelImage.h"

namespace app::testing {

using PixelTest = std::function<bool(const PixelImage::Pixel&)>;

// The share (0..1) of pixels in the box around (x, y) (half sizes hw, hh, clipped to the
// image) that pass the test.
inline float Share(const PixelImage& image, int x, int y, int hw, int hh, const PixelTest& test) {
  int pass = 0, total = 0;
  for (int py = std::max(0, y - hh); py <= std::min(image.height - 1, y + hh); ++py) {
    for (int px = std::max(0, x - hw); px <= std::min(image.width - 1, x + hw); ++px) {
      ++total;
      if (test(image.at(px, py))) ++pass;
    }
  }
  return total == 0 ? 0.0f : static_cast<float>(pass) / static_cast<float>(total);
}

// The highest row that column x reaches from row y upwards without a sudden change of colour:
// 0 when one surface (shading and gradients allowed) runs from y to the top of the picture,
// else the row just below the first edge met, such as a strip of sky above a floor's end.
inline int TopOfSurface(const PixelImage& image, int x, int y, int edge = 45) {
  for (int py = y; py > 0; --py) {
    const PixelImage::Pixel& a = image.at(x, py);
    const PixelImage::Pixel& b = image.at(x, py - 1);
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > edge) return py;
  }
  return 0;
}

// Colour families, loose enough for shading and gradients.
inline bool Reddish(const PixelImage::Pixel& p) { return p.r > 150 && p.r > p.g + 60 && p.r > p.b + 60; }
inline bool Greenish(const PixelImage::Pixel& p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 30; }
inline bool Bluish(const PixelImage::Pixel& p) { return p.b > 150 && p.b > p.r + 50; }
inline bool Pinkish(const PixelImage::Pixel& p) { return p.r > 180 && p.r > p.g + 60 && p.b > p.g; }
inline bool Yellowish(const PixelImage::Pixel& p) { return p.r > 180 && p.g > 150 && p.b < 120; }
inline bool Orangeish(const PixelImage::Pixel& p) { return p.r > 200 && p.g > 90 && p.g < 200 && p.b < 90; }
inline bool Purplish(const PixelImage::Pixel& p) { return p.b > 150 && p.b > p.g + 60 && p.r + 10 > p.g; }
inline bool Whiteish(const PixelImage::Pixel& p) { return p.r > 225 && p.g > 225 && p.b > 225; }
// The bright sky behind the UI: blue above red, fairly light.
inline bool Sky(const PixelImage::Pixel& p) { return p.b > 200 && p.b > p.r + 20 && p.g > 150; }

}  // namespace app::testing
