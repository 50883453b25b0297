// Error kinds of the runtime, as a managed runtime raises them.
//
// Every error carries its kind name, message, the call stack captured where it
// was made, and optionally the error that caused it:
//
//   try { ... } catch (const Sys::Exception& e) { log(e.ToString()); }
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
  // The general error kind.
  explicit Exception(std::string message = {}, std::shared_ptr<const Exception> inner = nullptr);
  ~Exception() override;

  // Kind name with namespace, e.g. "System.ArgumentException".
  virtual const char* KindName() const { return "System.Exception"; }
  // The message as given; kinds with a parameter name append it (see ArgumentException).
  virtual std::string Message() const { return message_; }
  const std::shared_ptr<const Exception>& InnerException() const { return inner_; }
  // The call stack where the error was made, one "   at ..." line per frame.
  const std::string& StackTrace() const { return stack_; }
  // "Kind: message ---> inner full text\n   --- End of inner exception stack trace ---\nstack".
  std::string ToString() const;
  const char* what() const noexcept override;

  // Copies this error (keeping its kind) so it can be kept as an inner error.
  virtual std::shared_ptr<const Exception> Clone() const { return std::make_shared<Exception>(*this); }

 protected:
  std::string message_;

 private:
  std::shared_ptr<const Exception> inner_;
  std::string stack_;
  mutable std::string what_;
};

#define SYS_ERROR_KIND(Name, Base, Kind)                                                  \
  class Name : public Base {                                                              \
   public:                                                                                \
    using Base::Base;                                                                     \
    const char* KindName() const override { return Kind; }                                \
    std::shared_ptr<const Exception> Clone() const override { return std::make_shared<Name>(*this); } \
  };

class ArgumentException : public Exception {
 public:
  explicit ArgumentException(std::string message = {}, std::string paramName = {},
                             std::shared_ptr<const Exception> inner = nullptr);
  const char* KindName() const override { return "System.ArgumentException"; }
  // The message, plus " (Parameter 'name')" when a parameter is named.
  std::string Message() const override;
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

SYS_ERROR_KIND(InvalidOperationException, Exception, "System.InvalidOperationException")
SYS_ERROR_KIND(NotSupportedException, Exception, "System.NotSupportedException")
SYS_ERROR_KIND(NullReferenceException, Exception, "System.NullReferenceException")
SYS_ERROR_KIND(FormatException, Exception, "System.FormatException")
SYS_ERROR_KIND(OperationCanceledException, Exception, "System.OperationCanceledException")
SYS_ERROR_KIND(InvalidCastException, Exception, "System.InvalidCastException")
SYS_ERROR_KIND(IndexOutOfRangeException, Exception, "System.IndexOutOfRangeException")
SYS_ERROR_KIND(ArithmeticException, Exception, "System.ArithmeticException")
SYS_ERROR_KIND(OverflowException, ArithmeticException, "System.OverflowException")
SYS_ERROR_KIND(KeyNotFoundException, Exception, "System.Collections.Generic.KeyNotFoundException")
SYS_ERROR_KIND(MissingMethodException, Exception, "System.MissingMethodException")
// Raised by reflective invocation; the callee's error is its inner error.
SYS_ERROR_KIND(TargetInvocationException, Exception, "System.Reflection.TargetInvocationException")
// File system failures of the runtime's file helpers.
SYS_ERROR_KIND(IOException, Exception, "System.IO.IOException")
// Bytes that are not a loadable code module.
SYS_ERROR_KIND(BadImageFormatException, Exception, "System.BadImageFormatException")

#undef SYS_ERROR_KIND

// The error currently being handled, as a runtime error: a Sys::Exception is
// cloned with its kind; any other std::exception becomes a general error with its what().
std::shared_ptr<const Exception> CurrentException();

}  // namespace Sys
