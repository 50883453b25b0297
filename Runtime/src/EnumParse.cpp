#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EnumNameIndex.h"
#include "Sys/Enum.h"
#include "Sys/IntegerParse.h"
#include "Sys/Text.h"
#include "Sys/WordHash.h"

namespace Sys {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = kOnes * 0x80;

// Texts up to this many bytes fold on the stack.
constexpr std::size_t kFoldOnStack = 64;

// `name` with every code point upper-cased by the invariant rules, as
// CompareOrdinalIgnoreCase compares them (two names compare equal without regard
// to case exactly when their folds are equal), and its hash. ASCII text folds
// into `buffer` (kFoldOnStack bytes) eight bytes at a time, any other into `spill`.
std::string_view FoldName(std::string_view name, char* buffer, std::string& spill, uint64_t& hash) {
  const std::size_t n = name.size();
  if (n <= kFoldOnStack) {
    uint64_t nonAscii = 0;
    hash = 0;
    for (std::size_t i = 0; i < n; i += 8) {
      uint64_t word = LoadWord(name.data() + i, n - i);
      nonAscii |= word;
      // For ASCII bytes: the high bit of each byte that lies in 'a'..'z'.
      uint64_t lower = ((word + kOnes * (0x80 - 'a')) ^ (word + kOnes * (0x7F - 'z'))) & kHighBits;
      word ^= lower >> 2;  // 0x80 >> 2 is the case bit 0x20
      std::memcpy(buffer + i, &word, 8);
      hash = MixWord(hash, word);
    }
    if ((nonAscii & kHighBits) == 0) {
      hash = FinishHash(hash, n);
      return {buffer, n};
    }
  }
  spill.clear();
  for (std::size_t i = 0; i < n;) AppendUtf8(spill, ToUpperInvariant(DecodeUtf8(name, i)));
  hash = WordHash(spill);
  return spill;
}

// Whether `c` is a byte that ends a text in a character that is not white space.
bool PlainEdge(char c) { return c > 0x20 && static_cast<unsigned char>(c) < 0x80; }

// `text` without white space around it; most names have none to trim.
std::string_view TrimName(std::string_view text) {
  if (!text.empty() && PlainEdge(text.front()) && PlainEdge(text.back())) return text;
  return Trim(text);
}

struct Range {
  int64_t min;
  uint64_t max;
  const char* overflow;
};

Range RangeOf(const Type* underlying) {
  const std::string& n = underlying ? underlying->FullName() : std::string("System.Int32");
  if (n == "System.SByte") return {-128, 127, "Value was either too large or too small for a signed byte."};
  if (n == "System.Byte") return {0, 255, "Value was either too large or too small for an unsigned byte."};
  if (n == "System.Int16") return {-32768, 32767, "Value was either too large or too small for an Int16."};
  if (n == "System.UInt16") return {0, 65535, "Value was either too large or too small for a UInt16."};
  if (n == "System.UInt32") return {0, 4294967295u, "Value was either too large or too small for a UInt32."};
  if (n == "System.Int64")
    return {INT64_MIN, static_cast<uint64_t>(INT64_MAX), "Value was either too large or too small for an Int64."};
  if (n == "System.UInt64") return {0, UINT64_MAX, "Value was either too large or too small for a UInt64."};
  return {INT32_MIN, static_cast<uint64_t>(INT32_MAX), "Value was either too large or too small for an Int32."};
}

enum class ParseFailure { None, Null, Blank, NotFound, Overflow };

ParseFailure ParseEnumText(const Type* type, std::optional<std::string_view> value, bool ignoreCase, int64_t& result) {
  result = 0;
  if (!value) return ParseFailure::Null;
  std::string_view text = TrimName(*value);
  if (text.empty()) return ParseFailure::Blank;
  char first = text[0];
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    // The text is trimmed of all white space already; the integer reader takes the rest.
    DecimalInteger number;
    DecimalRead read = ReadDecimalInteger(text, number);
    if (read == DecimalRead::Overflow) return ParseFailure::Overflow;
    if (read == DecimalRead::Ok) {
      Range range = RangeOf(type->GetEnumUnderlyingType());
      const uint64_t magnitude = number.magnitude;
      if (number.negative) {
        if (magnitude > static_cast<uint64_t>(0) - static_cast<uint64_t>(range.min) && range.min < 0)
          return ParseFailure::Overflow;
        if (range.min == 0 && magnitude != 0) return ParseFailure::Overflow;
        result = static_cast<int64_t>(uint64_t{0} - magnitude);
      } else {
        if (magnitude > range.max) return ParseFailure::Overflow;
        result = static_cast<int64_t>(magnitude);
      }
      return ParseFailure::None;
    }
  }
  const detail::EnumNameIndex& names = type->EnumNames();
  int64_t combined = 0;
  for (std::size_t start = 0;;) {
    std::size_t comma = text.find(',', start);
    const int64_t* number = names.Find(TrimName(text.substr(start, comma - start)), ignoreCase);
    if (number == nullptr) return ParseFailure::NotFound;
    combined |= *number;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  result = combined;
  return ParseFailure::None;
}

}  // namespace

namespace detail {

EnumNameIndex::EnumNameIndex(const std::vector<EnumMember>& members) : exact_(members.size()), folded_(members.size()) {
  char buffer[kFoldOnStack];
  std::string spill;
  for (const EnumMember& m : members) {  // declaration order: the first member of a name stays
    exact_.Add(m.name, WordHash(m.name), m.value);
    uint64_t hash = 0;
    std::string_view folded = FoldName(m.name, buffer, spill, hash);
    folded_.Add(folded, hash, m.value);
  }
}

const int64_t* EnumNameIndex::Find(std::string_view name, bool ignoreCase) const {
  if (!ignoreCase) return exact_.Find(name, WordHash(name));
  char buffer[kFoldOnStack];
  std::string spill;
  uint64_t hash = 0;
  std::string_view folded = FoldName(name, buffer, spill, hash);
  return folded_.Find(folded, hash);
}

EnumNameIndex::Table::Table(std::size_t count) {
  std::size_t slots = 2;
  while (slots < count * 2) slots *= 2;
  slots_.resize(slots);
  entries_.reserve(count);
}

std::size_t EnumNameIndex::Table::SlotOf(std::string_view key, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(hash) & mask;
  for (; slots_[i].entry != 0; i = (i + 1) & mask)
    if (slots_[i].hash == hash && entries_[slots_[i].entry - 1].first == key) break;
  return i;
}

void EnumNameIndex::Table::Add(std::string_view key, uint64_t hash, int64_t number) {
  std::size_t i = SlotOf(key, hash);
  if (slots_[i].entry != 0) return;
  entries_.emplace_back(std::string(key), number);
  slots_[i] = {hash, static_cast<uint32_t>(entries_.size())};
}

const int64_t* EnumNameIndex::Table::Find(std::string_view key, uint64_t hash) const {
  std::size_t i = SlotOf(key, hash);
  return slots_[i].entry == 0 ? nullptr : &entries_[slots_[i].entry - 1].second;
}

}  // namespace detail

const detail::EnumNameIndex& Type::EnumNames() const {
  if (const detail::EnumNameIndex* ready = enumNames_.load(std::memory_order_acquire)) return *ready;
  auto* fresh = new detail::EnumNameIndex(enumMembers_);
  const detail::EnumNameIndex* first = nullptr;
  if (enumNames_.compare_exchange_strong(first, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
    return *fresh;
  delete fresh;  // another thread published the same names first
  return *first;
}

int64_t EnumParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase) {
  if (enumType == nullptr) throw ArgumentNullException("enumType");
  enumType->GetEnumUnderlyingType();  // raises for a type that is not an enum
  int64_t result = 0;
  switch (ParseEnumText(enumType, value, ignoreCase, result)) {
    case ParseFailure::None: return result;
    case ParseFailure::Null: throw ArgumentNullException("value");
    case ParseFailure::Blank:
      throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    case ParseFailure::Overflow: throw OverflowException(RangeOf(enumType->GetEnumUnderlyingType()).overflow);
    case ParseFailure::NotFound: break;
  }
  // NotFound is answered only for a present value.
  throw ArgumentException("Requested value '" + std::string(*value) +  // NOLINT(bugprone-unchecked-optional-access)
                          "' was not found.");
}

bool EnumTryParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase, int64_t& result) {
  result = 0;
  if (enumType == nullptr) throw ArgumentNullException("enumType");
  enumType->GetEnumUnderlyingType();
  if (ParseEnumText(enumType, value, ignoreCase, result) == ParseFailure::None) return true;
  result = 0;
  return false;
}

}  // namespace Sys
