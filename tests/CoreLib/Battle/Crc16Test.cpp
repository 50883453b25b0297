/*
 * Checks the Crc16 class against known values and against a bit-by-bit reference written here. The
 * integer, byte and text forms are reduced to the byte sequence they should feed, and the
 * byte-array form is compared with the reference itself. Other tests cover chained calls, null and
 * absent input, and reading the result midway.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Crc16.h"
#include "ExpectRaises.h"
#include "MersenneTwister.h"
#include "Sys/Exception.h"

namespace {

using KettaBattleLib::Crc16;

// The checksum one byte at a time, straight from the definition.
uint16_t Reference(const std::vector<uint8_t>& bytes) {
  uint16_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= b;
    // Low bit first, one shift per bit. For the single byte 1 the value goes 0xA001, 0xF001,
    // 0xD801 and so on, ending at 0xC0C1 after eight steps.
    for (int i = 0; i < 8; ++i) crc = (crc & 1) != 0 ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

uint16_t Of(const std::vector<uint8_t>& bytes) { return Crc16().Compute(bytes).Build(); }

// Only the named widths are accepted, so a literal never feeds an unexpected number of bytes.
template <class T>
concept Feedable = requires(Crc16 c, T v) { c.Compute(v); };
static_assert(Feedable<int32_t> && Feedable<uint64_t> && Feedable<uint8_t>);
// Accepting uint64_t but not unsigned long long requires these to be distinct types, as on 64-bit
// Linux, where uint64_t is unsigned long.
static_assert(!Feedable<int64_t> && !Feedable<uint32_t> && !Feedable<int16_t> && !Feedable<char> && !Feedable<bool> &&
              !Feedable<unsigned long long>);

TEST(Crc16, CheckValueOfTheText123456789) {
  EXPECT_EQ(Crc16().Compute("123456789").Build(), 0xBB3D);
  EXPECT_EQ(Crc16().Compute("12345").Compute("6789").Build(), 0xBB3D);
  EXPECT_EQ(Crc16().Compute(std::string("123456789")).Build(), 0xBB3D);
}

TEST(Crc16, TheIntFormFeedsFourBytesLowFirst) {
  EXPECT_EQ(Crc16().Compute(1).Build(), 0xFC01);
  // -2 is 0xFFFFFFFE in two's complement, so its low byte 0xFE comes first.
  EXPECT_EQ(Crc16().Compute(int32_t{-2}).Build(), Of({0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Crc16().Compute(0x12345678).Build(), Of({0x78, 0x56, 0x34, 0x12}));
}

TEST(Crc16, TheUlongFormFeedsEightBytesLowFirst) {
  EXPECT_EQ(Crc16().Compute(uint64_t{0x0102030405060708}).Build(), Of({8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(Crc16().Compute(uint64_t{1}).Build(), Of({1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Crc16, TheByteFormFeedsOneByte) {
  EXPECT_EQ(Crc16().Compute(uint8_t{1}).Build(), Of({1}));
  EXPECT_EQ(Crc16().Compute(uint8_t{0xFF}).Build(), Of({0xFF}));
}

TEST(Crc16, TheByteArrayFormFeedsTheBytesInOrder) {
  MersenneTwister rng(9);
  std::vector<uint8_t> bytes;
  // Compares before it appends, so lengths 0 to 70 are checked and 71 bytes remain for the split
  // below.
  for (int n = 0; n <= 70; ++n) {
    EXPECT_EQ(Of(bytes), Reference(bytes)) << n << " bytes";
    bytes.push_back(static_cast<uint8_t>(rng.Next(0, 256)));
  }
  std::vector<uint8_t> front(bytes.begin(), bytes.begin() + 13), back(bytes.begin() + 13, bytes.end());
  // Feeds 13 bytes by pointer and 58 by reference; a null pointer raises instead of counting as
  // empty.
  EXPECT_EQ(Crc16().Compute(&front).Compute(back).Build(), Reference(bytes));
  EXPECT_RAISES(Crc16().Compute(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_RAISES(Crc16().Compute(static_cast<const std::vector<uint8_t>*>(nullptr)), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST(Crc16, TheTextFormFeedsUtf8AndNothingForAbsentOrEmptyText) {
  // The character is U+D55C, three bytes in UTF-8.
  EXPECT_EQ(Crc16().Compute("한").Build(), Of({0xED, 0x95, 0x9C}));
  Crc16 crc;
  // Feeding 7 first moves the value off 0, so a text form that wrongly reset it would show.
  crc.Compute(7);
  uint16_t before = crc.Build();
  EXPECT_EQ(crc.Compute("").Build(), before);
  EXPECT_EQ(crc.Compute(std::optional<std::string>()).Build(), before);
  EXPECT_EQ(crc.Compute(StringExtention::TextArg()).Build(), before);
  EXPECT_EQ(crc.Compute(static_cast<const char*>(nullptr)).Build(), before);
}

TEST(Crc16, BuildDoesNotReset) {
  Crc16 crc;
  EXPECT_EQ(crc.Build(), 0);
  crc.Compute("abc");
  uint16_t first = crc.Build();
  EXPECT_EQ(crc.Build(), first);
  EXPECT_EQ(crc.Compute("d").Build(), Crc16().Compute("abcd").Build());
}

}  // namespace
