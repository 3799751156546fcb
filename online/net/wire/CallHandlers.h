#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <tuple>
#include <utility>

#include "base/Result.h"
#include "online/net/wire/CallId.h"
#include "online/net/wire/WireValues.h"

namespace online::net {

using ClientId = std::uint64_t;
inline constexpr ClientId kHostClientId = 0;

// Who made the call being handled, as the layer knows it: for a call to the host
// the id of the connection it came on, never anything the payload says.
struct CallContext {
  ClientId sender = kHostClientId;
};

// The remote calls a networked object answers. Each handler names its argument
// types; the layer decodes them all and checks that nothing is left over before the
// handler runs, so a handler never sees a malformed call.
class CallHandlers {
 public:
  using Raw = std::function<base::Status(const CallContext&, std::span<const std::uint8_t>)>;

  template <class... Args, class Fn>
  void On(CallId id, Fn handler) {
    handlers_[static_cast<std::uint32_t>(id)] = [handler = std::move(handler)](
                                                    const CallContext& context,
                                                    std::span<const std::uint8_t> payload) -> base::Status {
      WireReader reader(payload);
      std::tuple<Args...> args;
      std::apply([&reader](auto&... arg) { (Read(reader, arg), ...); }, args);
      if (const base::Status read = reader.Finish(); !read.ok()) return read;
      std::apply([&](auto&... arg) { handler(context, arg...); }, args);
      return {};
    };
  }

  const Raw* Find(std::uint32_t id) const {
    const auto it = handlers_.find(id);
    return it == handlers_.end() ? nullptr : &it->second;
  }
  void Clear() { handlers_.clear(); }

 private:
  std::map<std::uint32_t, Raw> handlers_;
};

// The arguments of a call as they travel.
template <class... Args>
std::vector<std::uint8_t> EncodeArguments(const Args&... args) {
  WireWriter writer;
  (Write(writer, args), ...);
  return writer.Take();
}

}  // namespace online::net
