#include "CsvParser.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Sys/Exception.h"
#include "Sys/Text.h"

namespace BraskCoreLib {
namespace {

constexpr char32_t kEnd = 0xFFFFFFFF;

}  // namespace

CsvParser::CsvParser(std::optional<std::string> content, std::shared_ptr<std::vector<char16_t>> delimiters,
                     char16_t qualifier, bool useBraceAsQualifier)
    : record(std::make_shared<std::vector<std::string>>()),
      delimiters(std::move(delimiters)),
      qualifier(qualifier),
      useBraceAsQualifier(useBraceAsQualifier) {
  if (!content) throw Sys::ArgumentNullException("content");
  content_ = std::move(*content);
  sb.reserve(1024);
  // Without delimiters every byte goes the slow way, which raises at the first test.
  if (this->delimiters == nullptr) {
    stops_.fill(true);
    groupStops_.fill(true);
    return;
  }
  // Inside a group, delimiters and line ends join the field like plain text.
  for (int b = 0x80; b < 0x100; ++b) groupStops_[b] = true;
  if (useBraceAsQualifier) groupStops_['}'] = true;
  if (qualifier < 0x80) groupStops_[qualifier] = true;
  stops_ = groupStops_;
  stops_['\n'] = stops_['\r'] = true;
  for (char16_t d : *this->delimiters) {
    if (d < 0x80) stops_[d] = asciiDelimiters_[d] = true;
  }
  plainQualifier_ = qualifier < 0x80 && qualifier != '\n' && qualifier != '\r' && !asciiDelimiters_[qualifier];
  scan_ = ScanSetOf(stops_);
  groupScan_ = ScanSetOf(groupStops_);
}

CsvParser::ScanSet CsvParser::ScanSetOf(const std::array<bool, 256>& stops) {
  ScanSet set;
  set.count = 0;
  for (int b = 0; b < 0x80; ++b) {
    if (!stops[b]) continue;
    if (set.count == kScanBytes) {
      set.count = kTooManyToScan;
      return set;
    }
    std::memset(set.bytes[set.count++], b, 16);
  }
  return set;
}

CsvParser::~CsvParser() = default;

inline char32_t CsvParser::Take() {
  const auto b = static_cast<unsigned char>(content_[position_]);
  if (b < 0x80) {
    ++position_;
    return b;
  }
  return Sys::DecodeUtf8(content_, position_);
}

inline char32_t CsvParser::Peek() const {
  if (position_ >= content_.size()) return kEnd;
  std::size_t at = position_;
  const auto b = static_cast<unsigned char>(content_[at]);
  return b < 0x80 ? b : Sys::DecodeUtf8(content_, at);
}

inline bool CsvParser::IsDelimiter(char32_t c) const {
  Sys::ThrowIfNull(delimiters);
  if (c < 0x80) return asciiDelimiters_[c];
  return std::find(delimiters->begin(), delimiters->end(), c) != delimiters->end();
}

inline void CsvParser::Append(char32_t c) {
  if (c < 0x80) {
    sb += static_cast<char>(c);
  } else {
    Sys::AppendUtf8(sb, c);
  }
}

#if defined(__SSE2__)
namespace {

// The first byte from `i` on, in whole blocks of 16, that is above 0x7F or equals
// one of the first N rows of `bytes`; `size` when none is, else where the blocks end.
template <std::size_t N>
std::size_t ScanBlocks(const char* data, std::size_t i, std::size_t size, const unsigned char (*bytes)[16]) {
  __m128i rows[N > 0 ? N : 1];
  for (std::size_t k = 0; k < N; ++k) rows[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes[k]));
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    __m128i hit = block;  // the high bit of a byte above 0x7F
    for (std::size_t k = 0; k < N; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(block, rows[k]));
    if (const int mask = _mm_movemask_epi8(hit))
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
  return i;
}

}  // namespace
#endif

inline std::size_t CsvParser::EndOfRun(std::size_t from, const std::array<bool, 256>& stops, const ScanSet& set) const {
  const char* data = content_.data();
  const std::size_t size = content_.size();
  std::size_t i = from;
#if defined(__SSE2__)
  switch (set.count) {
    case 0: i = ScanBlocks<0>(data, i, size, set.bytes); break;
    case 1: i = ScanBlocks<1>(data, i, size, set.bytes); break;
    case 2: i = ScanBlocks<2>(data, i, size, set.bytes); break;
    case 3: i = ScanBlocks<3>(data, i, size, set.bytes); break;
    case 4: i = ScanBlocks<4>(data, i, size, set.bytes); break;
    case 5: i = ScanBlocks<5>(data, i, size, set.bytes); break;
    case 6: i = ScanBlocks<6>(data, i, size, set.bytes); break;
    default: return EndOfRunByBytes(i, stops);
  }
  if (i + 16 <= size) return i;  // a block held a stop
#endif
  return EndOfRunByBytes(i, stops);
}

inline std::size_t CsvParser::EndOfRunByBytes(std::size_t i, const std::array<bool, 256>& stops) const {
  while (i < content_.size() && !stops[static_cast<unsigned char>(content_[i])]) ++i;
  return i;
}

inline void CsvParser::Store(std::vector<std::string>& fields, std::size_t index) {
  // The text changes places with the string there, whose storage serves the next field.
  if (index < fields.size()) {
    fields[index].swap(sb);
  } else if (spare_.empty()) {
    fields.emplace_back().swap(sb);
  } else {
    fields.push_back(std::move(spare_.back()));
    spare_.pop_back();
    fields.back().swap(sb);
  }
  sb.clear();
}

inline void CsvParser::Keep(std::vector<std::string>& fields, std::size_t count) {
  while (fields.size() > count) {
    spare_.push_back(std::move(fields.back()));
    fields.pop_back();
  }
}

inline bool CsvParser::TakeRun(std::vector<std::string>& fields, std::size_t& count, bool& inGroup) {
  const std::size_t size = content_.size();
  const std::size_t from = position_;
  position_ = inGroup ? EndOfRun(from, groupStops_, groupScan_) : EndOfRun(from, stops_, scan_);
  if (position_ != from) sb.append(content_.data() + from, position_ - from);
  const char b = position_ < size ? content_[position_] : '\n';
  if (inGroup) {
    if (!plainQualifier_ || b != static_cast<char>(qualifier)) return false;
    if (position_ + 1 < size && content_[position_ + 1] == b) {
      sb += b;
      position_ += 2;
    } else {
      ++position_;
      inGroup = false;
    }
    return true;
  }
  if (b == '\n' || b == '\r' || static_cast<unsigned char>(b) >= 0x80 || !asciiDelimiters_[b]) return false;
  ++position_;
  Store(fields, count++);
  return true;
}

inline void CsvParser::TakeChar(char32_t c, std::vector<std::string>& fields, std::size_t& count, bool& inGroup) {
  if (inGroup || !sb.empty()) {
    if (IsDelimiter(c)) {
      if (inGroup) {
        Append(c);
      } else {
        Store(fields, count++);
      }
    } else if (c == qualifier) {
      if (!inGroup) {
        Append(c);
      } else if (Peek() == qualifier) {
        Take();
        Append(c);
      } else {
        inGroup = false;
      }
    } else if (c == '}' && inGroup && useBraceAsQualifier) {
      sb += '}';
      inGroup = false;
    } else {
      Append(c);
    }
  } else if (c == qualifier) {
    inGroup = true;
  } else if (c == '{' && useBraceAsQualifier) {
    sb += '{';
    inGroup = true;
  } else if (IsDelimiter(c)) {
    Store(fields, count++);  // the field text is empty
  } else if (!Sys::IsWhiteSpace(c)) {
    Append(c);
  }
}

CsvParser::Record CsvParser::ParseLine() {
  if (!open_) throw Sys::NullReferenceException();
  std::vector<std::string>& fields = *record;
  std::size_t count = 0;  // the fields of this record stored so far
  sb.clear();
  bool inGroup = false;
  for (;;) {
    if ((inGroup || !sb.empty()) && TakeRun(fields, count, inGroup)) continue;
    if (position_ >= content_.size()) {
      if (count > 0 || !sb.empty()) Store(fields, count++);
      Keep(fields, count);
      return count == 0 ? nullptr : record;
    }
    const char32_t c = Take();
    if (c == '\n') {
      if (!inGroup) break;
      sb += '\n';
      continue;
    }
    if (c == '\r' && Peek() == '\n') {
      ++position_;
      if (!inGroup) break;
      sb += "\r\n";
      continue;
    }
    TakeChar(c, fields, count, inGroup);
  }
  if (count > 0 || !sb.empty()) Store(fields, count++);
  Keep(fields, count);
  return record;
}

void CsvParser::Dispose() {
  open_ = false;
  std::string().swap(content_);
  record = nullptr;
  std::vector<std::string>().swap(spare_);
}

void CsvParser::test(const std::string&, const std::string&) {}

}  // namespace BraskCoreLib
