#include "Sys/Text.h"

#include <unicode/uchar.h>

#include <vector>

#include "Sys/Exception.h"

namespace Sys {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The first UTF-16 unit of a code point; it decides ordinal order between
// different code points (UTF-16 is prefix-free).
uint32_t LeadUnit(char32_t cp) { return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10); }

int CompareCodePoints(char32_t a, char32_t b) {
  uint32_t la = LeadUnit(a), lb = LeadUnit(b);
  if (la != lb) return la < lb ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

int Sign(std::size_t a, std::size_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

char32_t DecodeUtf8(std::string_view s, std::size_t& offset) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(offset);
  if (b0 < 0x80) {
    ++offset;
    return b0;
  }
  int extra;
  char32_t cp;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++offset;
    return kReplacement;
  }
  if (s.size() - offset <= static_cast<std::size_t>(extra)) {
    ++offset;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(offset + i);
    if (!IsContinuation(b)) {
      ++offset;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++offset;
    return kReplacement;
  }
  offset += extra + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = DecodeUtf8(s, i);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, u);
  }
  return out;
}

int32_t Utf16Length(std::string_view s) {
  int32_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i, ++n;
      continue;
    }
    n += DecodeUtf8(s, i) >= 0x10000 ? 2 : 1;
  }
  return n;
}

std::size_t Utf16ByteOffset(std::string_view s, int32_t index) {
  if (index < 0) ThrowIndexOutOfLength("index");
  int32_t n = 0;
  std::size_t i = 0;
  while (n < index && i < s.size()) {
    n += DecodeUtf8(s, i) >= 0x10000 ? 2 : 1;
  }
  if (n == index) return i;
  if (n > index) throw ArgumentException("Index falls inside a surrogate pair.", "index");
  ThrowIndexOutOfLength("index");
}

int32_t Utf16Index(std::string_view s, std::size_t offset) {
  int32_t n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = DecodeUtf8(s, i);
    if (offset < i) return n;
    n += cp >= 0x10000 ? 2 : 1;
  }
  return n;
}

char16_t Utf16At(std::string_view s, int32_t index) {
  if (index >= 0) {
    int32_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
      char32_t cp = DecodeUtf8(s, i);
      if (cp < 0x10000) {
        if (n == index) return static_cast<char16_t>(cp);
        ++n;
      } else {
        if (n == index) return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        if (n + 1 == index) return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        n += 2;
      }
    }
  }
  throw IndexOutOfRangeException();
}

std::string Utf16Substring(std::string_view s, int32_t start, int32_t length) {
  std::u16string units = ToUtf16(s);
  // The checks and texts of the managed Substring, in its order.
  if (start < 0) throw ArgumentException("StartIndex cannot be less than zero.", "startIndex");
  if (static_cast<std::size_t>(start) > units.size())
    throw ArgumentException("startIndex cannot be larger than length of string.", "startIndex");
  if (length < 0) throw ArgumentException("Length cannot be less than zero.", "length");
  if (static_cast<std::size_t>(length) > units.size() - start)
    throw ArgumentException("Index and length must refer to a location within the string.", "length");
  return ToUtf8(std::u16string_view(units).substr(start, length));
}

int CompareOrdinal(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return 0;
  // Step back to the start of the character holding the first difference; every
  // byte that is not a continuation byte starts a character, and the bytes before
  // the difference are the same on both sides.
  while (i > 0 && ((i < a.size() && IsContinuation(static_cast<unsigned char>(a[i]))) ||
                   (i < b.size() && IsContinuation(static_cast<unsigned char>(b[i])))))
    --i;
  std::size_t ia = i, ib = i;
  while (ia < a.size() && ib < b.size()) {
    char32_t ca = DecodeUtf8(a, ia);
    char32_t cb = DecodeUtf8(b, ib);
    if (ca != cb) return CompareCodePoints(ca, cb);
  }
  return Sign(a.size() - ia, b.size() - ib);
}

char32_t ToUpperInvariant(char32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  if (cp == 0x0131) return cp;
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
}

char32_t ToLowerInvariant(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  if (cp == 0x0130) return cp;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

std::string ToUpperInvariant(std::string_view s) {
  return MapCodePoints(s, [](char32_t c) { return ToUpperInvariant(c); });
}

std::string ToLowerInvariant(std::string_view s) {
  return MapCodePoints(s, [](char32_t c) { return ToLowerInvariant(c); });
}

int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t ia = 0, ib = 0;
  while (ia < a.size() && ib < b.size()) {
    char32_t ca = ToUpperInvariant(DecodeUtf8(a, ia));
    char32_t cb = ToUpperInvariant(DecodeUtf8(b, ib));
    if (ca != cb) return CompareCodePoints(ca, cb);
  }
  return Sign(a.size() - ia, b.size() - ib);
}

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) { return CompareOrdinalIgnoreCase(a, b) == 0; }

int32_t IndexOfOrdinal(std::string_view s, std::string_view value) {
  std::size_t at = s.find(value);
  return at == std::string_view::npos ? -1 : Utf16Index(s, at);
}

bool IsWhiteSpace(char32_t cp) {
  if (cp <= 0x20) return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D);
  switch (cp) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return cp >= 0x2000 && cp <= 0x200A;
  }
}

bool IsWhiteSpace(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (!IsWhiteSpace(DecodeUtf8(s, i))) return false;
  return true;
}

namespace {

template <class Pred>
std::string_view TrimBy(std::string_view s, bool start, bool end, Pred strip) {
  std::size_t first = 0;
  if (start) {
    while (first < s.size()) {
      std::size_t next = first;
      if (!strip(DecodeUtf8(s, next))) break;
      first = next;
    }
  }
  std::size_t last = s.size();
  if (end) {
    while (last > first) {
      std::size_t begin = last - 1;
      while (begin > first && IsContinuation(static_cast<unsigned char>(s[begin])) && last - begin < 4) --begin;
      std::size_t probe = begin;
      char32_t cp = DecodeUtf8(s, probe);
      if (probe != last) {  // not one whole character: the last byte stands alone
        begin = last - 1;
        cp = kReplacement;
      }
      if (!strip(cp)) break;
      last = begin;
    }
  }
  return s.substr(first, last - first);
}

bool IsWhite(char32_t cp) { return IsWhiteSpace(cp); }

}  // namespace

std::string_view Trim(std::string_view s) { return TrimBy(s, true, true, IsWhite); }
std::string_view TrimStart(std::string_view s) { return TrimBy(s, true, false, IsWhite); }
std::string_view TrimEnd(std::string_view s) { return TrimBy(s, false, true, IsWhite); }

std::string_view Trim(std::string_view s, std::string_view chars) {
  if (chars.empty()) return Trim(s);  // no characters given: white space, as the managed Trim
  std::vector<char32_t> set;
  for (std::size_t i = 0; i < chars.size();) set.push_back(DecodeUtf8(chars, i));
  return TrimBy(s, true, true, [&](char32_t cp) {
    for (char32_t c : set)
      if (c == cp) return true;
    return false;
  });
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool StartsWith(std::string_view text, std::string_view affix) noexcept { return text.starts_with(affix); }

bool EndsWith(std::string_view text, std::string_view affix) noexcept { return text.ends_with(affix); }

}  // namespace Sys
