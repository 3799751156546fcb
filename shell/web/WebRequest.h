#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "shell/web/HttpRequest.h"
#include "shell/web/IWebRequestHandler.h"
#include "shell/web/WebRequestTask.h"

namespace shell {

class HttpClient;

// GET, PUT and POST with JSON bodies. The callback forms call onSuccess or
// onError (after logging the failure) on the main thread when the request
// ends; the task forms return a WebRequestTask instead. Every request in
// flight has its own entry, so any number of them may run at once.
class WebRequest {
 public:
  using Callback = std::function<void(HttpRequest&)>;

  static void Get(const std::string& url, Callback onSuccess = {}, Callback onError = {});
  static void Put(const std::string& url, const std::string& content, Callback onSuccess = {},
                  Callback onError = {});
  static void Post(const std::string& url, const std::string& content, Callback onSuccess = {},
                   Callback onError = {});

  static WebRequestTask GetAsync(const std::string& url);
  static WebRequestTask PutAsync(const std::string& url, const std::string& content);
  static WebRequestTask PostAsync(const std::string& url, const std::string& content);

  static bool HadErrors(const WebRequestTask& task);
  static bool HadErrors(const HttpRequest& request) { return !request.error().empty(); }

  // The address as it may be logged: without credentials, query or fragment.
  static std::string LoggableUrl(std::string_view url);

  // Sent with every request when its value is made only of letters, digits
  // and spaces; nothing sets it by default.
  static std::pair<std::string, std::string> requestHeader;
  // Requests of the callback form still in flight.
  static size_t PendingCount() { return idToResult.size(); }

  // The client that carries the transfers of the current world.
  static HttpClient& Client();

 private:
  static std::shared_ptr<HttpRequest> Prepare(std::shared_ptr<HttpRequest> request);
  static void Send(std::shared_ptr<HttpRequest> request, Callback onSuccess, Callback onError);
  static WebRequestTask SendAsync(std::shared_ptr<HttpRequest> request);

  static std::map<long long, std::unique_ptr<IWebRequestHandler>> idToResult;
  static long long nextId;
};

}  // namespace shell
