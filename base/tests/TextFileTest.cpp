/*
 * Checks ReadTextFile against real files on disk: text that fits the cap comes back whole, while
 * oversized, missing or non-regular paths come back as an error that names the path and the
 * reason. The fixture gives each test its own temporary folder, which Write fills and the
 * destructor removes.
 */
#include "base/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace base {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelvanor-base-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~TextFileTest() override {
    // The error_code overload reports a failed cleanup without throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const auto path = folder / name;
    // The unnamed stream closes at the end of this statement, so the text is written out before a
    // test reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(TextFileTest, ReadsARegularFileUpToItsCap) {
  // The cap is inclusive: 64 bytes pass with a cap of 64, and the 65 bytes in the next test do
  // not.
  const auto exact = Write("exact.json", std::string(64, 'x'));
  const auto read = ReadTextFile(exact, 64);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read.value(), std::string(64, 'x'));
  const auto empty = ReadTextFile(Write("empty.json", ""), 64);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value(), "");
}

TEST_F(TextFileTest, RefusesWhatIsNotASmallRegularFile) {
  struct Case {
    std::filesystem::path path;
    const char* reason;
  };
  const auto big = Write("big.json", std::string(65, 'x'));
  const auto fifo = folder / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Case cases[] = {
      {big, "larger than the 64 bytes"},
      {"/dev/zero", "not a regular file"},
      {folder, "not a regular file"},
      {fifo, "not a regular file"},  // and does not wait for a writer
      {folder / "missing.json", "no such file"},
  };
  for (const Case& c : cases) {
    const auto read = ReadTextFile(c.path, 64);
    ASSERT_FALSE(read.ok()) << c.path;
    EXPECT_NE(read.error().message.find(c.path.string()), std::string::npos) << read.error().message;
    EXPECT_NE(read.error().message.find(c.reason), std::string::npos) << read.error().message;
  }
}

}  // namespace
}  // namespace base
