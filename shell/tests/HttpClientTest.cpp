/*
 * Drives HttpClient through a fake transport, so no network is involved. The fixture shares one
 * Script with the transport that the client owns: a test reads there what was started or cancelled
 * and queues outcomes there. A queued outcome reaches its request and completion callback at the
 * next client Poll. The sharing also lets a test look at the Script after the client is gone.
 */
#include "shell/web/HttpClient.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/web/HttpRequest.h"

namespace shell {
namespace {

using platform::HttpTransport;

// A transport the test drives: it keeps what was started and reports what the
// test finishes at the next Poll.
class ScriptedTransport final : public HttpTransport {
 public:
  struct Script {
    bool refuse = false;
    std::map<TransferId, Request> started;
    std::vector<TransferId> cancelled;
    std::vector<Finished> toReport;
  };

  explicit ScriptedTransport(std::shared_ptr<Script> script) : script_(std::move(script)) {}

  std::optional<TransferId> Start(Request request) override {
    // A refusal returns before anything is stored, so the client gets no id to wait for.
    if (script_->refuse) return std::nullopt;
    // Nothing is erased from started, so ids run 1, 2, 3 and the newest transfer has the largest
    // key.
    const TransferId id = script_->started.size() + 1;
    script_->started.emplace(id, std::move(request));
    return id;
  }
  // The exchange leaves the list empty, so an outcome is reported once and a second Poll finds
  // nothing.
  std::vector<Finished> Poll() override { return std::exchange(script_->toReport, {}); }
  void Cancel(TransferId id) override { script_->cancelled.push_back(id); }

 private:
  std::shared_ptr<Script> script_;
};

class HttpClients : public ::testing::Test {
 protected:
  // Must stay declared before client, whose initializer copies this pointer into the transport.
  std::shared_ptr<ScriptedTransport::Script> script = std::make_shared<ScriptedTransport::Script>();
  std::unique_ptr<HttpClient> client =
      std::make_unique<HttpClient>(std::make_unique<ScriptedTransport>(script));
};

TEST_F(HttpClients, RequestReachesTheTransportAsWritten) {
  auto request = HttpRequest::Put("http://host/save?slot=1", R"({"a":1})");
  request->SetRequestHeader("X-Game-Key", "abc");
  ASSERT_TRUE(client->Send(request, {}));
  ASSERT_EQ(script->started.size(), 1u);
  const HttpTransport::Request& sent = script->started.begin()->second;
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.url, "http://host/save?slot=1");
  EXPECT_EQ(sent.body, R"({"a":1})");
  EXPECT_EQ(sent.headers, (std::vector<std::pair<std::string, std::string>>{{"X-Game-Key", "abc"}}));
}

TEST_F(HttpClients, CompletionRunsOnlyFromPoll) {
  int completions = 0;
  const auto request = HttpRequest::Get("http://host/");
  ASSERT_TRUE(client->Send(request, [&](const std::shared_ptr<HttpRequest>&) { ++completions; }));
  // Id 1 belongs to the first transfer started. Queuing its outcome must change nothing until Poll
  // runs.
  script->toReport.push_back({1, {200, "HTTP/1.1 200 OK", "hello", ""}});
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(request->isDone());
  client->Poll();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(client->InFlight(), 0u);
  client->Poll();
  EXPECT_EQ(completions, 1);
}

// An HTTP status of 400 or more, or a transport failure, is an error; the
// status line names it, else the code does.
TEST_F(HttpClients, OutcomeBecomesTheRequestsResult) {
  struct Case {
    HttpTransport::Outcome outcome;
    std::string error;
  };
  // 399 and 404 lie on either side of the error limit. The last case has status 200 and still
  // fails, because a transport error counts whatever the status.
  const Case cases[] = {
      {{200, "HTTP/1.1 200 OK", "hello", ""}, ""},
      {{399, "HTTP/1.1 399 Odd", "", ""}, ""},
      {{404, "HTTP/1.1 404 Not Found", "nothing here", ""}, "HTTP/1.1 404 Not Found"},
      {{500, "", "", ""}, "HTTP error 500"},
      {{0, "", "", "Couldn't connect to server"}, "Couldn't connect to server"},
      {{200, "HTTP/1.1 200 OK", "hal", "Transferred a partial file"}, "Transferred a partial file"},
  };
  for (const Case& c : cases) {
    const auto request = HttpRequest::Get("http://host/");
    ASSERT_TRUE(client->Send(request, {}));
    // The client is reused for all cases, so the last key in the map is the transfer just sent.
    script->toReport.push_back({script->started.rbegin()->first, c.outcome});
    client->Poll();
    ASSERT_TRUE(request->isDone()) << c.outcome.status;
    EXPECT_EQ(request->responseCode(), c.outcome.status);
    EXPECT_EQ(request->error(), c.error);
    // The body is kept on failure too, such as "nothing here" for the 404 and "hal" for the
    // partial file.
    EXPECT_EQ(request->text(), c.outcome.body);
  }
}

TEST_F(HttpClients, TransferThatCannotStartCallsNothing) {
  script->refuse = true;
  bool called = false;
  // Both callbacks set the same flag, so neither the completion nor the drop callback may run; the
  // false result is the only signal.
  EXPECT_FALSE(client->Send(
      HttpRequest::Get("http://host/"), [&](const std::shared_ptr<HttpRequest>&) { called = true; },
      [&] { called = true; }));
  EXPECT_FALSE(client->Send(nullptr, {}));
  EXPECT_EQ(client->InFlight(), 0u);
  client->Poll();
  EXPECT_FALSE(called);
}

TEST_F(HttpClients, ClientGoingAwayDropsItsTransfers) {
  int done = 0;
  int dropped = 0;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(client->Send(
        HttpRequest::Get("http://host/"), [&](const std::shared_ptr<HttpRequest>&) { ++done; },
        [&] { ++dropped; }));
  }
  // Destroying the client cancels both transfers and runs the drop callback for each in place of
  // the completion.
  client.reset();
  EXPECT_EQ(done, 0);
  EXPECT_EQ(dropped, 2);
  EXPECT_EQ(script->cancelled.size(), 2u);
}

}  // namespace
}  // namespace shell
