/*
 * Measures how long relayed bytes wait in the Linux kernel and then in this server. StampArrivals
 * must be set on a socket before ReadStamped can find arrival times there; Relayed turns each read
 * into samples for its path, and Save writes the totals out.
 */
#include "services/RelayTimes.h"

#include <sys/resource.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace services {

void RelayTimes::StampArrivals(asio::ip::tcp::socket& socket) {
  const int on = 1;
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

RelayTimes::Read RelayTimes::ReadStamped(asio::ip::tcp::socket& socket, std::span<std::uint8_t> into,
                                         asio::error_code& error) {
  Read read;
  iovec vector{into.data(), into.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
  msghdr message{};
  message.msg_iov = &vector;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t size = recvmsg(socket.native_handle(), &message, MSG_DONTWAIT);
  // Taken right after the read: it ends the time in the kernel and begins the time in the server.
  read.at = Wall::now();
  if (size < 0) {
    error = asio::error_code(errno, asio::system_category());
    if (error == std::errc::resource_unavailable_try_again) error = asio::error::would_block;
    return read;
  }
  if (size == 0) {
    error = asio::error::eof;
    return read;
  }
  error = {};
  read.size = static_cast<std::size_t>(size);
  // Stands when no stamp came with the data, giving a kernel time of zero.
  read.arrived = read.at;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS) continue;
    timespec stamp{};
    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
    // The stamp counts from the Unix epoch, so Wall must do so too for the difference to hold.
    read.arrived = Wall::time_point(std::chrono::duration_cast<Wall::duration>(
        std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
  }
  return read;
}

// Call it once the read's frames are handled. Arrival at 100 us, read at 130 and this call at 150
// add 30 and 20, one sample each however many frames.
void RelayTimes::Relayed(Path path, const Read& read, std::size_t frames) {
  Stages& stages = path == Path::Client ? client_ : link_;
  stages.inKernel.Add(read.at - read.arrived);
  stages.inServer.Add(Wall::now() - read.at);
  ++reads_;
  frames_ += frames;
}

void RelayTimes::Save(std::uint16_t port) const {
  const std::string name = file_ + "." + std::to_string(port);
  {
    // Written under another name and renamed once the block has closed it, so a reader of the
    // final name does not meet a half-written file.
    std::ofstream out(name + ".new");
    const auto line = [&out](const char* what, const TimeHistogram& h) {
      out << what << " count " << h.count() << " p50_us " << h.PercentileMicros(0.5) << " p99_us "
          << h.PercentileMicros(0.99) << " p999_us " << h.PercentileMicros(0.999) << " max_us "
          << h.MaxMicros() << "\n";
    };
    line("client_in_kernel", client_.inKernel);
    line("client_in_server", client_.inServer);
    line("link_in_kernel", link_.inKernel);
    line("link_in_server", link_.inServer);
    rusage usage{};
    // This and schedstat describe the calling thread, so call Save on the thread that relays.
    getrusage(RUSAGE_THREAD, &usage);
    std::ifstream sched("/proc/thread-self/schedstat");
    // Both stay 0 if the file cannot be opened.
    std::uint64_t onCpu = 0, waiting = 0;
    sched >> onCpu >> waiting;  // nanoseconds run, and waited for a core
    out << "run_queue_wait_ms " << static_cast<double>(waiting) / 1e6 << "\n";
    out << "reads " << reads_ << " frames " << frames_ << " writes " << writes_ << " involuntary_switches "
        << usage.ru_nivcsw << "\n";
  }
  std::rename((name + ".new").c_str(), name.c_str());
}

}  // namespace services
