#pragma once

#include <string>

#include "app/image/PixelImage.h"
#include "base/Result.h"

namespace app {

// PNG files through libpng: screenshots out, and back in for the tests that check them.
struct PngFile {
  // Eight-bit RGBA. The file is written whole or not at all (a failed write leaves no file).
  static base::Status Write(const std::string& path, const PixelImage& image);
  // Any PNG, converted to eight-bit RGBA.
  static base::Result<PixelImage> Read(const std::string& path);
};

}  // namespace app
