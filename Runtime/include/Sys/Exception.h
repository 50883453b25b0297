// Error kinds of the runtime, as a managed runtime raises them.
//
// Every error carries its kind name, message, the call stack captured where it
// was made, and optionally the error that caused it:
//
//   try { ... } catch (const Sys::Exception& e) { log(e.ToString()); }
//
// Each kind has two constructors: without arguments it takes the runtime's
// default message for the kind (e.g. "Specified method is not supported."); with
// a message it keeps that text exactly, an empty one included.
//
// ToString() is the "full text": kind, message, inner errors and call stack.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sys {

class Exception : public std::exception {
 public:
  // The general error kind; default message "Exception of type 'System.Exception' was thrown.".
  Exception();
  explicit Exception(std::string message, std::shared_ptr<const Exception> inner = nullptr);
  ~Exception() override;

  // Kind name with namespace, e.g. "System.ArgumentException".
  virtual const char* KindName() const { return "System.Exception"; }
  // The message as given; kinds with a parameter name append it (see ArgumentException).
  virtual std::string Message() const { return message_; }
  const std::shared_ptr<const Exception>& InnerException() const { return inner_; }
  // The call stack where the error was made, one "   at ..." line per frame.
  const std::string& StackTrace() const { return stack_; }
  // The full text, as a managed runtime prints it:
  //   "Kind: message\n ---> <inner full text>\n   --- End of inner exception stack trace ---\n<stack>"
  // (": message" only for a non-empty message, the inner part only with an inner error).
  std::string ToString() const;
  // Message(), kept alive in the error.
  const char* what() const noexcept override;

  // Copies this error (keeping its kind) so it can be kept as an inner error.
  virtual std::shared_ptr<const Exception> Clone() const { return std::make_shared<Exception>(*this); }

 protected:
  // For kinds that give their own default message.
  struct DefaultMessage {};
  Exception(DefaultMessage, const char* message);
  std::string message_;

 private:
  std::shared_ptr<const Exception> inner_;
  std::string stack_;
  mutable std::string what_;
};

// One error kind: the kind name, its default message, and the kind it derives from.
// NOLINTBEGIN(bugprone-macro-parentheses): Name and Base name a class and its base, which take no parentheses
#define SYS_ERROR_KIND(Name, Base, Kind, Default)                                                     \
  class Name : public Base {                                                                          \
   public:                                                                                            \
    Name() : Base(DefaultMessage{}, Default) {}                                                       \
    explicit Name(std::string message, std::shared_ptr<const Exception> inner = nullptr)              \
        : Base(std::move(message), std::move(inner)) {}                                               \
    const char* KindName() const override { return Kind; }                                            \
    std::shared_ptr<const Exception> Clone() const override { return std::make_shared<Name>(*this); } \
                                                                                                      \
   protected:                                                                                         \
    Name(DefaultMessage tag, const char* message) : Base(tag, message) {}                             \
  };
// NOLINTEND(bugprone-macro-parentheses)

class ArgumentException : public Exception {
 public:
  // Default message "Value does not fall within the expected range.".
  ArgumentException();
  explicit ArgumentException(std::string message, std::string paramName = {},
                             std::shared_ptr<const Exception> inner = nullptr);
  const char* KindName() const override { return "System.ArgumentException"; }
  // The message, plus " (Parameter 'name')" when a parameter is named.
  std::string Message() const override;
  // The message without the parameter part.
  const std::string& BareMessage() const { return message_; }
  const std::string& ParamName() const { return paramName_; }
  std::shared_ptr<const Exception> Clone() const override { return std::make_shared<ArgumentException>(*this); }

 private:
  std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
 public:
  // Message defaults to the runtime's "Value cannot be null.".
  explicit ArgumentNullException(std::string paramName = {}, std::string message = "Value cannot be null.");
  const char* KindName() const override { return "System.ArgumentNullException"; }
  std::shared_ptr<const Exception> Clone() const override { return std::make_shared<ArgumentNullException>(*this); }
};

SYS_ERROR_KIND(InvalidOperationException, Exception, "System.InvalidOperationException",
               "Operation is not valid due to the current state of the object.")
SYS_ERROR_KIND(NotSupportedException, Exception, "System.NotSupportedException", "Specified method is not supported.")
SYS_ERROR_KIND(NullReferenceException, Exception, "System.NullReferenceException",
               "Object reference not set to an instance of an object.")
SYS_ERROR_KIND(FormatException, Exception, "System.FormatException",
               "One of the identified items was in an invalid format.")
SYS_ERROR_KIND(OperationCanceledException, Exception, "System.OperationCanceledException",
               "The operation was canceled.")
SYS_ERROR_KIND(InvalidCastException, Exception, "System.InvalidCastException", "Specified cast is not valid.")
SYS_ERROR_KIND(IndexOutOfRangeException, Exception, "System.IndexOutOfRangeException",
               "Index was outside the bounds of the array.")
SYS_ERROR_KIND(ArithmeticException, Exception, "System.ArithmeticException",
               "Overflow or underflow in the arithmetic operation.")
SYS_ERROR_KIND(OverflowException, ArithmeticException, "System.OverflowException",
               "Arithmetic operation resulted in an overflow.")
SYS_ERROR_KIND(KeyNotFoundException, Exception, "System.Collections.Generic.KeyNotFoundException",
               "The given key was not present in the dictionary.")
SYS_ERROR_KIND(MissingMethodException, Exception, "System.MissingMethodException",
               "Attempted to access a missing method.")
// Raised by reflective invocation; the callee's error is its inner error.
SYS_ERROR_KIND(TargetInvocationException, Exception, "System.Reflection.TargetInvocationException",
               "Exception has been thrown by the target of an invocation.")
// File system failures of the runtime's file helpers.
SYS_ERROR_KIND(IOException, Exception, "System.IO.IOException", "I/O error occurred.")
// Bytes that are not a loadable code module.
SYS_ERROR_KIND(BadImageFormatException, Exception, "System.BadImageFormatException",
               "Format of the executable (.exe) or library (.dll) is invalid.")

#undef SYS_ERROR_KIND

// The error currently being handled, as a runtime error: a Sys::Exception is
// cloned with its kind; any other std::exception becomes a general error with its what().
// Call only inside a catch block.
std::shared_ptr<const Exception> CurrentException();

// Named raises for the runtime's messages that several places share; each raises
// its kind with the runtime's own text, the parameter named where the kind has one.
//
// ArgumentException "Index was out of range. Must be non-negative and less than the
// size of the collection." (a list index).
[[noreturn]] void ThrowIndexOutOfCollection(const char* paramName);
// ArgumentException "Index was out of range. Must be non-negative and less than or
// equal to the length." (a text index).
[[noreturn]] void ThrowIndexOutOfLength(const char* paramName);
// ArgumentException "Non-negative number required.".
[[noreturn]] void ThrowNegativeNumber(const char* paramName);
// ArgumentException "An item with the same key has already been added." (parameter "key").
[[noreturn]] void ThrowDuplicateKey();
// InvalidOperationException "Collection was modified; enumeration operation may not
// execute." (a walk whose collection changed under it).
[[noreturn]] void ThrowCollectionModified();
// FormatException "Input string was not in a correct format.".
[[noreturn]] void ThrowInputNotInFormat();
// ArithmeticException "Function does not accept floating point Not-a-Number values."
// (the sign of NaN).
[[noreturn]] void ThrowSignOfNaN();
// NullReferenceException with its default message (an absent container or callback).
[[noreturn]] void ThrowNullReference();
// ArgumentNullException "Value cannot be null." for the parameter `paramName`.
[[noreturn]] void ThrowArgumentNull(const char* paramName);
// The general error "List is empty" (the core library's first/last of an empty list).
[[noreturn]] void ThrowListEmpty();

// Raises NullReferenceException (default message) when `p` (a pointer, smart
// pointer or callback) is null.
template <class P>
void ThrowIfNull(const P& p) {
  if (p == nullptr) throw NullReferenceException();
}

}  // namespace Sys
