#include "app/BoardCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Each golden file holds the arguments ("# args: ...") and then the exact
// output of `zelvanor board`, worked out by golden/board_model.py from the
// rules alone (the generator, the lattice's orders and the recipe), not from
// this code. A change in either shows as the first line that differs.
struct Golden {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> lines;
};

std::vector<std::string> Lines(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Golden> Fixtures() {
  std::vector<Golden> fixtures;
  for (const auto& entry : std::filesystem::directory_iterator(ZELVANOR_GOLDEN_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::vector<std::string> lines = Lines(in);
    if (lines.empty() || !lines.front().starts_with("# args: ")) continue;
    std::istringstream words(lines.front().substr(8));
    Golden golden{entry.path().filename().string(), {}, {lines.begin() + 1, lines.end()}};
    for (std::string word; words >> word;) golden.args.push_back(word);
    fixtures.push_back(std::move(golden));
  }
  return fixtures;
}

TEST(BoardGolden, DealsAndLinesMatchTheModelLineByLine) {
  const std::vector<Golden> fixtures = Fixtures();
  ASSERT_GE(fixtures.size(), 10u) << "golden files in " << ZELVANOR_GOLDEN_DIR;
  for (const Golden& golden : fixtures) {
    std::ostringstream out, err;
    ASSERT_EQ(RunBoardCommand(golden.args, out, err), 0) << golden.name << ": " << err.str();
    std::istringstream printed(out.str());
    const std::vector<std::string> lines = Lines(printed);
    for (std::size_t i = 0; i < std::max(lines.size(), golden.lines.size()); ++i) {
      const std::string got = i < lines.size() ? lines[i] : "<missing>";
      const std::string want = i < golden.lines.size() ? golden.lines[i] : "<none>";
      if (got != want) {
        ADD_FAILURE() << golden.name << " line " << i + 2 << ": expected \"" << want << "\", printed \""
                      << got << "\"";
        break;
      }
    }
  }
}

}  // namespace
}  // namespace app
