/*
 * Writes pictures into a folder of the test's own, reads them back and checks both the pixels and
 * the failures. The fixture makes that folder before each test and removes it with its contents
 * afterwards, so a test can count what lies in it. The cases cover the round trip, bad input in
 * either direction, and what at a path a write may replace.
 */
#include "app/image/PngFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace app {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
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
        // The 257 x 5 picture has indices 0 to 1284, so red wraps through all 256 values. Green
        // runs the other way, and blue and alpha step at their own pace, which shows up swapped
        // channels.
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
  // The parent folder is missing, so the temporary file beside the target cannot be made.
  EXPECT_FALSE(PngFile::Write(File("missing/folder/x.png"), image).ok());
  // A default image is 0 x 0, which Write refuses before it touches the disk.
  EXPECT_FALSE(PngFile::Write(File("empty.png"), PixelImage()).ok());
  EXPECT_FALSE(std::filesystem::exists(File("empty.png")));

  EXPECT_FALSE(PngFile::Read(File("absent.png")).ok());
  // The unnamed stream closes at the end of the statement, so the text is on disk before Read
  // opens the file.
  std::ofstream(File("junk.png")) << "not a picture at all";
  const auto junk = PngFile::Read(File("junk.png"));
  ASSERT_FALSE(junk.ok());
  EXPECT_NE(junk.error().message.find("junk.png"), std::string::npos);

  // A true PNG cut short.
  ASSERT_TRUE(PngFile::Write(File("whole.png"), PixelImage(64, 64)).ok());
  // Sixty bytes keep the signature and the header chunk (8 + 25), so the header still reads and
  // the failure comes later.
  std::filesystem::resize_file(File("whole.png"), 60);
  EXPECT_FALSE(PngFile::Read(File("whole.png")).ok());
}

// A picture replaces only a regular file or takes a new name; whatever else sits at
// the path (a device, a pipe, a folder, a link) is an error and is left as it was,
// and no temporary file stays behind.
TEST_F(PngFileTest, OnlyARegularFileOrANewNameIsReplaced) {
  const PixelImage image(4, 4);
  std::filesystem::create_directories(folder / "album");
  // Nothing reads from this pipe, so a write that opened it would hang the test.
  ASSERT_EQ(::mkfifo(File("pipe").c_str(), 0600), 0);
  std::ofstream(File("target.txt")) << "kept";
  std::filesystem::create_symlink(folder / "target.txt", folder / "link.png");
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case refused[] = {
      {"/dev/null", "not a regular file"},
      {File("pipe"), "not a regular file"},
      {File("album"), "a folder"},
      {File("link.png"), "a link"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    const base::Status checked = PngFile::CheckTarget(c.path);
    const base::Status written = PngFile::Write(c.path, image);
    ASSERT_FALSE(written.ok());
    ASSERT_FALSE(checked.ok());
    // Sought as a substring, since the message goes on after the reason.
    EXPECT_NE(written.error().message.find("cannot write " + c.path + ": it is " + c.reason),
              std::string::npos)
        << written.error().message;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(File("pipe")));
  EXPECT_TRUE(std::filesystem::is_symlink(File("link.png")));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "album"));
  std::ifstream kept(File("target.txt"));
  // The link was refused rather than followed, so the file it points to keeps its text.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

  std::ofstream(File("old.png")) << "an older picture";
  for (const char* name : {"old.png", "new.png"}) {
    EXPECT_TRUE(PngFile::CheckTarget(File(name)).ok()) << name;
    ASSERT_TRUE(PngFile::Write(File(name), image).ok()) << name;
    EXPECT_TRUE(PngFile::Read(File(name)).ok()) << name;
  }
  // Write makes its temporary file beside the target, so a leftover would raise this count.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 6) << "pipe, album, target.txt, link.png, old.png, new.png and nothing else";
}

}  // namespace
}  // namespace app
