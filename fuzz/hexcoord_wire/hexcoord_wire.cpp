// A coordinate from the online peer: any 12 bytes are a coordinate, and every
// question about it (neighbours, hash, distance, node) has an answer.
#include <cstdlib>
#include <span>

#include "board/rules/HexCoordWire.h"
#include "board/rules/Lattice.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto decoded = board::DecodeHexCoord(bytes);
  if (size < board::kHexCoordWireSize) {
    if (decoded) std::abort();
    return 0;
  }
  if (!decoded) std::abort();
  const board::HexCoord c = *decoded;
  const auto encoded = board::EncodeHexCoord(c);
  if (board::DecodeHexCoord(encoded) != c) std::abort();  // the wire form goes both ways
  (void)c.Hash();
  (void)c.ToString();
  (void)board::InvalidCoordWarning(c);
  (void)board::HexToWorld(c);
  const auto other =
      size >= 2 * board::kHexCoordWireSize ? board::DecodeHexCoord(bytes.subspan(12)) : decoded;
  (void)board::GetHexDistance(c, *other);
  (void)board::GetLineKey(c, *other);
  const board::Lattice& lattice = board::Lattice::Get(false);
  for (const board::HexCoord n : board::GetNeighbors(c)) {
    if (const auto node = lattice.FindNode(n); node && lattice.NodeCoord(*node) != n) std::abort();
  }
  return 0;
}
