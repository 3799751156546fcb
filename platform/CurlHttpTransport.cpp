/*
 * Runs HTTP transfers side by side on one libcurl multi handle, with progress made only when Poll
 * is called. Start configures an easy handle, attaches it and keeps its Transfer in the list; Poll
 * advances them together and hands back the finished ones, while Cancel drops one without a
 * result. An attached easy handle has to leave the multi handle before its Transfer is destroyed,
 * and Poll, Cancel and the destructor keep that order.
 */
#include "platform/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// libcurl's global set-up has to precede its other calls; the once flag keeps it to one run
// however many transports are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body may arrive in several pieces, so each is appended. Returning a count other than the one
// received would make curl abort the transfer.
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

// Owns the multi handle; a copy would clean the same handle up twice.
struct CurlHttpTransport::Multi {
  CURLM* handle = curl_multi_init();
  Multi() = default;
  Multi(const Multi&) = delete;
  Multi& operator=(const Multi&) = delete;
  ~Multi() { curl_multi_cleanup(handle); }
};

// One request with its easy handle and header list. It is kept behind a unique_ptr because curl
// holds pointers to the body and the outcome strings, so its address must not change when the list
// of transfers grows.
struct CurlHttpTransport::Transfer {
  TransferId id = 0;
  Request request;  // curl reads the body from here while the transfer runs
  Outcome outcome;
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  // Needs the request in its final place first, since curl does not copy the POST body. False
  // means the header list could not be built.
  bool Configure() {
    for (const auto& [name, value] : request.headers) {
      curl_slist* grown = curl_slist_append(headers, (name + ": " + value).c_str());
      // A failed append leaves the old list intact, so `headers` keeps it for the destructor to
      // free.
      if (grown == nullptr) return false;
      headers = grown;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &outcome.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &outcome.statusLine);
    // Setting the post fields already makes the request a POST, so another method, such as PUT,
    // only replaces the verb and still sends the body. The explicit size lets the body contain
    // zero bytes.
    if (request.method != "GET") {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    return true;
  }

  // An HTTP error is not a transfer failure: a 404 arrives with CURLE_OK, so only the status tells
  // of it. Without any response the status is 0.
  void End(CURLcode result) {
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    if (result != CURLE_OK) outcome.failure = curl_easy_strerror(result);
  }
};

CurlHttpTransport::CurlHttpTransport() {
  GlobalInit();
  multi_ = std::make_unique<Multi>();
}

CurlHttpTransport::~CurlHttpTransport() {
  for (const auto& transfer : transfers_) curl_multi_remove_handle(multi_->handle, transfer->easy);
  transfers_.clear();
}

std::optional<HttpTransport::TransferId> CurlHttpTransport::Start(Request request) {
  if (multi_->handle == nullptr) return std::nullopt;
  auto transfer = std::make_unique<Transfer>();
  if (transfer->easy == nullptr) return std::nullopt;
  transfer->request = std::move(request);
  if (!transfer->Configure()) return std::nullopt;
  if (curl_multi_add_handle(multi_->handle, transfer->easy) != CURLM_OK) return std::nullopt;
  // Numbered only after curl accepted the handle, so ids start at 1 and a failed start uses none.
  transfer->id = ++nextId_;
  transfers_.push_back(std::move(transfer));
  return transfers_.back()->id;
}

std::vector<HttpTransport::Finished> CurlHttpTransport::Poll() {
  std::vector<Finished> finished;
  if (transfers_.empty()) return finished;
  int running = 0;
  // Does what is possible right now and returns; completed transfers then turn up in the message
  // queue read below.
  curl_multi_perform(multi_->handle, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_->handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Read before the handle leaves the multi handle: that frees the message.
    const CURLcode result = message->data.result;
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& t) { return t->easy == message->easy_handle; });
    if (found == transfers_.end()) continue;
    // Taken out of the list before the erase, so the id and outcome are still there to hand over.
    std::unique_ptr<Transfer> transfer = std::move(*found);
    transfers_.erase(found);
    curl_multi_remove_handle(multi_->handle, transfer->easy);
    transfer->End(result);
    finished.push_back({transfer->id, std::move(transfer->outcome)});
  }
  return finished;
}

void CurlHttpTransport::Cancel(TransferId id) {
  const auto found =
      std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->id == id; });
  if (found == transfers_.end()) return;
  curl_multi_remove_handle(multi_->handle, (*found)->easy);
  transfers_.erase(found);
}

}  // namespace platform
