/*
 * Turns values into text and fills composite format strings such as "{0,-8:N2}" from an argument
 * list. FormatObjects wraps boxed values as FormatArgs and FormatWith collects the result, while
 * AppendFormat does the parsing and asks each referenced argument to append itself. Boxes go
 * through TextOf, which tries the built-in types, then the forms added with RegisterTextForm, then
 * the type's display name. That table of forms is shared between threads and guarded by its own
 * mutex.
 */
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Sys/Text.h"

namespace Sys {

// --- boxes -------------------------------------------------------------------

namespace {

struct TextForms {
  std::mutex lock;
  std::unordered_map<std::type_index, TextFormFn> forms;
};

// The table is never destroyed, so boxes can still be formatted while other static objects are
// torn down, and creating it on first use lets registrations run during static initialization.
TextForms& Forms() {
  static auto* forms = new TextForms();
  return *forms;
}

// any_cast on a pointer returns null unless the box holds exactly T, so a boxed int16_t is not
// taken for an int32_t; false just means that the next type gets its turn.
template <class T>
bool TryBuiltIn(const Object& box, std::string_view format, const CultureInfo& culture, std::string& out) {
  if (const T* v = std::any_cast<T>(&box)) {
    if constexpr (std::is_same_v<T, bool>) {
      out = ToString(*v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = *v;
    } else if constexpr (std::is_same_v<T, const char*>) {
      out = *v ? *v : "";
    } else if constexpr (std::is_same_v<T, char16_t>) {
      out = ToUtf8(std::u16string_view(v, 1));
    } else {
      out = ToString(*v, format, culture);
    }
    return true;
  }
  return false;
}

template <class... T>
bool TryBuiltIns(const Object& box, std::string_view format, const CultureInfo& culture, std::string& out) {
  return (TryBuiltIn<T>(box, format, culture, out) || ...);
}

}  // namespace

// A second registration for a type replaces the first. Forms for types in TextOf's built-in list
// are not consulted, since those are tried earlier.
void RegisterTextForm(const std::type_info& type, TextFormFn fn) {
  auto& forms = Forms();
  std::lock_guard<std::mutex> guard(forms.lock);
  forms.forms[std::type_index(type)] = fn;
}

std::string TextOf(const Object& box, std::string_view format, const CultureInfo& culture) {
  if (!box.has_value()) return {};
  std::string out;
  if (TryBuiltIns<std::string, int32_t, int64_t, double, float, bool, uint32_t, uint64_t, int16_t, uint16_t, int8_t,
                  uint8_t, const char*, char16_t>(box, format, culture, out))
    return out;
  // The function pointer is copied out and the lock dropped before the call, because a form may
  // format further boxes and the mutex is not recursive.
  TextFormFn fn = nullptr;
  {
    auto& forms = Forms();
    std::lock_guard<std::mutex> guard(forms.lock);
    auto it = forms.forms.find(std::type_index(box.type()));
    if (it != forms.forms.end()) fn = it->second;
  }
  if (fn) return fn(box, format, culture);
  return TypeDisplayName(box.type());
}

void FormatArg::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const {
  switch (kind_) {
    // Null adds no text, yet a width still pads it: "{0,3}" gives three spaces.
    case Kind::Null: return;
    case Kind::Bool: out += ToString(u_.b); return;
    case Kind::Signed: out += FormatInteger(u_.i, format, culture, bits_); return;
    case Kind::Unsigned: out += FormatUnsigned(u_.u, format, culture, bits_); return;
    case Kind::Double: out += FormatDouble(u_.d, format, culture); return;
    case Kind::Single: out += FormatSingle(u_.f, format, culture); return;
    case Kind::Text: out += text_; return;
    case Kind::Box: out += TextOf(*u_.box, format, culture); return;
    case Kind::Enum: out += TextOf(*enumBox_, format, culture); return;
    case Kind::Printable: out += u_.printable.print(u_.printable.object, format, culture); return;
  }
}

// --- composite formatting ----------------------------------------------------

namespace {

[[noreturn]] void BadComposite() { ThrowInputNotInFormat(); }

constexpr int kLimit = 1000000;

}  // namespace

void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view format,
                  std::span<const FormatArg> args) {
  const std::size_t len = format.size();
  std::size_t pos = 0;
  auto skipSpaces = [&] {
    while (pos < len && format[pos] == ' ') ++pos;
  };
  // Needs at least one digit. Testing the limit after each digit keeps the int from overflowing:
  // 999999 passes, 1000000 throws.
  auto readNumber = [&] {
    if (pos >= len || format[pos] < '0' || format[pos] > '9') BadComposite();
    int value = 0;
    while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
      value = value * 10 + (format[pos++] - '0');
      if (value >= kLimit) BadComposite();
    }
    return value;
  };
  std::string item;
  while (pos < len) {
    // Literal text up to the next brace.
    std::size_t next = pos;
    while (next < len && format[next] != '{' && format[next] != '}') ++next;
    if (next == len) {
      out.append(format.substr(pos));
      return;
    }
    out.append(format.substr(pos, next - pos));
    pos = next;
    char brace = format[pos++];
    // A doubled brace is literal text, so "{{0}}" gives "{0}" and uses no argument.
    if (pos < len && format[pos] == brace) {  // "{{" or "}}"
      out += brace;
      ++pos;
      continue;
    }
    if (brace == '}') BadComposite();
    int index = readNumber();
    skipSpaces();
    int width = 0;
    bool left = false;
    if (pos < len && format[pos] == ',') {
      ++pos;
      skipSpaces();
      if (pos < len && format[pos] == '-') {
        left = true;
        ++pos;
      }
      width = readNumber();
      skipSpaces();
    }
    std::string_view itemFormat;
    if (pos < len && format[pos] == ':') {
      std::size_t start = ++pos;
      while (pos < len && format[pos] != '}') {
        if (format[pos] == '{') BadComposite();
        ++pos;
      }
      itemFormat = format.substr(start, pos - start);
    }
    if (pos >= len || format[pos] != '}') BadComposite();
    ++pos;
    // The index is checked only after the item's syntax, so "{5" reports a malformed string rather
    // than a missing argument. Text already appended to out stays there when either error is
    // thrown.
    if (static_cast<std::size_t>(index) >= args.size())
      throw FormatException(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    if (width == 0) {
      args[index].AppendTo(out, itemFormat, culture);
      continue;
    }
    item.clear();
    args[index].AppendTo(item, itemFormat, culture);
    // Width counts UTF-16 units, not UTF-8 bytes: "한국" takes six bytes but two units, so "{0,4}"
    // puts two spaces in front. Text longer than the width is not cut.
    int pad = width - Utf16Length(item);
    if (pad > 0 && !left) out.append(pad, ' ');
    out += item;
    if (pad > 0 && left) out.append(pad, ' ');
  }
}

std::string FormatWith(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  AppendFormat(out, culture, format, args);
  return out;
}

std::string FormatObjects(const CultureInfo& culture, std::string_view format, const std::vector<Object>& args) {
  std::vector<FormatArg> list(args.begin(), args.end());
  return FormatWith(culture, format, list);
}

}  // namespace Sys
