#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace advertising {

// Why a load failed: "errorCode" (-1 when missing or unreadable) and "errorMessage".
struct OrvErrorInfo {
  int Code = -1;
  std::string Message;

  static OrvErrorInfo From(const nlohmann::json& event);
  std::string ToString() const;
};

}  // namespace advertising
