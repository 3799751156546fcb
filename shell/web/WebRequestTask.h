#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/scene/RoutineWaits.h"
#include "shell/web/HttpRequest.h"

namespace shell {

// The pending result of an awaitable web request: completes on the main
// thread when the request has finished. A task whose request could not be
// started is faulted at once. A routine waits for it with `co_await task;`.
class WebRequestTask {
 public:
  explicit WebRequestTask(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
  static WebRequestTask Faulted(std::string why) {
    WebRequestTask task(nullptr);
    task.fault_ = std::move(why);
    return task;
  }

  bool IsCompleted() const { return request_ == nullptr || request_->isDone(); }
  bool IsFaulted() const { return request_ == nullptr; }
  const std::string& Fault() const { return fault_; }
  // The finished request; the caller owns it. Empty when faulted.
  const std::shared_ptr<HttpRequest>& Result() const { return request_; }

  operator engine::WaitUntil() const {
    return engine::WaitUntil(
        [](const std::shared_ptr<HttpRequest>& request) { return request == nullptr || request->isDone(); },
        request_);
  }

 private:
  std::shared_ptr<HttpRequest> request_;
  std::string fault_;
};

}  // namespace shell
