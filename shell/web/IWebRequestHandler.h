#pragma once

namespace shell {

class HttpRequest;

// Told how a request of the web-request wrapper ended.
class IWebRequestHandler {
 public:
  virtual ~IWebRequestHandler() = default;
  virtual void OnSuccess(HttpRequest& request) = 0;
  virtual void OnError(HttpRequest& request) = 0;
};

}  // namespace shell
