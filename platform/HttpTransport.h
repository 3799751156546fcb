#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Carries HTTP exchanges for the game without blocking it. The game sees only
// this face; which library moves the bytes is the platform's business.
//
// A transfer goes: Start (queued) -> moved on by each Poll -> reported once by
// the Poll that sees it end, or never when cancelled first. Every call comes
// from the same (main) thread, so a finished transfer is handed over there.
// Only http and https addresses are fetched, redirects included; any other
// address ends as a failure.
class HttpTransport {
 public:
  using TransferId = std::uint64_t;

  struct Request {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent unless the method is GET
  };

  struct Outcome {
    long status = 0;         // 0 when no response came
    std::string statusLine;  // the final response's, e.g. "HTTP/1.1 404 Not Found"
    std::string body;
    std::string failure;  // why the transfer broke off; empty when it ran to the end
  };

  struct Finished {
    TransferId id = 0;
    Outcome outcome;
  };

  virtual ~HttpTransport() = default;

  // Empty when the transfer could not be started.
  virtual std::optional<TransferId> Start(Request request) = 0;
  // Moves every transfer on and hands back those that ended since the last call.
  virtual std::vector<Finished> Poll() = 0;
  // The transfer is dropped and never reported; unknown ids are ignored.
  virtual void Cancel(TransferId id) = 0;
};

}  // namespace platform
