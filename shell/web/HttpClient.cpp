/*
 * Starts transfers on the platform transport and matches their results back to the waiting
 * requests by id. Send stores a record once the transport has accepted the request; Poll, run in
 * the Input phase of a frame, takes the finished ones out, fills in the request and calls its
 * completion. Records still waiting at destruction are cancelled and told through onDropped.
 */
#include "shell/web/HttpClient.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/CurlHttpTransport.h"
#include "shell/web/HttpRequest.h"

namespace shell {

// Holds a share of the request, so that it lives until its transfer ends even if the sender lets
// go of it.
struct HttpClient::Transfer {
  platform::HttpTransport::TransferId id = 0;
  std::shared_ptr<HttpRequest> request;
  Completion onDone;
  std::function<void()> onDropped;
};

HttpClient::HttpClient() : HttpClient(std::make_unique<platform::CurlHttpTransport>()) {}

HttpClient::HttpClient(std::unique_ptr<platform::HttpTransport> transport)
    : transport_(std::move(transport)) {}

HttpClient::~HttpClient() {
  // Moved out first, so that a callback run from here finds no transfers in flight.
  std::vector<std::unique_ptr<Transfer>> dropped = std::move(transfers_);
  for (auto& transfer : dropped) {
    if (transport_ != nullptr) transport_->Cancel(transfer->id);
    if (transfer->onDropped) transfer->onDropped();
  }
}

void HttpClient::Tick(engine::FramePhase phase) {
  if (phase == engine::FramePhase::Input) Poll();
}

bool HttpClient::Send(std::shared_ptr<HttpRequest> request, Completion onDone,
                      std::function<void()> onDropped) {
  if (transport_ == nullptr || request == nullptr) return false;
  const std::optional<platform::HttpTransport::TransferId> id =
      transport_->Start({request->method(), request->url(), request->headers(), request->body()});
  // Nothing has been stored yet, so neither callback will run for a refused start.
  if (!id) return false;
  auto transfer = std::make_unique<Transfer>();
  transfer->id = *id;
  transfer->request = std::move(request);
  transfer->onDone = std::move(onDone);
  transfer->onDropped = std::move(onDropped);
  transfers_.push_back(std::move(transfer));
  return true;
}

void HttpClient::Poll() {
  // Also keeps a null transport from being used below: Send adds no transfer without one.
  if (transfers_.empty()) return;
  for (platform::HttpTransport::Finished& finished : transport_->Poll()) {
    const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                    [&](const auto& t) { return t->id == finished.id; });
    if (found == transfers_.end()) continue;
    // Taken out of the list before the completion runs, since onDone may call Send and so change
    // transfers_; `found` would not survive that.
    std::unique_ptr<Transfer> transfer = std::move(*found);
    transfers_.erase(found);
    Complete(*transfer, std::move(finished.outcome));
  }
}

void HttpClient::Complete(Transfer& transfer, platform::HttpTransport::Outcome outcome) {
  std::string error;
  // A transport failure takes precedence over the status. Otherwise a 404 without a status line
  // gives "HTTP error 404", and a status below 400 leaves the error empty.
  if (!outcome.failure.empty()) {
    error = std::move(outcome.failure);
  } else if (outcome.status >= 400) {
    error = outcome.statusLine.empty() ? "HTTP error " + std::to_string(outcome.status)
                                       : std::move(outcome.statusLine);
  }
  // The request is filled in before onDone, so the callback sees the final code, error and body.
  transfer.request->Finish(outcome.status, std::move(error), std::move(outcome.body));
  if (transfer.onDone) transfer.onDone(transfer.request);
}

}  // namespace shell
