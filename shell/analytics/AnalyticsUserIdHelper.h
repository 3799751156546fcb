#pragma once

#include <string>

namespace shell {

// The analytics user id: read from storage on first use (made and saved
// when there is none) and kept for the run.
class AnalyticsUserIdHelper {
 public:
  static std::string GetUserId();
  static void Forget();
};

}  // namespace shell
