#pragma once

#include "shell/web/AbstractWebRequestHandler.h"

namespace shell {

class WebRequestHandler final : public AbstractWebRequestHandler {
 public:
  using AbstractWebRequestHandler::AbstractWebRequestHandler;
};

}  // namespace shell
