/*
 * Reads the error code and message out of a parsed event, falling back to -1 and an empty text,
 * and formats both as one line.
 */
#include "advertising/OrvErrorInfo.h"

#include "advertising/OrvSdkUtils.h"

namespace advertising {

OrvErrorInfo OrvErrorInfo::From(const nlohmann::json& event) {
  OrvErrorInfo info;
  info.Code = OrvSdkUtils::GetIntFromDictionary(event, "errorCode", -1);
  info.Message = OrvSdkUtils::GetStringFromDictionary(event, "errorMessage", "");
  return info;
}

std::string OrvErrorInfo::ToString() const {
  return "[ErrorInfo code: " + std::to_string(Code) + ", message: " + Message + "]";
}

}  // namespace advertising
