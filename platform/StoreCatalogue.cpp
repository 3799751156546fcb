#include "platform/StoreCatalogue.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {

namespace {

std::string Language(const std::string& locale) { return locale.substr(0, locale.find_first_of("-_")); }

StoreProduct ParseProduct(const nlohmann::json& item) {
  StoreProduct product;
  product.id = item.value("id", "");
  product.type = item.value("type", "Consumable");
  if (const auto prices = item.find("prices"); prices != item.end() && prices->is_object()) {
    for (const auto& [locale, text] : prices->items()) {
      if (text.is_string()) product.prices[locale] = text.get<std::string>();
    }
  }
  return product;
}

}  // namespace

StoreCatalogue::StoreCatalogue(std::vector<StoreProduct> products, std::string defaultLocale)
    : products_(std::move(products)), defaultLocale_(std::move(defaultLocale)) {}

StoreCatalogue StoreCatalogue::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!in.is_open() || json.is_discarded() || !json.is_object() || !json.contains("products") ||
      !json["products"].is_array()) {
    if (error) *error = "cannot read the store catalogue " + file.string();
    return {};
  }
  std::vector<StoreProduct> products;
  for (const auto& item : json["products"]) {
    if (item.is_object() && item.contains("id") && item["id"].is_string())
      products.push_back(ParseProduct(item));
  }
  const auto locale = json.value("defaultLocale", std::string("en-US"));
  return StoreCatalogue(std::move(products), locale);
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
