/*
 * Implements exceptions that carry a message, an optional inner cause and the call stack as text,
 * captured while the object is constructed. ToString joins the three into one report, and what
 * returns the message alone. CurrentException turns the error being handled into a shared object
 * that can be kept as a cause, and the Throw functions raise errors with fixed texts.
 */
#include "Sys/Exception.h"

#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <string_view>

#include "Demangle.h"
#include "Sys/Text.h"

namespace Sys {
namespace {

std::string Demangle(const char* symbol) {
  // backtrace_symbols gives "module(mangled+0x12) [0xaddr]".
  std::string line = symbol;
  auto open = line.find('(');
  // The search starts at the parenthesis because a module path such as "libstdc++.so.6" has plus
  // signs of its own. With no name between the two marks, as in "module(+0x12)", the whole line is
  // returned.
  auto plus = line.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  return detail::Demangled(line.substr(open + 1, plus - open - 1).c_str());
}

// The constructors of the error kinds themselves, which open every stack.
bool IsErrorConstructor(const std::string& frame) {
  // For "Sys::FormatException::FormatException(" the kind is "FormatException", and the rest must
  // repeat it followed by a parenthesis. "Sys::Exception::ToString(" fails that last test and
  // stays in the trace.
  if (!StartsWith(frame, "Sys::")) return false;
  auto sep = frame.find("::", 5);
  if (sep == std::string::npos) return false;
  std::string kind = frame.substr(5, sep - 5);
  return EndsWith(kind, "Exception") && StartsWith(std::string_view(frame).substr(sep + 2), kind + "(");
}

}  // namespace

namespace detail {
// Named (not in the anonymous namespace) so that its own frame can be found in the stack.
std::string CaptureErrorStack();
}  // namespace detail

// Must not be inlined, or the frame that the search below looks for would be gone.
__attribute__((noinline)) std::string detail::CaptureErrorStack() {
  // Frames are filled in from the innermost call outward, so a stack deeper than 48 loses its
  // outermost callers.
  void* frames[48];
  int count = backtrace(frames, 48);
  char** symbols = backtrace_symbols(frames, count);
  std::string out;
  // Skip the frames up to this function's own, then the constructors of the error being made.
  int i = 1;
  // Looks at no more than the first four frames. If none matches, i stays 1 and just the innermost
  // frame is dropped before the constructor check.
  for (int k = 0; symbols && k < count && k < 4; ++k)
    if (StartsWith(Demangle(symbols[k]), "Sys::detail::CaptureErrorStack")) i = k + 1;
  while (symbols && i < count && IsErrorConstructor(Demangle(symbols[i]))) ++i;
  // If backtrace_symbols returned null, the frames are still counted out, each as "?".
  for (; i < count; ++i) {
    if (!out.empty()) out += '\n';
    out += "   at ";
    out += symbols ? Demangle(symbols[i]) : "?";
  }
  // The pointer array and its strings are one allocation, so a single free releases them; free
  // accepts null.
  std::free(symbols);
  return out;
}

// Delegating can put two constructor frames on the stack; the loop in CaptureErrorStack skips
// consecutive ones.
Exception::Exception() : Exception(DefaultMessage{}, "Exception of type 'System.Exception' was thrown.") {}

// The inner error is kept, not raised: it is the cause this one carries.
Exception::Exception(std::string message, std::shared_ptr<const Exception> inner)
    : message_(std::move(message)),
      inner_(std::move(inner)),  // NOLINT(bugprone-throw-keyword-missing): a kept cause, see above
      stack_(detail::CaptureErrorStack()) {}

Exception::Exception(DefaultMessage, const char* message) : message_(message), stack_(detail::CaptureErrorStack()) {}

Exception::~Exception() = default;

std::string Exception::ToString() const {
  std::string text = KindName();
  std::string msg = Message();
  if (!msg.empty()) text += ": " + msg;
  // The inner error is written in full, with its own causes and stack, before this error's stack,
  // so the deepest cause's stack comes first.
  if (inner_) {
    text += "\n ---> " + inner_->ToString();
    text += "\n   --- End of inner exception stack trace ---";
  }
  if (!stack_.empty()) text += "\n" + stack_;
  return text;
}

const char* Exception::what() const noexcept {
  try {
    // The text is kept in what_ because the returned pointer must outlive the call; the next call
    // replaces it. The function is noexcept, so a failure while building the text falls back to
    // KindName.
    what_ = Message();
    return what_.c_str();
  } catch (...) {
    return KindName();
  }
}

ArgumentException::ArgumentException()
    : Exception(DefaultMessage{}, "Value does not fall within the expected range.") {}

ArgumentException::ArgumentException(std::string message, std::string paramName, std::shared_ptr<const Exception> inner)
    : Exception(std::move(message), std::move(inner)), paramName_(std::move(paramName)) {}

// The suffix is added on reading and message_ stays bare: "Bad" with paramName_ "key" gives "Bad
// (Parameter 'key')".
std::string ArgumentException::Message() const {
  if (paramName_.empty()) return message_;
  return message_ + " (Parameter '" + paramName_ + "')";
}

// The parameter name comes first here, the reverse of ArgumentException, so a single string
// argument is taken as the name.
ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

// Call this only while an exception is being handled: a bare throw with none active ends in
// std::terminate. A Sys error is copied through Clone; others keep at most their what() text and
// get a stack captured here, not where they were thrown.
std::shared_ptr<const Exception> CurrentException() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Clone();
  } catch (const std::exception& e) {
    return std::make_shared<Exception>(e.what());
  } catch (...) {
    return std::make_shared<Exception>("Unknown error");
  }
}

void ThrowIndexOutOfCollection(const char* paramName) {
  throw ArgumentException("Index was out of range. Must be non-negative and less than the size of the collection.",
                          paramName);
}

// Unlike the collection text above, this one allows an index equal to the length.
void ThrowIndexOutOfLength(const char* paramName) {
  throw ArgumentException("Index was out of range. Must be non-negative and less than or equal to the length.",
                          paramName);
}

void ThrowNegativeNumber(const char* paramName) { throw ArgumentException("Non-negative number required.", paramName); }

void ThrowDuplicateKey() { throw ArgumentException("An item with the same key has already been added.", "key"); }

void ThrowCollectionModified() {
  throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}

void ThrowInputNotInFormat() { throw FormatException("Input string was not in a correct format."); }

void ThrowSignOfNaN() { throw ArithmeticException("Function does not accept floating point Not-a-Number values."); }

void ThrowNullReference() { throw NullReferenceException(); }

void ThrowArgumentNull(const char* paramName) { throw ArgumentNullException(paramName); }

void ThrowListEmpty() { throw Exception("List is empty"); }

}  // namespace Sys
