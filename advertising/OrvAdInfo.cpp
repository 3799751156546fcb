#include "advertising/OrvAdInfo.h"

#include "advertising/OrvSdkUtils.h"

namespace advertising {

OrvAdInfo OrvAdInfo::From(const nlohmann::json& event) {
  OrvAdInfo info;
  info.Name = OrvSdkUtils::GetStringFromDictionary(event, "name", "");
  info.Id = OrvSdkUtils::GetStringFromDictionary(event, "id", "");
  info.AdFormat = OrvSdkUtils::GetStringFromDictionary(event, "adFormat", "");
  info.Revenue = OrvSdkUtils::GetDoubleFromDictionary(event, "revenue", 0.0);
  info.CreativeId = OrvSdkUtils::GetStringFromDictionary(event, "creativeId", "");
  return info;
}

std::string OrvAdInfo::ToString() const {
  return "[OrvAdInfo: name=" + Name + ", id=" + Id + ", adFormat=" + AdFormat +
         ", revenue=" + OrvSdkUtils::ToInvariantString(nlohmann::json(Revenue)) +
         ", creativeId=" + CreativeId + "]";
}

}  // namespace advertising
