#include "Sys/Exception.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <exception>

namespace Sys {
namespace {

std::string Demangle(const char* symbol) {
  // backtrace_symbols gives "module(mangled+0x12) [0xaddr]".
  std::string line = symbol;
  auto open = line.find('(');
  auto plus = line.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  if (status != 0 || name == nullptr) return line;
  std::string out = name;
  std::free(name);
  return out;
}

std::string CaptureStack() {
  void* frames[48];
  int count = backtrace(frames, 48);
  char** symbols = backtrace_symbols(frames, count);
  std::string out;
  // Skip the frames of the error's own construction.
  for (int i = 2; i < count; ++i) {
    if (!out.empty()) out += '\n';
    out += "   at ";
    out += symbols ? Demangle(symbols[i]) : "?";
  }
  std::free(symbols);
  return out;
}

}  // namespace

Exception::Exception() : Exception(DefaultMessage{}, "Exception of type 'System.Exception' was thrown.") {}

Exception::Exception(std::string message, std::shared_ptr<const Exception> inner)
    : message_(std::move(message)), inner_(std::move(inner)), stack_(CaptureStack()) {}

Exception::Exception(DefaultMessage, const char* message) : message_(message), stack_(CaptureStack()) {}

Exception::~Exception() = default;

std::string Exception::ToString() const {
  std::string text = KindName();
  std::string msg = Message();
  if (!msg.empty()) text += ": " + msg;
  if (inner_) {
    text += "\n ---> " + inner_->ToString();
    text += "\n   --- End of inner exception stack trace ---";
  }
  if (!stack_.empty()) text += "\n" + stack_;
  return text;
}

const char* Exception::what() const noexcept {
  try {
    what_ = Message();
    return what_.c_str();
  } catch (...) {
    return KindName();
  }
}

ArgumentException::ArgumentException()
    : Exception(DefaultMessage{}, "Value does not fall within the expected range.") {}

ArgumentException::ArgumentException(std::string message, std::string paramName,
                                     std::shared_ptr<const Exception> inner)
    : Exception(std::move(message), std::move(inner)), paramName_(std::move(paramName)) {}

std::string ArgumentException::Message() const {
  if (paramName_.empty()) return message_;
  return message_ + " (Parameter '" + paramName_ + "')";
}

ArgumentNullException::ArgumentNullException(std::string paramName, std::string message)
    : ArgumentException(std::move(message), std::move(paramName)) {}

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

}  // namespace Sys
