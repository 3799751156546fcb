#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "online/net/wire/WireReader.h"
#include "online/net/wire/WireWriter.h"
#include "online/net/wire/tests/WireBytes.h"

namespace online::net {
namespace {

using testing::Hex;

// Worked by hand from the packing rule: below 2^60, x = v * 16 plus the byte count
// n in the n low bytes of x; from 2^60, the byte 9 and the eight bytes of v.
struct U64Case {
  std::uint64_t value;
  std::string_view bytes;
};
constexpr U64Case kU64Cases[] = {
    {0, "01"},  // client id 0, the host
    {1, "11"},  // client id 1, the joiner
    {15, "F1"},
    {16, "02 01"},
    {4095, "F2 FF"},
    {4096, "03 00 01"},
    {(std::uint64_t{1} << 60) - 1, "F8 FF FF FF FF FF FF FF"},
    {std::uint64_t{1} << 60, "09 00 00 00 00 00 00 00 10"},
    {std::numeric_limits<std::uint64_t>::max(), "09 FF FF FF FF FF FF FF FF"},
};

TEST(PackedInteger, Unsigned64BitValuesTakeTheirWorkedBytesBothWays) {
  for (const U64Case& c : kU64Cases) {
    WireWriter w;
    w.WritePackedUInt64(c.value);
    EXPECT_EQ(w.bytes(), Hex(c.bytes)) << c.value;
    const auto bytes = Hex(c.bytes);
    WireReader r(bytes);
    EXPECT_EQ(r.ReadPackedUInt64(), c.value) << c.bytes;
    EXPECT_TRUE(r.Finish().ok()) << c.bytes;
  }
}

// Zig-zag u = (v * 2) xor (v >> 31); below 2^29, x = u * 8 plus n (1..4) in the n low
// bytes; from 2^29, the byte 5 and the four bytes of u.
struct I32Case {
  std::int32_t value;
  std::string_view bytes;
};
constexpr I32Case kI32Cases[] = {
    {0, "01"},  // rock
    {1, "11"},  // paper
    {2, "21"},  // scissors
    {-1, "09"},
    {15, "F1"},
    {16, "02 01"},
    {-(1 << 28), "FC FF FF FF"},  // u = 2^29 - 1, the last that packs
    {1 << 28, "05 00 00 00 20"},  // u = 2^29
    {1000000, "03 24 F4"},        // the largest stake
    {std::numeric_limits<std::int32_t>::max(), "05 FE FF FF FF"},
    {std::numeric_limits<std::int32_t>::min(), "05 FF FF FF FF"},
};

TEST(PackedInteger, Signed32BitValuesTakeTheirWorkedBytesBothWays) {
  for (const I32Case& c : kI32Cases) {
    WireWriter w;
    w.WritePackedInt32(c.value);
    EXPECT_EQ(w.bytes(), Hex(c.bytes)) << c.value;
    const auto bytes = Hex(c.bytes);
    WireReader r(bytes);
    EXPECT_EQ(r.ReadPackedInt32(), c.value) << c.bytes;
    EXPECT_TRUE(r.Finish().ok()) << c.bytes;
  }
}

TEST(PackedInteger, ALongerFormThanNeededStillReads) {
  // 0 in two bytes: the count says two, the value is what they hold.
  const auto bytes = Hex("02 00");
  WireReader r(bytes);
  EXPECT_EQ(r.ReadPackedUInt64(), 0u);
  EXPECT_TRUE(r.Finish().ok());
}

struct Rejected {
  std::string_view bytes;
  bool signed32;
};
constexpr Rejected kRejected[] = {
    {"", false},
    {"", true},  // nothing to read
    {"00", false},
    {"0A", false},
    {"0F", false},
    {"0B 00 00 00 00 00 00 00 00 00 00", false},
    {"03 00", false},
    {"09 00 00 00 00 00 00 00", false},  // fewer bytes than the count says
    {"00", true},
    {"06 00 00 00 00 00", true},
    {"07 00 00 00 00 00 00", true},
    {"04 00 00", true},
    {"05 00 00 00", true},
};

TEST(PackedInteger, BadNibblesAndShortFormsAreRejected) {
  for (const Rejected& c : kRejected) {
    const auto bytes = Hex(c.bytes);
    WireReader r(bytes);
    if (c.signed32) {
      EXPECT_EQ(r.ReadPackedInt32(), 0) << c.bytes;
    } else {
      EXPECT_EQ(r.ReadPackedUInt64(), 0u) << c.bytes;
    }
    EXPECT_FALSE(r.ok()) << c.bytes;
    EXPECT_FALSE(r.Finish().ok()) << c.bytes;
  }
}

}  // namespace
}  // namespace online::net
