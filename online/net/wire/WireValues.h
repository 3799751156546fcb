#pragma once

#include <cstdint>

#include "board/rules/HexCoord.h"
#include "online/net/wire/FixedText.h"
#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireWriter.h"

namespace online::net {

// The two bit-packed forms, as argument types of a remote call: an id travels as
// PackedU64, a small signed number (a sign, a stake) as PackedI32.
struct PackedU64 {
  std::uint64_t value = 0;
  friend bool operator==(PackedU64, PackedU64) = default;
};
struct PackedI32 {
  std::int32_t value = 0;
  friend bool operator==(PackedI32, PackedI32) = default;
};

// One Write and one Read per type that travels, so remote calls and replicated
// variables encode their values by type. A record adds its own pair beside it.
inline void Write(WireWriter& w, bool v) { w.WriteBool(v); }
inline void Write(WireWriter& w, std::int32_t v) { w.WriteInt32(v); }
inline void Write(WireWriter& w, float v) { w.WriteFloat(v); }
inline void Write(WireWriter& w, board::HexCoord v) { w.WriteHexCoord(v); }
inline void Write(WireWriter& w, PackedU64 v) { w.WritePackedUInt64(v.value); }
inline void Write(WireWriter& w, PackedI32 v) { w.WritePackedInt32(v.value); }
inline void Write(WireWriter& w, const FixedText& v) { w.WriteText(v); }

inline void Read(WireReader& r, bool& v) { v = r.ReadBool(); }
inline void Read(WireReader& r, std::int32_t& v) { v = r.ReadInt32(); }
inline void Read(WireReader& r, float& v) { v = r.ReadFloat(); }
inline void Read(WireReader& r, board::HexCoord& v) { v = r.ReadHexCoord(); }
inline void Read(WireReader& r, PackedU64& v) { v.value = r.ReadPackedUInt64(); }
inline void Read(WireReader& r, PackedI32& v) { v.value = r.ReadPackedInt32(); }
inline void Read(WireReader& r, FixedText& v) { v = r.ReadText(); }

}  // namespace online::net
