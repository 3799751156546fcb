/*
 * Plays the clients of a load run as chains of asio handlers: relayed match players, silent
 * connections and senders of random bytes. A match player connects, sends its public key, builds
 * the secure channel from the first frame back and signs in; the host then allocates a relay and
 * its code lets the joiner in. After that a timer sends stamped lines, and the read handler turns
 * the other player's stamps into latencies. Each pending handler holds a shared_ptr to its object,
 * so objects must be owned by shared_ptr before Start. Statistics are plain shared references, so
 * objects sharing them must run on one thread.
 */
#include "services/load/LoadClient.h"

#include <cstring>

namespace services::load {

namespace service = online::net::service;
using asio::ip::tcp;
using Wall = std::chrono::steady_clock;

namespace {
tcp::endpoint Loopback(std::uint16_t port) { return {asio::ip::address_v4::loopback(), port}; }
}  // namespace

MatchPeer::MatchPeer(asio::io_context& io, std::uint16_t port, bool host, MatchStats& stats)
    : socket_(io), timer_(io), port_(port), host_(host), stats_(stats) {}

void MatchPeer::Start(CodeReady codeReady) {
  codeReady_ = std::move(codeReady);
  socket_.async_connect(Loopback(port_), [self = shared_from_this()](const asio::error_code& error) {
    if (error) {
      ++self->stats_.failed;
      return;
    }
    asio::error_code ignored;
    self->socket_.set_option(tcp::no_delay(true), ignored);
    // Non-blocking, so that a readiness wait that turns out to have no data ends in would_block
    // and another wait, not in a stall of the whole loop.
    self->socket_.non_blocking(true, ignored);
    RelayTimes::StampArrivals(self->socket_);
    self->Send(service::Kind::Hello, self->exchange_.publicKey());
    self->Read();
  });
}

// The code may come before or after the joiner's own sign-in. Without a token it is only stored,
// and OnReply calls Join again once the token is there; this also keeps pending_ on the sign-in
// still under way.
void MatchPeer::Join(const std::string& code) {
  code_ = code;
  if (token_ != service::Token{}) {
    service::Request join;
    join.op = service::Op::RelayJoin;
    join.relayCode = online::net::FixedText(code_);
    Request(join);
  }
}

void MatchPeer::Read() {
  // Waits for readiness only and leaves the reading to ReadStamped, which also gives the arrival
  // time that a plain async read would not.
  socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
    if (self->closed_) return;
    asio::error_code readError = error;
    RelayTimes::Read read;
    if (!readError) read = RelayTimes::ReadStamped(self->socket_, self->buffer_, readError);
    if (readError == asio::error::would_block) return self->Read();
    if (readError) {
      ++self->stats_.failed;
      return;
    }
    self->decoder_.Feed(std::span<const std::uint8_t>(self->buffer_.data(), read.size));
    // One read can hold several frames or part of one: handle each complete frame, all with this
    // read's times, and leave the rest in the decoder for the next read.
    for (;;) {
      auto next = self->decoder_.Next();
      if (!next.ok() || !next.value()) break;
      self->Handle(*next.value(), read);
    }
    self->Read();
  });
}

void MatchPeer::Handle(const online::net::Frame& frame, const RelayTimes::Read& read) {
  // The first frame is taken as the server's half of the key exchange. Once channel_ is set, Send
  // seals what it sends, so the sign-in is already encrypted.
  if (!channel_) {
    channel_.emplace(exchange_.AsClient(frame.payload).value());
    service::Request signIn;
    signIn.op = service::Op::SignIn;
    signIn.environment = "production";
    return Request(signIn);
  }
  const auto plain = channel_->Open(frame.kind, frame.payload);
  if (!plain) return;
  switch (static_cast<service::Kind>(frame.kind)) {
    case service::Kind::Reply:
      return OnReply(*plain);
    case service::Kind::RelayDeliver: {
      if (!relay_ || plain->empty()) return;
      const auto line = relay_->Open((*plain)[0], std::span<const std::uint8_t>(*plain).subspan(1));
      // A line needs 20 bytes: steady send time at 0 to 7, sequence number at 8 to 11, wall send
      // time at 12 to 19.
      if (!line || line->size() < 20) return;
      std::int64_t sentAt = 0, sentAtWall = 0;
      std::memcpy(&sentAt, line->data(), sizeof sentAt);
      std::memcpy(&sentAtWall, line->data() + 12, sizeof sentAtWall);
      // Comparing steady clocks works because both players live in this process.
      const auto now = Wall::now().time_since_epoch().count();
      stats_.latencyMicros.push_back(static_cast<double>(now - sentAt) / 1000.0);
      // Pushed together with the latency, so the same index in both vectors means the same line;
      // PerSecond in the load run relies on that.
      stats_.sentAtNanos.push_back(sentAt);
      const auto micros = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
      const RelayTimes::Wall::time_point sentWall{
          std::chrono::duration_cast<RelayTimes::Wall::duration>(std::chrono::nanoseconds(sentAtWall))};
      stats_.toKernelMicros.push_back(micros(read.arrived - sentWall));
      stats_.inClientMicros.push_back(micros(read.at - read.arrived));
      ++stats_.heard;
      return;
    }
    default:
      return;
  }
}

// Replies are read as the answer to pending_, not matched by id, so a peer may have only one
// request outstanding. Sign-in, then allocate or join, each waiting for the reply before it, keeps
// to that.
void MatchPeer::OnReply(std::span<const std::uint8_t> plain) {
  const auto reply = service::ParseReply(pending_, plain);
  if (!reply.ok() || reply.value().status != service::Status::Ok) {
    ++stats_.failed;
    return;
  }
  switch (pending_) {
    case service::Op::SignIn:
      token_ = reply.value().token;
      if (host_) {
        service::Request allocate;
        allocate.op = service::Op::RelayAllocate;
        Request(allocate);
      } else if (!code_.empty()) {
        Join(code_);
      }
      return;
    case service::Op::RelayAllocate:
      relay_.emplace(reply.value().key);
      ++stats_.ready;
      if (codeReady_) codeReady_(reply.value().joinCode.str());
      return;
    case service::Op::RelayJoin:
      relay_.emplace(reply.value().key);
      ++stats_.ready;
      return;
    default:
      return;
  }
}

void MatchPeer::Request(service::Request request) {
  // Shared by all peers and not synchronised, so requests must come from one thread.
  static std::uint32_t nextId = 1;
  request.id = nextId++;
  request.token = token_;
  pending_ = request.op;
  Send(service::Kind::Request, service::EncodeRequest(request));
}

void MatchPeer::Send(service::Kind kind, std::span<const std::uint8_t> plain) {
  if (closed_) return;
  const auto k = static_cast<std::uint8_t>(kind);
  auto frame =
      channel_ ? online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), channel_->Seal(k, plain))
               : online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), plain);
  // The queue keeps the frame alive while asio writes from it; pushing to a deque's end does not
  // move the front. Only a push onto an empty queue starts a write, since otherwise one is under
  // way and its handler goes on to the next frame. This keeps writes from overlapping and frames
  // in the order they were sealed.
  queue_.push_back(std::move(*frame));
  if (queue_.size() == 1) Write();
}

void MatchPeer::Write() {
  asio::async_write(socket_, asio::buffer(queue_.front()),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      if (error) return;
                      self->queue_.pop_front();
                      if (!self->queue_.empty()) self->Write();
                    });
}

void MatchPeer::SendLines(Wall::duration firstIn, Wall::time_point until) {
  until_ = until;
  timer_.expires_after(firstIn);
  timer_.async_wait([self = shared_from_this()](const asio::error_code& error) {
    if (!error) self->NextLine();
  });
}

// Sends one line and sets the timer for the next. The chain ends by itself when the peer is
// closed, has no relay or has reached until_.
void MatchPeer::NextLine() {
  if (closed_ || !relay_ || Wall::now() >= until_) return;
  // A drawn line's size on the wire: the call frame of two coordinates, about 24 bytes.
  // Its send time by both clocks: the steady one for the whole way, the wall one to
  // compare with the kernel's arrival stamp at the other end.
  std::vector<std::uint8_t> line(24, 0);
  const auto firedAt = Wall::now();
  // The expiry is still the planned time here, so the difference is how late the loop ran this
  // handler; it must be taken before the timer is set again.
  stats_.timerLateMicros.push_back(
      std::chrono::duration<double, std::micro>(firedAt - timer_.expiry()).count());
  const std::int64_t now = firedAt.time_since_epoch().count();
  const std::int64_t wall =
      std::chrono::duration_cast<std::chrono::nanoseconds>(RelayTimes::Wall::now().time_since_epoch())
          .count();
  std::memcpy(line.data(), &now, sizeof now);
  std::memcpy(line.data() + 8, &seq_, sizeof seq_);
  std::memcpy(line.data() + 12, &wall, sizeof wall);
  ++seq_;
  const std::uint8_t self = host_ ? service::kHostPeer : service::kJoinerPeer;
  // The receiver's number goes in front, outside the relay cipher, while the sender's own number
  // goes into Seal.
  std::vector<std::uint8_t> payload{host_ ? service::kJoinerPeer : service::kHostPeer};
  const auto sealed = relay_->Seal(self, line);
  payload.insert(payload.end(), sealed.begin(), sealed.end());
  Send(service::Kind::RelaySend, payload);
  ++stats_.sent;
  // Counted from the planned time, not from now, so delays do not add up: a line due at 10.000 s
  // and sent at 10.003 s is followed by one due at 11.000 s.
  timer_.expires_at(timer_.expiry() + std::chrono::seconds(1));
  timer_.async_wait([keep = shared_from_this()](const asio::error_code& error) {
    if (!error) keep->NextLine();
  });
}

void MatchPeer::Close() {
  // Set before the socket closes, so the read handler that the close wakes returns without
  // counting a failure.
  closed_ = true;
  timer_.cancel();
  asio::error_code ignored;
  socket_.close(ignored);
}

IdleConnection::IdleConnection(asio::io_context& io, std::uint16_t port, int& open, int& closedByServer)
    : socket_(io), port_(port), open_(open), closedByServer_(closedByServer) {}

void IdleConnection::Start() {
  socket_.async_connect(Loopback(port_), [self = shared_from_this()](const asio::error_code& error) {
    if (error) return;
    ++self->open_;
    // Nothing is sent, so this one read stays pending until the server acts; ending with an error
    // is what counts as closed. open_ is not lowered then, so the run can wait for closed to reach
    // open.
    self->socket_.async_read_some(asio::buffer(self->buffer_),
                                  [self](const asio::error_code& e, std::size_t) {
                                    if (e) ++self->closedByServer_;
                                  });
  });
}

GarbageClient::GarbageClient(asio::io_context& io, std::uint16_t port, std::uint64_t& bytesSent,
                             const std::atomic<bool>& stop)
    : io_(io), socket_(io), port_(port), bytesSent_(bytesSent), stop_(stop), random_(port), junk_(4096) {}

// Runs again after a failed connect or write, at once and with a fresh socket, until stop_ is set.
// stop_ is atomic because the load run sets it from another thread.
void GarbageClient::Start() {
  if (stop_) return;
  socket_ = tcp::socket(io_);
  socket_.async_connect(Loopback(port_), [self = shared_from_this()](const asio::error_code& error) {
    if (error) return self->Start();
    self->Spray();
  });
}

void GarbageClient::Spray() {
  if (stop_) return;
  // Refilled only after the previous write has finished, as asio reads from junk_ until then.
  for (auto& b : junk_) b = static_cast<std::uint8_t>(random_());
  asio::async_write(socket_, asio::buffer(junk_),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
                      // Added before the error check, so the part of a block written before the
                      // server closed the connection counts too.
                      self->bytesSent_ += size;
                      if (error) {
                        asio::error_code ignored;
                        self->socket_.close(ignored);
                        return self->Start();  // closed for its garbage: again
                      }
                      self->Spray();
                    });
}

}  // namespace services::load
