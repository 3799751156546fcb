/*
 * Runs HTTP requests side by side on one libcurl multi handle, without making the caller wait.
 * Send sets up an easy handle and adds it to the multi handle; the Input phase of each frame then
 * calls Poll, which moves the data and passes ended transfers to Complete. Complete stores the
 * outcome in the request before it calls onDone. If the client is destroyed while a transfer is
 * still pending, onDropped is called instead.
 */
#include "shell/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "shell/HttpRequest.h"

namespace shell {
namespace {

// libcurl needs its global setup once per process, however many clients are created.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body arrives in pieces, so each is appended. Returning any other count would make libcurl
// abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Keeps the latest status line ("HTTP/1.1 404 Not Found"); after a redirect
// that is the final response's.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    auto* status = static_cast<std::string*>(user);
    *status = std::string(line);
    while (!status->empty() && (status->back() == '\r' || status->back() == '\n')) status->pop_back();
  }
  return size * count;
}

}  // namespace

// Held by unique_ptr so its address stays fixed when the list grows: libcurl keeps a pointer to
// statusLine.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  Completion onDone;
  std::function<void()> onDropped;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string statusLine;

  // The easy handle goes first because it still refers to the header list. Both calls accept null,
  // so a half-built transfer can be destroyed too.
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  std::vector<std::unique_ptr<Transfer>> dropped = std::move(transfers_);
  for (auto& transfer : dropped) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    if (transfer->onDropped) transfer->onDropped();
  }
  // Frees the easy handles before the multi handle they belonged to.
  dropped.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Tick(engine::FramePhase phase) {
  if (phase == engine::FramePhase::Input) Poll();
}

// Once this returns false, neither callback will run; whatever was built so far is freed with the
// local transfer.
bool HttpClient::Send(std::shared_ptr<HttpRequest> request, Completion onDone,
                      std::function<void()> onDropped) {
  if (multi_ == nullptr || request == nullptr) return false;
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) return false;
  transfer->request = std::move(request);
  transfer->onDone = std::move(onDone);
  transfer->onDropped = std::move(onDropped);
  HttpRequest& r = *transfer->request;
  CURL* easy = transfer->easy;

  for (const auto& [name, value] : r.headers()) {
    // A failed append returns null but leaves the old list intact, so the result is checked before
    // it replaces the pointer the destructor frees.
    curl_slist* grown = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    if (grown == nullptr) return false;
    transfer->headers = grown;
  }
  curl_easy_setopt(easy, CURLOPT_URL, r.url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two protocols as the first URL.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  // Bounds the connection phase only; a slow download is not cut off by it.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r.text_);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->statusLine);
  if (r.method() != "GET") {
    // The body lives in the request, which outlives the transfer.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body().data());
    // The explicit size lets the body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body().size()));
    // Setting POSTFIELDS already makes the request a POST, so other methods only replace the verb:
    // a PUT sends its body the same way.
    if (r.method() != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method().c_str());
  }
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) return false;
  transfers_.push_back(std::move(transfer));
  return true;
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& t) { return t->easy == message->easy_handle; });
    if (found == transfers_.end()) continue;
    // Taken out of the list before completion, so that an onDone which calls Send can grow
    // transfers_ without disturbing this transfer.
    std::unique_ptr<Transfer> transfer = std::move(*found);
    transfers_.erase(found);
    curl_multi_remove_handle(multi, transfer->easy);
    Complete(*transfer, message->data.result);
  }
}

// A transport failure takes precedence over the status. With a 404, the error is the status line,
// such as "HTTP/1.1 404 Not Found", or "HTTP error 404" if none was kept. The code stays 0 when no
// response arrived.
void HttpClient::Complete(Transfer& transfer, int curlCode) {
  long code = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
  std::string error;
  if (curlCode != CURLE_OK) {
    error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
  } else if (code >= 400) {
    error = transfer.statusLine.empty() ? "HTTP error " + std::to_string(code) : transfer.statusLine;
  }
  transfer.request->Finish(code, std::move(error));
  if (transfer.onDone) transfer.onDone(transfer.request);
}

}  // namespace shell
