#include "advertising/OrvAdData.h"

#include "advertising/OrvJsonFields.h"

#include "shell/utilities/BoolExtensions.h"

#include <limits>

namespace advertising {

namespace {

template <class T>
void KeepOwn(std::optional<T>& own, const std::optional<T>& newer) {
  if (!own) own = newer;
}

template <class T>
void AddValue(nlohmann::ordered_json& map, const char* key, const std::optional<T>& value) {
  if (value) map[key] = *value;
}

using Fields = OrvJsonFields;

std::optional<bool> Flag(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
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
  map["placement"] = Fields::Nullable(Placement);
  Fields::AddText(map, "crea_id", CreativeId);
  Fields::AddText(map, "review_crea_id", ReviewCreativeId);
  Fields::AddText(map, "ad_network", AdNetwork);
  AddValue(map, "cpm", Cpm);
  Fields::AddText(map, "date", Date);
  AddValue(map, "duration", Duration);
  map["is_shown"] = shell::BoolExtensions::ToInt(IsShown);
  AddValue(map, "is_clicked", shell::BoolExtensions::ToInt(IsClicked));
  AddValue(map, "is_skipped", shell::BoolExtensions::ToInt(IsSkipped));
  Fields::AddText(map, "promoted_app_id", PromotedAppId);
  return map;
}

nlohmann::ordered_json OrvAdData::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["Id"] = Fields::Nullable(Id);
  json["Placement"] = Fields::Nullable(Placement);
  json["AdNetwork"] = Fields::Nullable(AdNetwork);
  json["Cpm"] = Fields::Nullable(Cpm);
  json["CreativeId"] = Fields::Nullable(CreativeId);
  json["ReviewCreativeId"] = Fields::Nullable(ReviewCreativeId);
  json["IsShown"] = IsShown;
  json["IsClicked"] = Fields::Nullable(IsClicked);
  json["Duration"] = Fields::Nullable(Duration);
  json["IsSkipped"] = Fields::Nullable(IsSkipped);
  json["Date"] = Fields::Nullable(Date);
  json["PromotedAppId"] = Fields::Nullable(PromotedAppId);
  return json;
}

OrvAdData OrvAdData::FromJson(const nlohmann::json& json) {
  OrvAdData data;
  if (!json.is_object()) return data;
  data.Id = Fields::Text(json, "Id");
  data.Placement = Fields::Text(json, "Placement");
  data.AdNetwork = Fields::Text(json, "AdNetwork");
  data.Cpm = Fields::Number(json, "Cpm");
  data.CreativeId = Fields::Text(json, "CreativeId");
  data.ReviewCreativeId = Fields::Text(json, "ReviewCreativeId");
  data.IsShown = Flag(json, "IsShown").value_or(false);
  data.IsClicked = Flag(json, "IsClicked");
  data.Duration = Whole(json, "Duration");
  data.IsSkipped = Flag(json, "IsSkipped");
  data.Date = Fields::Text(json, "Date");
  data.PromotedAppId = Fields::Text(json, "PromotedAppId");
  return data;
}

}  // namespace advertising
