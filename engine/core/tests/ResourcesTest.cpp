/*
 * Runs the resource loader against a small temporary folder of real files. The root override is
 * static and outlives a test, so SetUp points it at the folder and TearDown clears it before
 * deleting the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("zelvanor_resources_" + std::to_string(::getpid()));

  void SetUp() override {
    // Creates the root as well as the subfolder, before any file is written.
    fs::create_directories(root / "Levels");
    Write("LastNames.txt", "Ada\nBo\n\nCy");
    Write("landmarks.json", R"([{"name": "Tower", "price": 3}])");
    Write("Levels/first.json", R"({"size": 3})");
    Write("broken.json", "{not json");
    Write("plain", "no extension");
    Resources::SetRoot(root);
  }
  void TearDown() override {
    Resources::SetRoot({});
    fs::remove_all(root);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // ready to be read.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
};

TEST_F(ResourcesTest, LoadsByNameWithOrWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("LastNames").value(), "Ada\nBo\n\nCy");
  EXPECT_EQ(Resources::LoadText("LastNames.txt").value(), "Ada\nBo\n\nCy");
  EXPECT_EQ(Resources::LoadText("plain").value(), "no extension");
  const auto landmarks = Resources::LoadJson("landmarks");
  ASSERT_TRUE(landmarks.ok());
  EXPECT_EQ(landmarks.value()[0]["name"], "Tower");
  EXPECT_EQ(Resources::LoadJson("Levels/first").value()["size"], 3);
  EXPECT_TRUE(Resources::Exists("Levels/first"));
}

TEST_F(ResourcesTest, FailuresAreErrorsNotCrashes) {
  // The four bad names fail on their form before any file is looked for, hence a different message
  // from "missing".
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"missing", "not found"},
      {"../etc/passwd", "not a plain relative name"},
      {"/etc/passwd", "not a plain relative name"},
      {"Levels/../../x", "not a plain relative name"},
      {"", "not a plain relative name"},
  };
  for (const auto& c : cases) {
    const auto r = Resources::LoadText(c.name);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error().message.find(c.message), std::string::npos) << r.error().message;
  }
  const auto bad = Resources::LoadJson("broken");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().message.find("not valid JSON"), std::string::npos);
}

TEST_F(ResourcesTest, RootFollowsTheEnvironmentUnlessOverridden) {
  // An override would win over the environment, so it has to go first.
  Resources::SetRoot({});
  const char* env = std::getenv("ZELVANOR_ASSETS");
  // Copied now, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = env ? env : "";
  ::setenv("ZELVANOR_ASSETS", root.c_str(), 1);
  EXPECT_EQ(Resources::Root(), root);
  EXPECT_TRUE(Resources::LoadText("plain").ok());
  // Unset and empty are treated alike here, as Root does.
  if (saved.empty()) {
    ::unsetenv("ZELVANOR_ASSETS");
  } else {
    ::setenv("ZELVANOR_ASSETS", saved.c_str(), 1);
  }
}
