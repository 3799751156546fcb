#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "platform/HttpTransport.h"

namespace shell {

class HttpRequest;

// Runs HTTP transfers without blocking: Poll() moves every transfer on and
// calls the completion of each finished one, on the calling (main) thread.
// As a world's system it polls at the start of every frame. The bytes go
// through the platform's transport, which fetches only http and https.
class HttpClient : public engine::WorldSystem {
 public:
  using Completion = std::function<void(const std::shared_ptr<HttpRequest>&)>;

  HttpClient();
  explicit HttpClient(std::unique_ptr<platform::HttpTransport> transport);
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient() override;
  void Tick(engine::FramePhase phase) override;

  // False when the transfer could not be started; nothing is called then.
  // `onDropped` runs instead of `onDone` when the client goes away first.
  bool Send(std::shared_ptr<HttpRequest> request, Completion onDone, std::function<void()> onDropped = {});
  void Poll();
  size_t InFlight() const { return transfers_.size(); }

 private:
  struct Transfer;
  static void Complete(Transfer& transfer, platform::HttpTransport::Outcome outcome);

  std::unique_ptr<platform::HttpTransport> transport_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace shell
