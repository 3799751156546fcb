/*
 * Runs WebRequest against an HTTP server in the same process, covering callbacks, tasks, routines,
 * headers, logging and failures. A request is started in a world and finishes while that world is
 * stepped, so the tests start one and then call RunUntil to run frames until the result arrives.
 * The request header is static and shared between requests, so the fixture clears it before and
 * after its tests.
 */
#include "shell/web/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/World.h"
#include "shell/web/HttpClient.h"

using shell::HttpRequest;
using shell::WebRequest;

namespace {

// Matches by prefix, so a target with a query such as /missing?token=... still gets the 404. /echo
// answers with method and body, which lets a test read in the reply what was sent.
LocalHttpServer::Response Answer(const LocalHttpServer::Request& request) {
  if (request.target.starts_with("/missing")) return {404, "Not Found", "nothing here"};
  if (request.target.starts_with("/echo")) return {200, "OK", request.method + ":" + request.body};
  return {200, "OK", "hello"};
}

class WebRequests : public ::testing::Test {
 protected:
  void SetUp() override { WebRequest::requestHeader = {}; }
  void TearDown() override { WebRequest::requestHeader = {}; }

  // Runs frames until `done` holds; transfers move on in real time.
  bool RunUntil(const std::function<bool()>& done) {
    // Gives up after 1000 frames, which is at least two seconds of sleeping, so a lost reply fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 1000 && !done(); ++frame) {
      world.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more because the last frame may have made it true.
    return done();
  }

  // Declared first and so destroyed last: the server is still there while the world and its
  // requests go.
  LocalHttpServer server{Answer};
  engine::World world;
  engine::LogCapture log;
};

}  // namespace

TEST_F(WebRequests, GetCallsSuccessOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::string body;
  int successes = 0;
  WebRequest::Get(
      server.Url("/hello"),
      [&](HttpRequest& request) {
        ++successes;
        body = request.text();
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(request.responseCode(), 200);
      },
      [](HttpRequest&) { ADD_FAILURE() << "error callback"; });
  ASSERT_TRUE(RunUntil([&] { return successes > 0; }));
  EXPECT_EQ(body, "hello");
  EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequests, NotFoundCallsErrorOnceAfterTheLoggedLine) {
  int errors = 0;
  bool loggedFirst = false;
  WebRequest::Get(
      server.Url("/missing?token=secret123"), [](HttpRequest&) { ADD_FAILURE() << "success callback"; },
      [&](HttpRequest& request) {
        ++errors;
        // Looked up inside the callback, since afterwards the order of log line and callback could
        // no longer be told.
        loggedFirst = log.Contains(engine::LogLevel::Error, "404");
        EXPECT_TRUE(WebRequest::HadErrors(request));
      });
  ASSERT_TRUE(RunUntil([&] { return errors > 0; }));
  // Further frames give a second, unwanted callback the chance to show up.
  for (int i = 0; i < 5; ++i) world.Step(0.1f);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(loggedFirst);
  // The logged address ends before the query, which keeps the token out of the log.
  EXPECT_TRUE(log.Contains("brask web request with url : " + server.Url("/missing") +
                           " 404\nFailed with message : \n"));
  EXPECT_FALSE(log.Contains("secret123"));
}

TEST_F(WebRequests, PutAndPostSendJsonBodies) {
  std::vector<std::string> answers;
  WebRequest::Put(server.Url("/echo"), R"({"a":1})", [&](HttpRequest& r) { answers.push_back(r.text()); });
  WebRequest::Post(server.Url("/echo"), R"({"b":2})", [&](HttpRequest& r) { answers.push_back(r.text()); });
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
  // Both requests are in flight together and may finish in either order. Sorting puts POST before
  // PUT, because O comes before U.
  std::sort(answers.begin(), answers.end());
  EXPECT_EQ(answers[0], R"(POST:{"b":2})");
  EXPECT_EQ(answers[1], R"(PUT:{"a":1})");
  for (const auto& request : server.Received())
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
}

TEST_F(WebRequests, SameRequestTwiceAtOnceBothComplete) {
  int done = 0;
  for (int i = 0; i < 3; ++i) WebRequest::Get(server.Url("/hello"), [&](HttpRequest&) { ++done; });
  // No frame has run yet, so a request counts as pending from the call itself, and equal addresses
  // are not merged into one.
  EXPECT_EQ(WebRequest::PendingCount(), 3u);
  ASSERT_TRUE(RunUntil([&] { return done == 3; }));
}

// A 404 completes its task like a success does and still has a Result. HadErrors is what tells
// them apart.
TEST_F(WebRequests, TaskFormsHandBackTheFinishedRequest) {
  const shell::WebRequestTask ok = WebRequest::PostAsync(server.Url("/echo"), "{}");
  const shell::WebRequestTask missing = WebRequest::GetAsync(server.Url("/missing"));
  ASSERT_TRUE(RunUntil([&] { return ok.IsCompleted() && missing.IsCompleted(); }));
  EXPECT_FALSE(WebRequest::HadErrors(ok));
  EXPECT_EQ(ok.Result()->text(), "POST:{}");
  EXPECT_TRUE(WebRequest::HadErrors(missing));
  EXPECT_EQ(missing.Result()->responseCode(), 404);
  EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

namespace {
// The coroutine keeps both parameters as references. The caller may pass a temporary url, so it is
// read only before the co_await, while body must live until the routine ends.
engine::Routine FetchInRoutine(const std::string& url, std::string& body) {
  const shell::WebRequestTask task = WebRequest::GetAsync(url);
  co_await task;
  body = task.Result()->text();
}
}  // namespace

TEST_F(WebRequests, RoutinesAwaitTasks) {
  std::string body;
  world.StartRoutine(FetchInRoutine(server.Url("/hello"), body));
  ASSERT_TRUE(RunUntil([&] { return !body.empty(); }));
  EXPECT_EQ(body, "hello");
}

TEST_F(WebRequests, TransportFailureIsAnError) {
  std::string error;
  // Starts at -1 so that the 0 checked below must come from the callback. 0 stands for no HTTP
  // response at all.
  long code = -1;
  // A port nobody listens on.
  WebRequest::Get("http://127.0.0.1:1/", {}, [&](HttpRequest& r) {
    error = r.error();
    code = r.responseCode();
  });
  ASSERT_TRUE(RunUntil([&] { return !error.empty(); }));
  EXPECT_EQ(code, 0);
  // Addresses other than http and https are not fetched.
  const auto task = WebRequest::GetAsync("file:///etc/passwd");
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
  EXPECT_TRUE(WebRequest::HadErrors(task));
  // A refused address may leave no request behind, so the result is checked for null first.
  if (task.Result()) {
    EXPECT_EQ(task.Result()->text(), "");
  }
}

TEST_F(WebRequests, HeaderIsSentOnlyWhenMadeOfLettersDigitsAndSpaces) {
  // The rule is for the value, as the name X-Game-Key has hyphens itself. With a value that is
  // refused or empty, the request still goes out, only without the header.
  const std::pair<const char*, bool> cases[] = {
      {"Abc 123", true}, {"a-b", false}, {"a:b", false}, {"", false}};
  for (const auto& [value, sent] : cases) {
    WebRequest::requestHeader = {"X-Game-Key", value};
    const auto task = WebRequest::GetAsync(server.Url("/hello"));
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    const auto received = server.Received();
    ASSERT_FALSE(received.empty());
    // Each request is finished before the next starts, so the last one received belongs to this
    // case. The server lists header names in lower case.
    EXPECT_EQ(received.back().headers.count("x-game-key") == 1, sent) << value;
    if (sent) {
      EXPECT_EQ(received.back().headers.at("x-game-key"), value);
    }
  }
}

TEST(WebRequestWorlds, RequestsOfAWorldThatEndsAreForgotten) {
  LocalHttpServer server{Answer};
  bool called = false;
  {
    engine::World world;
    WebRequest::Get(server.Url("/hello"), [&](HttpRequest&) { called = true; });
    EXPECT_EQ(WebRequest::PendingCount(), 1u);
  }
  // The world ended without a single step. Its request must be dropped uncalled, because the
  // callback may refer to things that are gone.
  EXPECT_EQ(WebRequest::PendingCount(), 0u);
  EXPECT_FALSE(called);
}

TEST(WebRequestUrls, LoggableUrlDropsQueryFragmentAndCredentials) {
  EXPECT_EQ(WebRequest::LoggableUrl("https://api.example/v1/save?key=abc#top"),
            "https://api.example/v1/save");
  EXPECT_EQ(WebRequest::LoggableUrl("https://user:pw@api.example/x"), "https://api.example/x");
  // An @ after the first slash of the path is not the end of credentials and must stay.
  EXPECT_EQ(WebRequest::LoggableUrl("http://host/a@b"), "http://host/a@b");
}
