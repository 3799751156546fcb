/*
 * Passes a finished request on to the stored callback for its outcome, if one was given. A failure
 * is logged before its callback runs, so it leaves a trace even when no error callback is set.
 */
#include "shell/web/AbstractWebRequestHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "shell/web/HttpRequest.h"
#include "shell/web/WebRequest.h"

namespace shell {

void AbstractWebRequestHandler::OnSuccess(HttpRequest& request) {
  if (_onSuccess) _onSuccess(request);
}

void AbstractWebRequestHandler::OnError(HttpRequest& request) {
  engine::Log::Error("brask web request with url : " + WebRequest::LoggableUrl(request.url()) + " " +
                     std::to_string(request.responseCode()) + "\nFailed with message : \n" + request.error());
  if (_onError) _onError(request);
}

}  // namespace shell
