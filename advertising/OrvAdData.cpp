#include "advertising/OrvAdData.h"

#include "shell/utilities/BoolExtensions.h"

#include <limits>

namespace advertising {

namespace {

template <class T>
void KeepOwn(std::optional<T>& own, const std::optional<T>& newer) {
  if (!own) own = newer;
}

void AddText(nlohmann::ordered_json& map, const char* key, const std::optional<std::string>& value) {
  if (value && !value->empty()) map[key] = *value;
}

template <class T>
void AddValue(nlohmann::ordered_json& map, const char* key, const std::optional<T>& value) {
  if (value) map[key] = *value;
}

template <class T>
nlohmann::json Nullable(const std::optional<T>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

std::optional<std::string> Text(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<bool> Flag(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<double> Number(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<int> Whole(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<long long>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

void OrvAdData::Update(const OrvAdData* newer) {
  if (!newer) return;
  KeepOwn(AdNetwork, newer->AdNetwork);
  KeepOwn(Cpm, newer->Cpm);
  KeepOwn(CreativeId, newer->CreativeId);
  KeepOwn(ReviewCreativeId, newer->ReviewCreativeId);
  KeepOwn(IsClicked, newer->IsClicked);
  KeepOwn(Duration, newer->Duration);
  KeepOwn(IsSkipped, newer->IsSkipped);
  KeepOwn(PromotedAppId, newer->PromotedAppId);
  Date = newer->Date;
  IsShown = newer->IsShown;
}

nlohmann::ordered_json OrvAdData::ToDictionary() const {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  map["placement"] = Nullable(Placement);
  AddText(map, "crea_id", CreativeId);
  AddText(map, "review_crea_id", ReviewCreativeId);
  AddText(map, "ad_network", AdNetwork);
  AddValue(map, "cpm", Cpm);
  AddText(map, "date", Date);
  AddValue(map, "duration", Duration);
  map["is_shown"] = shell::BoolExtensions::ToInt(IsShown);
  AddValue(map, "is_clicked", shell::BoolExtensions::ToInt(IsClicked));
  AddValue(map, "is_skipped", shell::BoolExtensions::ToInt(IsSkipped));
  AddText(map, "promoted_app_id", PromotedAppId);
  return map;
}

nlohmann::ordered_json OrvAdData::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Id"] = Nullable(Id);
  json["Placement"] = Nullable(Placement);
  json["AdNetwork"] = Nullable(AdNetwork);
  json["Cpm"] = Nullable(Cpm);
  json["CreativeId"] = Nullable(CreativeId);
  json["ReviewCreativeId"] = Nullable(ReviewCreativeId);
  json["IsShown"] = IsShown;
  json["IsClicked"] = Nullable(IsClicked);
  json["Duration"] = Nullable(Duration);
  json["IsSkipped"] = Nullable(IsSkipped);
  json["Date"] = Nullable(Date);
  json["PromotedAppId"] = Nullable(PromotedAppId);
  return json;
}

OrvAdData OrvAdData::FromJson(const nlohmann::json& json) {
  OrvAdData data;
  if (!json.is_object()) return data;
  data.Id = Text(json, "Id");
  data.Placement = Text(json, "Placement");
  data.AdNetwork = Text(json, "AdNetwork");
  data.Cpm = Number(json, "Cpm");
  data.CreativeId = Text(json, "CreativeId");
  data.ReviewCreativeId = Text(json, "ReviewCreativeId");
  data.IsShown = Flag(json, "IsShown").value_or(false);
  data.IsClicked = Flag(json, "IsClicked");
  data.Duration = Whole(json, "Duration");
  data.IsSkipped = Flag(json, "IsSkipped");
  data.Date = Text(json, "Date");
  data.PromotedAppId = Text(json, "PromotedAppId");
  return data;
}

}  // namespace advertising
