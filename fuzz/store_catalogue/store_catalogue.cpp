// The shipped store catalogue: any text is a catalogue (maybe empty) with a
// price for every product asked for, never a crash.
#include "engine/core/LogCapture.h"
#include "fuzz/FuzzInput.h"
#include "platform/StoreCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  std::string error;
  const platform::StoreCatalogue catalogue =
      platform::StoreCatalogue::Parse(fuzz::Text(data, size), "store.json", &error);
  for (const auto& product : catalogue.Products()) {
    for (const char* locale : {"en-US", "fr-FR", "fr", "", "xx_YY"})
      (void)catalogue.PriceText(product.id, locale);
  }
  (void)catalogue.PriceText("none", "en-US");
  return 0;
}
