/*
 * Encrypts and authenticates payloads with libsodium in two ways. KeyExchange turns its own key
 * pair and the other side's public key into a SecureChannel, whose two counters must advance in
 * step with the peer's; RelayCipher works from a shared key and keeps no counter, sending a random
 * nonce with each message. Both go through Encrypt and Decrypt, which use XChaCha20-Poly1305 with
 * one byte of associated data.
 */
#include "online/net/wire/SecureChannel.h"

#include <sodium.h>

#include <cstring>

namespace online::net::service {
namespace {

using Nonce = std::array<std::uint8_t, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES>;

// The counter fills the first 8 bytes, lowest first, and the other 16 stay zero: 258 gives 2, 1,
// then zeros.
Nonce CounterNonce(std::uint64_t counter) {
  Nonce nonce{};
  for (std::size_t i = 0; i < 8; ++i) nonce[i] = static_cast<std::uint8_t>(counter >> (8 * i));
  return nonce;
}

// Leaves prefix bytes free at the front for the caller to fill; 100 plain bytes with a prefix of
// 24 give 140, the last 16 being the tag.
std::vector<std::uint8_t> Encrypt(const std::array<std::uint8_t, 32>& key, const Nonce& nonce,
                                  std::span<const std::uint8_t> ad, std::span<const std::uint8_t> plain,
                                  std::size_t prefix) {
  std::vector<std::uint8_t> out(prefix + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + prefix, &written, plain.data(), plain.size(),
                                             ad.data(), ad.size(), nullptr, nonce.data(), key.data());
  return out;
}

std::optional<std::vector<std::uint8_t>> Decrypt(const std::array<std::uint8_t, 32>& key, const Nonce& nonce,
                                                 std::span<const std::uint8_t> ad,
                                                 std::span<const std::uint8_t> sealed) {
  // Without this the unsigned subtraction below would wrap for input shorter than a tag.
  if (sealed.size() < crypto_aead_xchacha20poly1305_ietf_ABYTES) return std::nullopt;
  std::vector<std::uint8_t> out(sealed.size() - crypto_aead_xchacha20poly1305_ietf_ABYTES);
  unsigned long long written = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(out.data(), &written, nullptr, sealed.data(), sealed.size(),
                                                 ad.data(), ad.size(), nonce.data(), key.data()) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> SecureChannel::Seal(std::uint8_t kind, std::span<const std::uint8_t> plain) {
  const std::uint8_t ad[1] = {kind};
  // A nonce must not repeat under one key, so the counter moves with every seal and two copies of
  // a channel must not both seal.
  return Encrypt(sendKey_, CounterNonce(sent_++), ad, plain, 0);
}

std::optional<std::vector<std::uint8_t>> SecureChannel::Open(std::uint8_t kind,
                                                             std::span<const std::uint8_t> sealed) {
  const std::uint8_t ad[1] = {kind};
  auto opened = Decrypt(receiveKey_, CounterNonce(received_), ad, sealed);
  // A rejected frame leaves the counter alone, so the expected frame can still open.
  if (opened) ++received_;
  return opened;
}

KeyExchange::KeyExchange() {
  if (sodium_init() < 0) std::abort();  // without a working libsodium nothing can be kept safe
  crypto_kx_keypair(publicKey_.data(), secretKey_.data());
}

// sodium_memzero, unlike a plain memset, is not optimised away before the object goes.
KeyExchange::~KeyExchange() { sodium_memzero(secretKey_.data(), secretKey_.size()); }

base::Result<SecureChannel> KeyExchange::AsClient(std::span<const std::uint8_t> serverPublicKey) const {
  // libsodium reads 32 bytes from the pointer, whatever the span's size.
  if (serverPublicKey.size() != kPublicKeySize) return base::Error{"the server's key has the wrong length"};
  std::array<std::uint8_t, 32> rx{}, tx{};
  if (crypto_kx_client_session_keys(rx.data(), tx.data(), publicKey_.data(), secretKey_.data(),
                                    serverPublicKey.data()) != 0) {
    return base::Error{"the server's key is not acceptable"};
  }
  return SecureChannel(rx, tx);
}

base::Result<SecureChannel> KeyExchange::AsServer(std::span<const std::uint8_t> clientPublicKey) const {
  if (clientPublicKey.size() != kPublicKeySize) return base::Error{"the client's key has the wrong length"};
  std::array<std::uint8_t, 32> rx{}, tx{};
  // One side's rx equals the other's tx, which is why client and server call different functions.
  if (crypto_kx_server_session_keys(rx.data(), tx.data(), publicKey_.data(), secretKey_.data(),
                                    clientPublicKey.data()) != 0) {
    return base::Error{"the client's key is not acceptable"};
  }
  return SecureChannel(rx, tx);
}

std::vector<std::uint8_t> RelayCipher::Seal(std::uint8_t sourcePeer,
                                            std::span<const std::uint8_t> plain) const {
  Nonce nonce{};
  // 24 random bytes make a repeat negligible without shared state, so messages open in any order.
  randombytes_buf(nonce.data(), nonce.size());
  const std::uint8_t ad[1] = {sourcePeer};
  std::vector<std::uint8_t> out = Encrypt(key_, nonce, ad, plain, nonce.size());
  std::memcpy(out.data(), nonce.data(), nonce.size());
  return out;
}

std::optional<std::vector<std::uint8_t>> RelayCipher::Open(std::uint8_t sourcePeer,
                                                           std::span<const std::uint8_t> sealed) const {
  Nonce nonce{};
  if (sealed.size() < nonce.size()) return std::nullopt;
  std::memcpy(nonce.data(), sealed.data(), nonce.size());
  const std::uint8_t ad[1] = {sourcePeer};
  return Decrypt(key_, nonce, ad, sealed.subspan(nonce.size()));
}

}  // namespace online::net::service
