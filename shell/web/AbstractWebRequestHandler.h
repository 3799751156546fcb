#pragma once

#include <functional>
#include <utility>

#include "shell/web/IWebRequestHandler.h"

namespace shell {

// Hands the finished request to one of two callbacks; either may be empty.
class AbstractWebRequestHandler : public IWebRequestHandler {
 public:
  using Callback = std::function<void(HttpRequest&)>;

  AbstractWebRequestHandler(Callback onSuccess, Callback onError)
      : _onSuccess(std::move(onSuccess)), _onError(std::move(onError)) {}

  void OnSuccess(HttpRequest& request) override;
  // Logs the failure (address without its query, code and message) first.
  void OnError(HttpRequest& request) override;

 protected:
  Callback _onSuccess;
  Callback _onError;
};

}  // namespace shell
