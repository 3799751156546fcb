// remote-config.json: any text is a set of records (maybe none), and every
// switch reads as its value or its default, never a crash.
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"
#include "platform/RemoteConfigFile.h"
#include "shell/sdk/RemoteRecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const platform::RemoteConfigFile config = platform::RemoteConfigFile::Parse(fuzz::Text(data, size));
  for (const char* record :
       {"RemoteSettingsV10InternetChecker", "RemoteSettingsV12BonusOnFirstPurchase",
        "RemoteSettingsV15GrayVisual", "RemoteSettingsV15MoneyBox", "RemoteSettingsV15NewBotLogic", "Any"}) {
    const nlohmann::json* item = config.Item(record);
    if (!item) continue;
    const shell::RemoteRecordReader reader(*item, record);
    for (const auto& [name, value] : item->items()) {
      bool flag = false;
      int number = 0;
      float ratio = 0;
      std::string text;
      reader.Field(name.c_str(), flag);
      reader.Field(name.c_str(), number);
      reader.Field(name.c_str(), ratio);
      reader.Field(name.c_str(), text);
    }
  }
  return 0;
}
