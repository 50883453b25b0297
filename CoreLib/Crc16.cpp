#include "Crc16.h"

#include <array>

#include "Sys/Exception.h"

namespace KettaBattleLib {
namespace {

constexpr uint16_t kPolynomial = 0xA001;

// tables[0] is the byte table of the reflected CRC; tables[k][i] is the effect
// of the byte i followed by k zero bytes, so eight bytes go in one step.
constexpr std::array<std::array<uint16_t, 256>, 8> MakeTables() {
  std::array<std::array<uint16_t, 256>, 8> tables{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t v = 0, t = i;
    for (int bit = 0; bit < 8; ++bit) {
      v = ((v ^ t) & 1u) != 0 ? (v >> 1) ^ kPolynomial : v >> 1;
      t >>= 1;
    }
    tables[0][i] = static_cast<uint16_t>(v);
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t i = 0; i < 256; ++i) {
      uint16_t prev = tables[k - 1][i];
      tables[k][i] = static_cast<uint16_t>((prev >> 8) ^ tables[0][prev & 0xFFu]);
    }
  return tables;
}

constexpr auto kTables = MakeTables();
static_assert(kTables[0][1] == 0xC0C1 && kTables[0][128] == 0xA001 && kTables[0][255] == 0x4040);

}  // namespace

void Crc16::Feed(uint8_t b) { crc = static_cast<uint16_t>((crc >> 8) ^ kTables[0][(crc ^ b) & 0xFFu]); }

void Crc16::Feed(const uint8_t* p, std::size_t count) {
  static_assert(polynomial == kPolynomial);
  uint16_t c = crc;
  for (; count >= 8; count -= 8, p += 8) {
    c = static_cast<uint16_t>(c ^ (p[0] | (p[1] << 8)));
    c = static_cast<uint16_t>(kTables[7][c & 0xFFu] ^ kTables[6][c >> 8] ^ kTables[5][p[2]] ^ kTables[4][p[3]] ^
                              kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]]);
  }
  for (; count > 0; --count, ++p) c = static_cast<uint16_t>((c >> 8) ^ kTables[0][(c ^ *p) & 0xFFu]);
  crc = c;
}

Crc16& Crc16::Compute(const std::vector<uint8_t>* bytes) {
  if (bytes == nullptr) throw Sys::NullReferenceException();
  Feed(bytes->data(), bytes->size());
  return *this;
}

Crc16& Crc16::Compute(int32_t val) {
  auto u = static_cast<uint32_t>(val);
  for (int i = 0; i < 4; ++i) Feed(static_cast<uint8_t>(u >> (8 * i)));
  return *this;
}

Crc16& Crc16::Compute(uint64_t val) {
  for (int i = 0; i < 8; ++i) Feed(static_cast<uint8_t>(val >> (8 * i)));
  return *this;
}

Crc16& Crc16::Compute(uint8_t val) {
  Feed(val);
  return *this;
}

Crc16& Crc16::Compute(StringExtention::TextArg val) {
  std::string_view text = val.View();
  Feed(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return *this;
}

}  // namespace KettaBattleLib
