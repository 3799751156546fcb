#include "shell/web/WebRequest.h"

#include <cctype>

#include "engine/scene/World.h"
#include "shell/web/HttpClient.h"
#include "shell/web/WebRequestHandler.h"

namespace shell {

std::pair<std::string, std::string> WebRequest::requestHeader;
std::map<long long, std::unique_ptr<IWebRequestHandler>> WebRequest::idToResult;
long long WebRequest::nextId = 0;

namespace {

bool HeaderIsValid(const std::pair<std::string, std::string>& header) {
  if (header.first.empty() || header.second.empty()) return false;
  for (unsigned char c : header.second) {
    if (!std::isalnum(c) && c != ' ') return false;
  }
  return true;
}

}  // namespace

HttpClient& WebRequest::Client() {
  if (engine::World* world = engine::World::Current()) return world->System<HttpClient>();
  static HttpClient outsideAnyWorld;  // polled by whoever uses it without a world
  return outsideAnyWorld;
}

std::shared_ptr<HttpRequest> WebRequest::Prepare(std::shared_ptr<HttpRequest> request) {
  if (request->method() != "GET") request->SetContentType("application/json");
  if (HeaderIsValid(requestHeader)) request->SetRequestHeader(requestHeader.first, requestHeader.second);
  return request;
}

void WebRequest::Send(std::shared_ptr<HttpRequest> request, Callback onSuccess, Callback onError) {
  const long long id = ++nextId;
  idToResult[id] = std::make_unique<WebRequestHandler>(std::move(onSuccess), std::move(onError));
  const bool started = Client().Send(
      Prepare(std::move(request)),
      [id](const std::shared_ptr<HttpRequest>& done) {
        const auto found = idToResult.find(id);
        if (found == idToResult.end() || found->second == nullptr) return;
        // Leave the table before the callback runs, whatever the callback does.
        std::unique_ptr<IWebRequestHandler> handler = std::move(found->second);
        idToResult.erase(found);
        if (HadErrors(*done)) {
          handler->OnError(*done);
        } else {
          handler->OnSuccess(*done);
        }
      },
      [id] { idToResult.erase(id); });
  if (!started) idToResult.erase(id);
}

WebRequestTask WebRequest::SendAsync(std::shared_ptr<HttpRequest> request) {
  std::shared_ptr<HttpRequest> prepared = Prepare(std::move(request));
  if (!Client().Send(prepared, {})) return WebRequestTask::Faulted("the request could not be started");
  return WebRequestTask(prepared);
}

void WebRequest::Get(const std::string& url, Callback onSuccess, Callback onError) {
  Send(HttpRequest::Get(url), std::move(onSuccess), std::move(onError));
}

void WebRequest::Put(const std::string& url, const std::string& content, Callback onSuccess,
                     Callback onError) {
  Send(HttpRequest::Put(url, content), std::move(onSuccess), std::move(onError));
}

void WebRequest::Post(const std::string& url, const std::string& content, Callback onSuccess,
                      Callback onError) {
  Send(HttpRequest::Post(url, content), std::move(onSuccess), std::move(onError));
}

WebRequestTask WebRequest::GetAsync(const std::string& url) { return SendAsync(HttpRequest::Get(url)); }

WebRequestTask WebRequest::PutAsync(const std::string& url, const std::string& content) {
  return SendAsync(HttpRequest::Put(url, content));
}

WebRequestTask WebRequest::PostAsync(const std::string& url, const std::string& content) {
  return SendAsync(HttpRequest::Post(url, content));
}

bool WebRequest::HadErrors(const WebRequestTask& task) {
  return task.IsFaulted() || (task.Result() != nullptr && HadErrors(*task.Result()));
}

std::string WebRequest::LoggableUrl(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t at = url.find('@', hostStart);
  const size_t slash = url.find('/', hostStart);
  if (at != std::string_view::npos && (slash == std::string_view::npos || at < slash)) {
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
  }
  return std::string(url);
}

}  // namespace shell
