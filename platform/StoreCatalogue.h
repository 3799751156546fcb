#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StoreProduct {
  std::string id;
  std::string type;                           // "Consumable", ...
  std::map<std::string, std::string> prices;  // locale ("fr-FR") to price text
};

// The products the store sells, read from assets/store.json.
class StoreCatalogue {
 public:
  StoreCatalogue() = default;
  explicit StoreCatalogue(std::vector<StoreProduct> products, std::string defaultLocale = "en-US");

  // An unreadable file yields an empty catalogue and the reason in `error`.
  static StoreCatalogue Load(const std::filesystem::path& file, std::string* error = nullptr);
  // The catalogue in `text`; `name` names the file in errors. A catalogue with a
  // field that is unknown, missing or of the wrong kind is refused whole: an
  // empty one, and "<name>: <field>: <what>" in `error`.
  static StoreCatalogue Parse(std::string_view text, const std::string& name, std::string* error = nullptr);

  const StoreProduct* Find(const std::string& productId) const;
  // The price text for a locale: exact match, then the same language, then
  // the catalogue's default locale; empty for an unknown product.
  std::string PriceText(const std::string& productId, const std::string& locale) const;
  const std::vector<StoreProduct>& Products() const { return products_; }

 private:
  std::vector<StoreProduct> products_;
  std::string defaultLocale_ = "en-US";
};

}  // namespace platform
