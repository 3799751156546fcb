/*
 * Builds requests for the three supported factory methods and stores their headers and outcome.
 * Headers are set before the request is sent; HttpClient then calls Finish when the transfer ends.
 */
#include "shell/web/HttpRequest.h"

namespace shell {

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  return std::make_shared<HttpRequest>("GET", std::move(url), "");
}

std::shared_ptr<HttpRequest> HttpRequest::Put(std::string url, std::string body) {
  return std::make_shared<HttpRequest>("PUT", std::move(url), std::move(body));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body) {
  return std::make_shared<HttpRequest>("POST", std::move(url), std::move(body));
}

HttpRequest::HttpRequest(std::string method, std::string url, std::string body)
    : method_(std::move(method)), url_(std::move(url)), body_(std::move(body)) {}

void HttpRequest::SetRequestHeader(std::string name, std::string value) {
  // Names match by exact spelling, case included. Setting one again replaces its value in place,
  // so it is sent once.
  for (auto& [existing, current] : headers_) {
    if (existing == name) {
      current = std::move(value);
      return;
    }
  }
  headers_.emplace_back(std::move(name), std::move(value));
}

// Runs for failures too, so isDone() means ended, not succeeded; error() tells the two apart.
void HttpRequest::Finish(long responseCode, std::string error, std::string text) {
  responseCode_ = responseCode;
  error_ = std::move(error);
  text_ = std::move(text);
  done_ = true;
}

}  // namespace shell
