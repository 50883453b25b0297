#include "CsvParser.h"

#include <algorithm>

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
    if (d < 0x80) stops_[d] = true;
  }
}

CsvParser::~CsvParser() = default;

char32_t CsvParser::Take() {
  const auto b = static_cast<unsigned char>(content_[position_]);
  if (b < 0x80) {
    ++position_;
    return b;
  }
  return Sys::DecodeUtf8(content_, position_);
}

char32_t CsvParser::Peek() const {
  if (position_ >= content_.size()) return kEnd;
  std::size_t at = position_;
  const auto b = static_cast<unsigned char>(content_[at]);
  return b < 0x80 ? b : Sys::DecodeUtf8(content_, at);
}

bool CsvParser::IsDelimiter(char32_t c) const {
  Sys::ThrowIfNull(delimiters);
  return std::find(delimiters->begin(), delimiters->end(), c) != delimiters->end();
}

void CsvParser::Append(char32_t c) {
  if (c < 0x80) {
    sb += static_cast<char>(c);
  } else {
    Sys::AppendUtf8(sb, c);
  }
}

CsvParser::Record CsvParser::ParseLine() {
  if (!open_) throw Sys::NullReferenceException();
  std::vector<std::string>& fields = *record;
  fields.clear();
  sb.clear();
  bool inGroup = false;
  const std::size_t size = content_.size();
  for (;;) {
    if (inGroup || !sb.empty()) {
      // A run of plain text joins the field as it is.
      const auto& stops = inGroup ? groupStops_ : stops_;
      const std::size_t from = position_;
      while (position_ < size && !stops[static_cast<unsigned char>(content_[position_])]) ++position_;
      sb.append(content_, from, position_ - from);
    }
    if (position_ >= size) {
      if (!fields.empty() || !sb.empty()) fields.push_back(sb);
      return fields.empty() ? nullptr : record;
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
    if (inGroup || !sb.empty()) {
      if (IsDelimiter(c)) {
        if (inGroup) {
          Append(c);
        } else {
          fields.push_back(sb);
          sb.clear();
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
      fields.emplace_back();
    } else if (!Sys::IsWhiteSpace(c)) {
      Append(c);
    }
  }
  if (!fields.empty() || !sb.empty()) fields.push_back(sb);
  return record;
}

void CsvParser::Dispose() {
  open_ = false;
  std::string().swap(content_);
  record = nullptr;
}

void CsvParser::test(const std::string&, const std::string&) {}

}  // namespace BraskCoreLib
