#pragma once

#include <string>

namespace shell {

struct SessionInfo {
  std::string id;
  int count = 0;  // sessions since install
};

// The SDK's bookkeeping of app uses: one session per run.
class AnalyticsSessionManager {
 public:
  static AnalyticsSessionManager& Instance();

  // The running session; the first call of a run opens it and counts it.
  const SessionInfo& CurrentSession();
  // Forgets the run's session (tests).
  void Reset() { started_ = false; }

 private:
  SessionInfo session_;
  bool started_ = false;
};

}  // namespace shell
