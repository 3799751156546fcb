/*
 * Turns the store's JSON into a list of products and answers lookups of products and localized
 * prices. Load reads the file and hands its text to Parse, which runs the strict readers and swaps
 * a failure for an empty catalogue plus a message. The readers stop at the first bad field, so a
 * half-read catalogue does not get out. PriceText builds on Find and then widens its search step
 * by step.
 */
#include "platform/StoreCatalogue.h"

#include "base/AssetReader.h"
#include "base/TextFile.h"

namespace platform {

namespace {

using base::AssetField;
using base::AssetJson;

// Cuts at the first separator of either style: "fr-FR" and "fr_CA" both give "fr". Without one,
// find_first_of returns npos and the whole text is kept.
std::string Language(const std::string& locale) { return locale.substr(0, locale.find_first_of("-_")); }

base::Result<StoreProduct> ReadProduct(const AssetJson& item, const AssetField& at) {
  // Comes before the lookups below, which index a const object and so need their keys to be
  // present.
  if (auto error = base::CheckFields(item, {"id", "type", "prices"}, at)) return *error;
  StoreProduct product;
  auto id = base::ReadText(item["id"], at / "id");
  if (!id) return id.error();
  // A product without an id cannot be sold.
  if (id.value().empty()) return (at / "id").Fail("expected a product id");
  product.id = std::move(id).value();
  auto type = base::ReadText(item["type"], at / "type");
  if (!type) return type.error();
  product.type = std::move(type).value();
  const AssetJson& prices = item["prices"];
  if (!prices.is_object()) return (at / "prices").Fail("expected an object of locale and price text");
  for (const auto& [locale, text] : prices.items()) {
    auto price = base::ReadText(text, at / "prices" / locale);
    if (!price) return price.error();
    product.prices[locale] = std::move(price).value();
  }
  return product;
}

base::Result<StoreCatalogue> ReadCatalogue(std::string_view text, const std::string& name) {
  const auto json = base::ParseAsset(text, name);
  if (!json) return json.error();
  const AssetField at(name);
  if (auto error = base::CheckFields(json.value(), {"defaultLocale", "products"}, at)) return *error;
  auto locale = base::ReadText(json.value()["defaultLocale"], at / "defaultLocale");
  if (!locale) return locale.error();
  const AssetJson& list = json.value()["products"];
  if (!list.is_array()) return (at / "products").Fail("expected a list of products");
  std::vector<StoreProduct> products;
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto product = ReadProduct(list[i], (at / "products")[i]);
    if (!product) return product.error();
    products.push_back(std::move(product).value());
  }
  return StoreCatalogue(std::move(products), std::move(locale).value());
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
  // Parse knows just the file's name, so the full path is put in front here, as in the read
  // failure above.
  if (error && !error->empty()) *error = "cannot read the store catalogue " + file.string() + ": " + *error;
  return catalogue;
}

StoreCatalogue StoreCatalogue::Parse(std::string_view text, const std::string& name, std::string* error) {
  auto catalogue = ReadCatalogue(text, name);
  if (catalogue) return std::move(catalogue).value();
  if (error) *error = catalogue.error().message;
  return {};
}

// The pointer refers into products_, so it holds only as long as this catalogue is neither
// destroyed nor assigned over. When an id occurs twice, the first product wins.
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
  // Asking for "fr-CA" with prices for "en-US" and "fr-FR" finds no exact key, then matches "fr"
  // and gives the French price. The map is sorted, so among several keys of one language the first
  // in key order is taken.
  for (const auto& [key, text] : product->prices) {
    if (Language(key) == language) return text;
  }
  if (const auto fallback = product->prices.find(defaultLocale_); fallback != product->prices.end()) {
    return fallback->second;
  }
  // Without a price in the default locale either, the first in key order is better than a blank;
  // blank is left for a product with no prices.
  return product->prices.empty() ? std::string() : product->prices.begin()->second;
}

}  // namespace platform
