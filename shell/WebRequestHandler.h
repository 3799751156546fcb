#pragma once

#include "shell/AbstractWebRequestHandler.h"

namespace shell {

class WebRequestHandler final : public AbstractWebRequestHandler {
 public:
  using AbstractWebRequestHandler::AbstractWebRequestHandler;
};

}  // namespace shell
