// A secure integer entry (the coin balance) holding any text: a whole number,
// missing or unreadable, never a crash; what is written reads back the same.
#include <cstdlib>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/storage/Prefs.h"
#include "fuzz/FuzzInput.h"
#include "shell/saved/CloudSaveIOS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  auto& secure = engine::Prefs::Current().Secure();
  if (!secure.Set("CoinsCount", std::string(fuzz::Text(data, size)))) std::abort();
  const auto read = shell::CloudSaveIOS::CloudTryReadInt("CoinsCount");
  const int coins = shell::CloudSaveIOS::CloudReadInt("CoinsCount");
  if (read && read.value() && coins != *read.value()) std::abort();
  if ((!read || !read.value()) && coins != -1) std::abort();
  if (read && read.value()) {
    if (!shell::CloudSaveIOS::CloudWriteInt("CoinsCount", *read.value())) std::abort();
    if (shell::CloudSaveIOS::CloudReadInt("CoinsCount") != *read.value()) std::abort();
  }
  return 0;
}
