// Calls static methods of Android plug-in classes by class name.
//
//   Tovra::AndroidJavaClass plugin("com.vendor.Plugin");
//   plugin.CallStatic("run", {Sys::Object(std::string("key"))});
//
// This machine has no Java VM. The host (or a test) stands in for the device's
// classes with AndroidJavaBridge::RegisterClass; every call that reaches a
// registered method is written to the bridge's call log first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace Tovra {

// A failure inside the Java side of the bridge; the message names the Java error
// ("java.lang.ClassNotFoundException: com.vendor.Plugin").
class AndroidJavaException : public Sys::Exception {
 public:
  AndroidJavaException() = default;
  explicit AndroidJavaException(std::string message) : Sys::Exception(std::move(message)) {}
  const char* KindName() const override { return "Tovra.AndroidJavaException"; }
  std::shared_ptr<const Sys::Exception> Clone() const override { return std::make_shared<AndroidJavaException>(*this); }
};

// One static call as the bridge received it. A null reference argument is an empty box.
struct AndroidJavaCall {
  std::string className;
  std::string methodName;
  std::vector<Sys::Object> args;
};

// The stand-in classes and the call log (process-wide, guarded by a lock).
class AndroidJavaBridge {
 public:
  using StaticMethod = std::function<void(const std::vector<Sys::Object>& args)>;

  // Adds (or replaces) a class with its static methods by name.
  static void RegisterClass(const std::string& className, std::vector<std::pair<std::string, StaticMethod>> methods);
  // Every call made so far, in call order.
  static std::vector<AndroidJavaCall> Calls();
  // Forgets every class and the call log (tests).
  static void Reset();
};

// A handle on one Java class. Binding looks nothing up: the class and the method
// are resolved at each call, as late as the device's bridge would fail.
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
  const std::string& ClassName() const { return className_; }

  // Calls the static method with the arguments. Raises AndroidJavaException
  // "java.lang.ClassNotFoundException: NAME" for a class the bridge does not have,
  // "java.lang.NoSuchMethodError: no static method \"METHOD\" in class NAME" for a
  // method it lacks; an error raised by the method itself reaches the caller.
  void CallStatic(const std::string& methodName, std::vector<Sys::Object> args) const;

 private:
  std::string className_;
};

}  // namespace Tovra
