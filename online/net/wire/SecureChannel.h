#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Result.h"

namespace online::net::service {

// One side's sealing of a connection to the services after the key exchange: every
// frame's payload is encrypted and authenticated with the kind byte as associated
// data and a counter per direction as nonce, so a frame replayed, reordered,
// relabelled or changed does not open. Sealing and opening touch separate state: one
// thread may seal while another opens.
class SecureChannel {
 public:
  static constexpr std::size_t kOverhead = 16;

  SecureChannel(const std::array<std::uint8_t, 32>& receiveKey, const std::array<std::uint8_t, 32>& sendKey)
      : receiveKey_(receiveKey), sendKey_(sendKey) {}

  std::vector<std::uint8_t> Seal(std::uint8_t kind, std::span<const std::uint8_t> plain);
  // Nothing when the bytes were not sealed by the other side as the next frame of that kind.
  std::optional<std::vector<std::uint8_t>> Open(std::uint8_t kind, std::span<const std::uint8_t> sealed);

 private:
  std::array<std::uint8_t, 32> receiveKey_;
  std::array<std::uint8_t, 32> sendKey_;
  std::uint64_t received_ = 0;
  std::uint64_t sent_ = 0;
};

// The key exchange that opens a connection: each side sends its public key in the
// clear (Hello, HelloReply) and derives the two directions' keys.
class KeyExchange {
 public:
  static constexpr std::size_t kPublicKeySize = 32;
  KeyExchange();
  ~KeyExchange();
  KeyExchange(const KeyExchange&) = delete;
  KeyExchange& operator=(const KeyExchange&) = delete;

  std::span<const std::uint8_t> publicKey() const { return publicKey_; }
  base::Result<SecureChannel> AsClient(std::span<const std::uint8_t> serverPublicKey) const;
  base::Result<SecureChannel> AsServer(std::span<const std::uint8_t> clientPublicKey) const;

 private:
  std::array<std::uint8_t, kPublicKeySize> publicKey_{};
  std::array<std::uint8_t, 32> secretKey_{};
};

// The relay's end-to-end sealing: the two peers of an allocation share its key; the
// sender's peer number is the associated data, so bytes the server stamped with
// another source, or changed on the way, do not open and are dropped.
class RelayCipher {
 public:
  static constexpr std::size_t kOverhead = 24 + 16;
  explicit RelayCipher(const std::array<std::uint8_t, 32>& key) : key_(key) {}

  std::vector<std::uint8_t> Seal(std::uint8_t sourcePeer, std::span<const std::uint8_t> plain) const;
  std::optional<std::vector<std::uint8_t>> Open(std::uint8_t sourcePeer,
                                                std::span<const std::uint8_t> sealed) const;

 private:
  std::array<std::uint8_t, 32> key_;
};

}  // namespace online::net::service
