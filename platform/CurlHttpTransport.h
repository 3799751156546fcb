#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/HttpTransport.h"

namespace platform {

// The desktop's transport, on libcurl's multi interface: Poll() never waits for
// the network. Transfers still running when it goes away are dropped.
class CurlHttpTransport final : public HttpTransport {
 public:
  CurlHttpTransport();
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;
  ~CurlHttpTransport() override;

  std::optional<TransferId> Start(Request request) override;
  std::vector<Finished> Poll() override;
  void Cancel(TransferId id) override;

 private:
  struct Transfer;
  struct Multi;

  std::unique_ptr<Multi> multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  TransferId nextId_ = 0;
};

}  // namespace platform
