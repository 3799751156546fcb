#include "platform/StoreCatalogue.h"

#include "base/TextFile.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/text/Json.h"

namespace platform {

namespace {

std::string Language(const std::string& locale) { return locale.substr(0, locale.find_first_of("-_")); }

StoreProduct ParseProduct(const engine::JsonFields& fields) {
  StoreProduct product;
  product.id = fields.Text("id", "");
  product.type = fields.Text("type", "Consumable");
  if (const auto* prices = fields.Object("prices")) {
    for (const auto& [locale, text] : prices->items()) {
      if (text.is_string())
        product.prices[locale] = text.get<std::string>();
      else
        fields.Warn("prices." + locale, "a price text");
    }
  }
  return product;
}

}  // namespace

StoreCatalogue::StoreCatalogue(std::vector<StoreProduct> products, std::string defaultLocale)
    : products_(std::move(products)), defaultLocale_(std::move(defaultLocale)) {}

StoreCatalogue StoreCatalogue::Load(const std::filesystem::path& file, std::string* error) {
  const auto text = base::ReadTextFile(file, base::TextFileCap::kResource);
  if (!text) {
    if (error) *error = "cannot read the store catalogue " + file.string() + ": " + text.error().message;
    return {};
  }
  StoreCatalogue catalogue = Parse(text.value(), file.filename().string(), error);
  if (error && !error->empty()) *error = "cannot read the store catalogue " + file.string() + ": " + *error;
  return catalogue;
}

StoreCatalogue StoreCatalogue::Parse(std::string_view text, const std::string& name, std::string* error) {
  const auto refuse = [&](const std::string& why) {
    if (error) *error = why;
    return StoreCatalogue();
  };
  const auto json = engine::Json::Parse(text);
  if (!json) return refuse("not valid JSON");
  if (!json->is_object()) return refuse("expected an object with a \"products\" list");
  const engine::JsonFields root(*json, name);
  const auto* list = root.Array("products");
  if (!list) return refuse("expected an object with a \"products\" list");
  std::vector<StoreProduct> products;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& item = (*list)[i];
    const engine::JsonFields fields(item, name, "products[" + std::to_string(i) + "]");
    // A product without a usable id cannot be sold; the others still can.
    if (!item.is_object() || fields.Text("id", "").empty()) {
      engine::Log::Warning(name + ": products[" + std::to_string(i) + "]: no product id; skipped", "Store");
      continue;
    }
    products.push_back(ParseProduct(fields));
  }
  return StoreCatalogue(std::move(products), root.Text("defaultLocale", "en-US"));
}

const StoreProduct* StoreCatalogue::Find(const std::string& productId) const {
  for (const auto& product : products_) {
    if (product.id == productId) return &product;
  }
  return nullptr;
}

std::string StoreCatalogue::PriceText(const std::string& productId, const std::string& locale) const {
  const StoreProduct* product = Find(productId);
  if (!product) return {};
  if (const auto exact = product->prices.find(locale); exact != product->prices.end()) return exact->second;
  const std::string language = Language(locale);
  for (const auto& [key, text] : product->prices) {
    if (Language(key) == language) return text;
  }
  if (const auto fallback = product->prices.find(defaultLocale_); fallback != product->prices.end()) {
    return fallback->second;
  }
  return product->prices.empty() ? std::string() : product->prices.begin()->second;
}

}  // namespace platform
