#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

class HttpClient;

// One HTTP exchange: what to send and, once done, what came back. An HTTP
// status of 400 or more, or a transport failure, leaves a non-empty error().
class HttpRequest {
 public:
  static std::shared_ptr<HttpRequest> Get(std::string url);
  static std::shared_ptr<HttpRequest> Put(std::string url, std::string body);
  static std::shared_ptr<HttpRequest> Post(std::string url, std::string body);

  HttpRequest(std::string method, std::string url, std::string body);

  void SetRequestHeader(std::string name, std::string value);
  void SetContentType(std::string contentType) { SetRequestHeader("Content-Type", std::move(contentType)); }

  const std::string& method() const { return method_; }
  const std::string& url() const { return url_; }
  const std::string& body() const { return body_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

  bool isDone() const { return done_; }
  long responseCode() const { return responseCode_; }
  const std::string& error() const { return error_; }
  // The downloaded body.
  const std::string& text() const { return text_; }

 private:
  friend class HttpClient;
  void Finish(long responseCode, std::string error, std::string text);

  std::string method_;
  std::string url_;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  bool done_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::string text_;
};

}  // namespace shell
