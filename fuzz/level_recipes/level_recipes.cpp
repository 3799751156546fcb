// A levels file and a designer's trial recipe: any text is a recipe list, a
// clear error, never a crash; a list that loads fits the board.
#include <cstdlib>

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/SetOperations.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  for (const auto& recipes : {board::LevelRecipes::Parse(text, "levels.json"),
                              board::LevelRecipes::ParseSingle(text, "trial.json")}) {
    if (!recipes) {
      if (recipes.error().message.empty()) std::abort();
      continue;
    }
    // Whatever loads must deal a board, offline and online, with any gold streak.
    for (const int level : {0, 1, 9, 14, 537}) {
      for (const int streak : {0, 3}) {
        board::Board board;
        board::SetOperations(board, recipes.value(), {level, streak, level == 537});
      }
    }
  }
  return 0;
}
