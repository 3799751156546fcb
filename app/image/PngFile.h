#pragma once

#include <string>

#include "app/image/PixelImage.h"
#include "base/Result.h"

namespace app {

// PNG files through libpng: screenshots out, and back in for the tests that check them.
struct PngFile {
  // Eight-bit RGBA. The file is written whole or not at all (a failed write leaves no file),
  // under a fresh name beside `path` and then renamed over it. Only a regular file or a
  // new name is replaced: a folder, a device, a pipe or a link at `path` is an error.
  static base::Status Write(const std::string& path, const PixelImage& image);
  // The error Write would give for what is at `path` now, before any picture is made.
  static base::Status CheckTarget(const std::string& path);
  // Any PNG, converted to eight-bit RGBA.
  static base::Result<PixelImage> Read(const std::string& path);
};

}  // namespace app
