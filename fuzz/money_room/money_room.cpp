// The money box's level table: any text is a table or a clear error, never a
// crash (a number beyond a double included); a table that loads has levels the
// box can be built from.
#include <cstdlib>

#include "economy/rules/MoneyRoomTable.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto rows = economy::MoneyRoomTable::Parse(fuzz::Text(data, size), "money-room.json");
  if (!rows) {
    if (rows.error().message.empty()) std::abort();
    return 0;
  }
  for (const economy::MoneyRoomLevel& level : economy::MoneyRoomTable::Levels(rows.value())) {
    if (level.w < 1 || level.l < 1 || level.h < 1 || level.w > economy::MoneyRoomTable::kMaxCells ||
        level.l > economy::MoneyRoomTable::kMaxCells || level.h > economy::MoneyRoomTable::kMaxCells)
      std::abort();
    if (!(level.cameraScale > 0) || level.packSize < 1) std::abort();
  }
  return 0;
}
