/*
 * Carries one joiner's traffic over a TCP connection to the relay server that holds the
 * allocation. Start connects and sends a plain Hello; the HelloReply yields the channel, after
 * which the join request, the relay data held back so far and regular pings go out sealed.
 * Incoming bytes pass from Read through the decoder to Consume and Handle, which hands replies,
 * data and notices to toJoiner_. The handlers share ownership of the link, so it outlives its
 * pending operations, and closed_ makes late ones do nothing. No member is locked: calls and
 * handlers must run one at a time.
 */
#include "services/RelayLink.h"

#include "services/HostPort.h"

namespace services {

namespace service = online::net::service;
using asio::ip::tcp;

RelayLink::RelayLink(asio::io_context& io, std::string server, std::vector<std::uint8_t> joinRequest,
                     ToJoiner toJoiner, Ended ended, RelayTimes* times)
    : socket_(io),
      silence_(io),
      ping_(io),
      server_(std::move(server)),
      joinRequest_(std::move(joinRequest)),
      toJoiner_(std::move(toJoiner)),
      ended_(std::move(ended)),
      times_(times) {}

// The link must already be owned by a shared_ptr, or shared_from_this throws. A bad address fails
// at once, so both callbacks can run before Start returns.
void RelayLink::Start() {
  // The store names servers as they advertise themselves: an address, not a name to look up.
  const auto where = HostPort::Parse(server_);
  asio::error_code error;
  const asio::ip::address address =
      where.ok() ? asio::ip::make_address(where.value().host, error) : asio::ip::address{};
  if (!where.ok() || error) return Fail("the store names an unreachable server " + server_);
  // This deadline covers the connect and the wait for the first whole frame, not the connect
  // alone.
  silence_.expires_after(kConnectTimeout);
  silence_.async_wait([self = shared_from_this()](const asio::error_code& e) {
    if (!e) self->Fail("the relay server " + self->server_ + " does not answer");
  });
  Connect(tcp::endpoint(address, where.value().port));
}

void RelayLink::Connect(const tcp::endpoint& endpoint) {
  socket_.async_connect(endpoint, [self = shared_from_this()](const asio::error_code& error) {
    if (self->closed_) return;
    if (error) return self->Fail("cannot reach the relay server " + self->server_ + ": " + error.message());
    asio::error_code ignored;
    self->socket_.set_option(tcp::no_delay(true), ignored);
    self->socket_.non_blocking(true, ignored);
    if (self->times_) RelayTimes::StampArrivals(self->socket_);
    // No channel exists yet, so Send leaves this frame unsealed.
    self->Send(service::Kind::Hello, self->exchange_.publicKey());
    self->Read();
  });
}

void RelayLink::Read() {
  if (times_) return ReadTimed();
  socket_.async_read_some(asio::buffer(buffer_),
                          [self = shared_from_this()](const asio::error_code& error, std::size_t size) {
                            if (self->closed_) return;
                            if (error)
                              return self->Fail("the relay server " + self->server_ + " closed the link");
                            self->decoder_.Feed(std::span<const std::uint8_t>(self->buffer_.data(), size));
                            self->Consume();
                            // The next read starts only once Consume is done, as it fills the same
                            // buffer_; Consume may also have closed the link.
                            if (!self->closed_) self->Read();
                          });
}

// Waits and then reads, to take the kernel's stamp of the bytes' arrival.
void RelayLink::ReadTimed() {
  socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](const asio::error_code& error) {
    if (self->closed_) return;
    if (error) return self->Fail("the relay server " + self->server_ + " closed the link");
    asio::error_code readError;
    const RelayTimes::Read read = RelayTimes::ReadStamped(self->socket_, self->buffer_, readError);
    // The socket can be reported readable and still have nothing to give; that is no failure, so
    // wait again.
    if (readError == asio::error::would_block) return self->Read();
    if (readError) return self->Fail("the relay server " + self->server_ + " closed the link");
    self->decoder_.Feed(std::span<const std::uint8_t>(self->buffer_.data(), read.size));
    // Counted afresh for each read, so a read that brought only pongs or notices adds no sample.
    self->relayed_ = 0;
    self->Consume();
    if (self->relayed_ > 0) self->times_->Relayed(RelayTimes::Path::Link, read, self->relayed_);
    if (!self->closed_) self->Read();
  });
}

void RelayLink::Consume() {
  // One read can complete several frames or none. closed_ is tested each round because handling a
  // frame may end the link.
  while (!closed_) {
    auto next = decoder_.Next();
    if (!next.ok()) return Fail(next.error().message);
    if (!next.value()) break;
    Heard();
    Handle(*next.value());
  }
}

void RelayLink::Handle(const online::net::Frame& frame) {
  if (!channel_) {
    if (frame.kind != static_cast<std::uint8_t>(service::Kind::HelloReply)) return Fail("no key exchange");
    auto channel = exchange_.AsClient(frame.payload);
    if (!channel.ok()) return Fail(channel.error().message);
    channel_.emplace(std::move(channel).value());
    // The request goes ahead of the held-back data: RelayBook::Forward refuses data from a
    // connection that is in no allocation.
    Send(service::Kind::Request, joinRequest_);
    for (const auto& early : early_) Send(service::Kind::RelaySend, early);
    early_.clear();
    Ping();
    return;
  }
  const auto plain = channel_->Open(frame.kind, frame.payload);
  if (!plain) return Fail("a frame that does not open");
  switch (static_cast<service::Kind>(frame.kind)) {
    case service::Kind::Reply: {
      if (answered_) return;  // the link asks one thing only
      answered_ = true;
      toJoiner_(service::Kind::Reply, *plain);
      // A refused join leaves nothing to carry.
      if (plain->size() < 5 || (*plain)[4] != static_cast<std::uint8_t>(service::Status::Ok)) {
        // Closed by hand and not through Fail, which would send the joiner a peer notice on top of
        // the refusal.
        closed_ = true;
        asio::error_code ignored;
        socket_.close(ignored);
        silence_.cancel();
        ping_.cancel();
        ended_("the join was refused there");
      }
      return;
    }
    case service::Kind::RelayDeliver:
      ++relayed_;
      [[fallthrough]];
    case service::Kind::PeerNotice:
      // Data and notices that come ahead of the join's reply are dropped.
      if (answered_) toJoiner_(static_cast<service::Kind>(frame.kind), *plain);
      return;
    default:
      return;  // pongs
  }
}

void RelayLink::SendRelay(std::span<const std::uint8_t> plain) {
  if (closed_) return;
  if (!channel_) {
    // Copied and kept unsealed, since there is no channel to seal it with; Handle sends these in
    // order once there is one.
    early_.emplace_back(plain.begin(), plain.end());
    return;
  }
  Send(service::Kind::RelaySend, plain);
}

void RelayLink::Send(service::Kind kind, std::span<const std::uint8_t> plain) {
  const auto k = static_cast<std::uint8_t>(kind);
  auto frame =
      channel_ ? online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), channel_->Seal(k, plain))
               : online::net::EncodeFrame(static_cast<online::net::FrameKind>(k), plain);
  if (!frame) return;
  queue_.push_back(std::move(*frame));
  // A frame stays at the front until its write completes, so a size of one means no write is
  // running. Starting a second would mix the bytes of two frames. The deque keeps the front
  // element in place while others are added behind it.
  if (queue_.size() == 1) Write();
}

void RelayLink::Write() {
  if (times_) times_->Wrote();
  asio::async_write(socket_, asio::buffer(queue_.front()),
                    [self = shared_from_this()](const asio::error_code& error, std::size_t) {
                      if (self->closed_) return;
                      if (error)
                        return self->Fail("the link to " + self->server_ + " broke: " + error.message());
                      self->queue_.pop_front();
                      if (!self->queue_.empty()) self->Write();
                    });
}

// Begun once after the key exchange, then sets itself again. The pongs count as frames heard and
// keep an idle link from seeming silent.
void RelayLink::Ping() {
  ping_.expires_after(kPingEvery);
  ping_.async_wait([self = shared_from_this()](const asio::error_code& error) {
    if (error || self->closed_) return;
    self->Send(service::Kind::Ping, {});
    self->Ping();
  });
}

// A frame heard moves the deadline on; the timer looks again when it fires, so a busy
// link costs no timer work per frame.
void RelayLink::Heard() {
  heardAt_ = Clock::now();
  if (watching_) return;
  watching_ = true;
  WatchSilence();
}

void RelayLink::WatchSilence() {
  // The first call comes before Handle has set the channel, so it gets 3 s. With frames at 0 s and
  // 0.5 s, the timer fires at 3 s, finds 2.5 s of silence and waits again, now with the 10 s
  // limit, until 10.5 s.
  const auto limit = channel_ ? std::chrono::duration_cast<Clock::duration>(kSilence)
                              : std::chrono::duration_cast<Clock::duration>(kConnectTimeout);
  // Moving the expiry cancels the wait from Start, whose handler then sees an error and does
  // nothing.
  silence_.expires_at(heardAt_ + limit);
  silence_.async_wait([self = shared_from_this(), limit](const asio::error_code& error) {
    if (error || self->closed_) return;
    if (Clock::now() - self->heardAt_ >= limit)
      return self->Fail("the relay server " + self->server_ + " went silent");
    self->WatchSilence();
  });
}

void RelayLink::Fail(const std::string& why) {
  if (closed_) return;
  // Closing first means that a callback which calls SendRelay or Close again finds nothing to do.
  Close();
  if (!answered_) {
    // The joiner's request still wants its answer.
    service::Reply reply;
    const auto id = service::ParseRequest(joinRequest_);
    // The reply carries the id of the joiner's own request so it can be matched; 0 when the
    // request does not parse.
    reply.id = id.ok() ? id.value().id : 0;
    reply.status = service::Status::Refused;
    reply.error = online::net::FixedText("relay server not answering");
    const auto payload = service::EncodeReply(service::Op::RelayJoin, reply);
    toJoiner_(service::Kind::Reply, payload);
  } else {
    // To a joiner already let in, losing the link is the same as losing the host.
    const std::array<std::uint8_t, 2> notice = {static_cast<std::uint8_t>(service::Notice::PeerDisconnected),
                                                service::kHostPeer};
    toJoiner_(service::Kind::PeerNotice, notice);
  }
  ended_(why);
}

// Runs neither callback, and frames still queued are not waited for.
void RelayLink::Close() {
  if (closed_) return;
  closed_ = true;
  asio::error_code ignored;
  socket_.shutdown(tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  silence_.cancel();
  ping_.cancel();
}

}  // namespace services
