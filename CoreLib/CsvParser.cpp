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
  // Without delimiters every byte goes the general way, which raises at the first test.
  if (this->delimiters == nullptr) {
    stops_.fill(true);
    groupStops_.fill(true);
    LoadChunk(0);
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
  closeBrace_ = useBraceAsQualifier && !asciiDelimiters_['}'] && qualifier != '}';
  for (int c = 0; c < 0x80; ++c) {
    const bool lineEnd = c == '\n' || c == '\r';
    fieldEnds_[c] = asciiDelimiters_[c] && !lineEnd;
    if (lineEnd) {
      start_[c] = Start::Other;
    } else if (c == qualifier) {
      start_[c] = Start::Group;
    } else if (c == '{' && useBraceAsQualifier) {
      start_[c] = Start::Brace;
    } else if (asciiDelimiters_[c]) {
      start_[c] = Start::Delimiter;
    } else {
      start_[c] = Sys::IsWhiteSpace(static_cast<char32_t>(c)) ? Start::Skip : Start::Text;
    }
  }
  // The ASCII stops inside a group take rows 0 and 1, the further ones outside rows 2 to 5.
  std::size_t inside = 0;
  std::size_t outside = 2;
  std::memset(rows_, 0x80, sizeof rows_);
  rowsFit_ = true;
  for (int c = 0; c < 0x80 && rowsFit_; ++c) {
    if (!stops_[c]) continue;
    std::size_t& row = groupStops_[c] ? inside : outside;
    rowsFit_ = row < (groupStops_[c] ? 2U : 6U);
    if (rowsFit_) std::memset(rows_[row++], c, 16);
  }
  // At least one row inside and two outside are compared (the unused hold 0x80).
  rowsUsed_ =
      static_cast<unsigned char>((std::max<std::size_t>(inside, 1) << 4) | std::max<std::size_t>(outside - 2, 2));
  LoadChunk(0);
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

// The stops of 64 bytes, a bit a byte: bytes above 0x7F, those of the first `Inside` rows
// (the stops inside a group), and outside a group also those of the `Outside` rows from
// the third on.
template <int Inside, int Outside>
void FindStops(const char* bytes, const unsigned char (*rows)[16], std::uint64_t& stops, std::uint64_t& groupStops) {
  __m128i inside[Inside];
  __m128i outside[Outside];
  for (int k = 0; k < Inside; ++k) inside[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(rows[k]));
  for (int k = 0; k < Outside; ++k) outside[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(rows[2 + k]));
  for (int i = 0; i < 64; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    __m128i group = block;  // the high bit of every byte above 0x7F
    for (int k = 0; k < Inside; ++k) group = _mm_or_si128(group, _mm_cmpeq_epi8(block, inside[k]));
    __m128i all = group;
    for (int k = 0; k < Outside; ++k) all = _mm_or_si128(all, _mm_cmpeq_epi8(block, outside[k]));
    groupStops |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(group))) << i;
    stops |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(all))) << i;
  }
}

}  // namespace
#endif

void CsvParser::LoadChunk(std::size_t from) {
  const std::size_t left = content_.size() - from;
  const char* bytes = content_.data() + from;
  alignas(16) std::array<char, 64> tail;
  if (left < 64) {
    std::fill(std::copy_n(bytes, left, tail.data()), tail.end(), '\0');
    bytes = tail.data();
  }
  std::uint64_t stops = 0;
  std::uint64_t groupStops = 0;
#if defined(__SSE2__)
  if (rowsFit_) {
    switch (rowsUsed_) {
      case 0x12: FindStops<1, 2>(bytes, rows_, stops, groupStops); break;
      case 0x13: FindStops<1, 3>(bytes, rows_, stops, groupStops); break;
      case 0x14: FindStops<1, 4>(bytes, rows_, stops, groupStops); break;
      case 0x22: FindStops<2, 2>(bytes, rows_, stops, groupStops); break;
      case 0x23: FindStops<2, 3>(bytes, rows_, stops, groupStops); break;
      default: FindStops<2, 4>(bytes, rows_, stops, groupStops); break;
    }
  } else
#endif
  {
    for (int i = 0; i < 64; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      stops |= static_cast<std::uint64_t>(stops_[b]) << i;
      groupStops |= static_cast<std::uint64_t>(groupStops_[b]) << i;
    }
  }
  if (left < 64) {
    const std::uint64_t end = std::uint64_t{1} << left;
    stops = (stops & (end - 1)) | end;
    groupStops = (groupStops & (end - 1)) | end;
  }
  chunkAt_ = from;
  chunkStops_ = stops;
  chunkGroupStops_ = groupStops;
}

inline std::size_t CsvParser::NextStop(std::size_t from, bool inGroup) {
  for (;;) {
    const std::size_t offset = from - chunkAt_;
    if (offset < 64) {
      const std::uint64_t stops = (inGroup ? chunkGroupStops_ : chunkStops_) >> offset;
      if (stops != 0) return from + static_cast<std::size_t>(std::countr_zero(stops));
      from = chunkAt_ + 64;
    }
    if (from >= content_.size()) return content_.size();
    LoadChunk(from);
  }
}

inline std::string& CsvParser::Slot(std::vector<std::string>& fields, std::size_t index) {
  if (index < fields.size()) return fields[index];
  if (spare_.empty()) return fields.emplace_back();
  fields.push_back(std::move(spare_.back()));
  spare_.pop_back();
  return fields.back();
}

inline void CsvParser::Store(std::vector<std::string>& fields, std::size_t index) {
  // The text changes places with the string there, whose storage serves the next field.
  Slot(fields, index).swap(sb);
  sb.clear();
}

inline void CsvParser::Keep(std::vector<std::string>& fields, std::size_t count) {
  while (fields.size() > count) {
    spare_.push_back(std::move(fields.back()));
    fields.pop_back();
  }
}

inline bool CsvParser::EndsField(std::size_t at) const {
  if (at >= content_.size()) return false;
  const auto b = static_cast<unsigned char>(content_[at]);
  return b < 0x80 && fieldEnds_[b];
}

inline bool CsvParser::IsGroupEnd(char b) const {
  return (plainQualifier_ && b == static_cast<char>(qualifier)) || (closeBrace_ && b == '}');
}

inline bool CsvParser::TakeGroup(std::size_t& at, std::vector<std::string>& fields, std::size_t& count, bool& inGroup) {
  char* const data = content_.data();
  const std::size_t size = content_.size();
  // A quoted field's text so far stays in the content, as data[from, at): at a doubled
  // qualifier the text before it moves one byte on, over the first of the pair, so the
  // field is still one piece (the content is the parser's own, and read only forward).
  const bool inPlace = sb.empty();
  std::size_t from = at;
  std::size_t end = NextStop(at, true);
  for (; end < size && IsGroupEnd(data[end]); end = NextStop(at, true)) {
    const bool brace = closeBrace_ && data[end] == '}';
    if (brace || end + 1 >= size || data[end + 1] != data[end]) {
      // The group closes: a closing brace is kept, a closing qualifier is not.
      inGroup = false;
      at = end + 1;
      if (brace) {
        sb.append(data + from, at - from);
      } else if (inPlace && end != from && EndsField(at)) {
        Slot(fields, count++).assign(data + from, end - from);
        ++at;
      } else {
        sb.append(data + from, end - from);
      }
      return true;
    }
    if (inPlace) {
      std::memmove(data + from + 1, data + from, end + 1 - from);
      ++from;
    } else {
      sb.append(data + from, end + 1 - from);
      from = end + 2;
    }
    at = end + 2;
  }
  sb.append(data + from, end - from);
  at = end;
  return false;
}

inline void CsvParser::TakeStart(Start start, std::size_t& at, std::vector<std::string>& fields, std::size_t& count,
                                 bool& inGroup) {
  ++at;
  if (start == Start::Brace) {
    sb += '{';
    inGroup = true;
  } else if (start == Start::Delimiter) {
    Store(fields, count++);
  }
}

bool CsvParser::RunFast(std::size_t& at, std::vector<std::string>& fields, std::size_t& count, bool& inGroup) {
  const char* const data = content_.data();
  const std::size_t size = content_.size();
  for (;;) {
    if (inGroup) {
      if (!TakeGroup(at, fields, count, inGroup)) return false;
      if (sb.empty()) continue;
    } else if (sb.empty()) {
      if (at >= size) return false;
      const auto c = static_cast<unsigned char>(data[at]);
      const Start start = c < 0x80 ? start_[c] : Start::Other;
      if (start == Start::Group) {
        ++at;
        inGroup = true;
        continue;
      }
      if (start != Start::Text) {
        if (start == Start::Other) {
          if (c != '\n') return false;  // the general way
          ++at;
          return true;
        }
        TakeStart(start, at, fields, count, inGroup);
        continue;
      }
      // Plain text, which mostly runs to the end of the field in one piece.
      const std::size_t end = NextStop(at + 1, false);
      if (EndsField(end)) {
        Slot(fields, count++).assign(data + at, end - at);
        at = end + 1;
        continue;
      }
      sb.append(data + at, end - at);
      at = end;
    }
    // Text outside a group, up to its next stop.
    const std::size_t end = NextStop(at, false);
    if (end != at) sb.append(data + at, end - at);
    at = end;
    if (at < size && data[at] == '\n') {
      ++at;
      return true;
    }
    if (!EndsField(at)) return false;
    ++at;
    Store(fields, count++);
  }
}

inline CsvParser::Step CsvParser::TakeNext(std::vector<std::string>& fields, std::size_t& count, bool& inGroup) {
  if (position_ >= content_.size()) return Step::EndOfContent;
  const char32_t c = Take();
  if (c == '\n') {
    if (!inGroup) return Step::EndOfLine;
    sb += '\n';
    return Step::Next;
  }
  if (c == '\r' && Peek() == '\n') {
    ++position_;
    if (!inGroup) return Step::EndOfLine;
    sb += "\r\n";
    return Step::Next;
  }
  TakeChar(c, fields, count, inGroup);
  return Step::Next;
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
  std::size_t at = position_;
  Step step = Step::Next;
  while (step == Step::Next) {
    if (RunFast(at, fields, count, inGroup)) {
      step = Step::EndOfLine;
      break;
    }
    position_ = at;
    step = TakeNext(fields, count, inGroup);
    at = position_;
  }
  position_ = at;
  if (count > 0 || !sb.empty()) Store(fields, count++);
  Keep(fields, count);
  return step == Step::EndOfContent && count == 0 ? nullptr : record;
}

void CsvParser::Dispose() {
  open_ = false;
  std::string().swap(content_);
  record = nullptr;
  std::vector<std::string>().swap(spare_);
}

void CsvParser::test(const std::string&, const std::string&) {}

}  // namespace BraskCoreLib
