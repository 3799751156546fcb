/*
 * Lets tests talk to a real HTTP endpoint over the loopback interface. The constructor opens the
 * listener and starts a thread that reads a request, records it, calls the handler and writes the
 * answer. The destructor stops that thread before closing the listener. The record is shared with
 * the test's thread under a mutex, while the handler runs on the server thread, so state it
 * captures must allow for that.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: one connection at a time,
// each request answered by the handler and the connection closed.
class LocalHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Response {
    int status = 200;
    std::string reason = "OK";
    std::string body;
  };
  using Handler = std::function<Response(const Request&)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers do not compete for a fixed number;
    // getsockname below reads back the chosen one.
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because Serve uses the listener at once.
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread holds this pointer and the object owns the descriptor, so a copy would close the
  // same listener twice.
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;
  // The order matters: the thread must have ended before the listener closes, or it could poll a
  // descriptor number already used for something else.
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Returns a copy made under the lock, so the caller can walk it while the server adds more.
  std::vector<Request> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      // The 20 ms limit makes an idle loop look at stop_ again; a timeout and a poll error both
      // return there.
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Request request;
      if (Read(client, request)) {
        {
          // Recording comes before the answer, so a client that has its reply will find the
          // request in Received. The lock ends with this block, so a handler may itself call
          // Received without deadlock.
          std::lock_guard lock(mutex_);
          received_.push_back(request);
        }
        Write(client, handler_(request));
      }
      close(client);
    }
  }

  // Returns false if the peer closes or fails before the headers and the announced body are
  // complete; such a request is neither recorded nor answered.
  static bool Read(int client, Request& request) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
      // Searches all the data so far, because the blank line may be split between two reads.
      headerEnd = data.find("\r\n\r\n");
    }
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    request.method = first.substr(0, first.find(' '));
    // The target lies between the first and last space: in "GET /a?b=1 HTTP/1.1" these are at 3
    // and 10, giving 6 characters from index 4.
    request.target = first.substr(first.find(' ') + 1, first.rfind(' ') - first.find(' ') - 1);
    // The head was cut before its final line break, so the last header finds no next break and
    // ends the loop.
    while (lineEnd != std::string::npos) {
      const size_t next = head.find("\r\n", lineEnd + 2);
      const std::string line =
          head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
      }
      lineEnd = next;
    }
    const size_t length =
        request.headers.count("content-length") ? std::stoul(request.headers["content-length"]) : 0;
    // The read that completed the headers may already hold the start of the body; skipping 4
    // passes the blank line.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < length) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      request.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  static void Write(int client, const Response& response) {
    const std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason +
                             "\r\nContent-Length: " + std::to_string(response.body.size()) +
                             "\r\nConnection: close\r\n\r\n" + response.body;
    // One send may take only part of the text, so the loop goes on from the count already sent.
    size_t sent = 0;
    while (sent < text.size()) {
      // MSG_NOSIGNAL turns a closed peer into an error result; otherwise SIGPIPE could end the
      // test process.
      const ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  // Atomic because the destructor sets it on one thread while Serve reads it on another.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> received_;
};
