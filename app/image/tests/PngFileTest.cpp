#include "app/image/PngFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("zelvanor-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string File(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

TEST_F(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
  // Odd sizes, every channel value and every alpha, so no row or channel can slip.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{257, 5}}) {
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int i = y * w + x;
        image.at(x, y) = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i % 256),
                          static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>((i * 31) % 256)};
      }
    }
    const std::string path = File("image.png");
    ASSERT_TRUE(PngFile::Write(path, image).ok());
    const auto read = PngFile::Read(path);
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().width, w);
    EXPECT_EQ(read.value().height, h);
    EXPECT_TRUE(read.value().pixels == image.pixels);
  }
}

TEST_F(PngFileTest, FailuresAreErrorsAndLeaveNoFile) {
  PixelImage image(2, 2);
  EXPECT_FALSE(PngFile::Write(File("missing/folder/x.png"), image).ok());
  EXPECT_FALSE(PngFile::Write(File("empty.png"), PixelImage()).ok());
  EXPECT_FALSE(std::filesystem::exists(File("empty.png")));

  EXPECT_FALSE(PngFile::Read(File("absent.png")).ok());
  std::ofstream(File("junk.png")) << "not a picture at all";
  const auto junk = PngFile::Read(File("junk.png"));
  ASSERT_FALSE(junk.ok());
  EXPECT_NE(junk.error().message.find("junk.png"), std::string::npos);

  // A true PNG cut short.
  ASSERT_TRUE(PngFile::Write(File("whole.png"), PixelImage(64, 64)).ok());
  std::filesystem::resize_file(File("whole.png"), 60);
  EXPECT_FALSE(PngFile::Read(File("whole.png")).ok());
}

}  // namespace
}  // namespace app
