#include "Tovra/AndroidJavaClass.h"

#include <map>
#include <mutex>

namespace Tovra {
namespace {

struct BridgeState {
  std::mutex lock;
  std::map<std::string, std::vector<std::pair<std::string, AndroidJavaBridge::StaticMethod>>> classes;
  std::vector<AndroidJavaCall> calls;
};

BridgeState& State() {
  static auto* state = new BridgeState;  // never destroyed: calls may come during exit
  return *state;
}

}  // namespace

void AndroidJavaBridge::RegisterClass(const std::string& className,
                                      std::vector<std::pair<std::string, StaticMethod>> methods) {
  std::lock_guard guard(State().lock);
  State().classes[className] = std::move(methods);
}

std::vector<AndroidJavaCall> AndroidJavaBridge::Calls() {
  std::lock_guard guard(State().lock);
  return State().calls;
}

void AndroidJavaBridge::Reset() {
  std::lock_guard guard(State().lock);
  State().classes.clear();
  State().calls.clear();
}

void AndroidJavaClass::CallStatic(const std::string& methodName, std::vector<Sys::Object> args) const {
  AndroidJavaBridge::StaticMethod method;
  {
    std::lock_guard guard(State().lock);
    auto cls = State().classes.find(className_);
    if (cls == State().classes.end()) throw AndroidJavaException("java.lang.ClassNotFoundException: " + className_);
    for (const auto& [name, body] : cls->second) {
      if (name == methodName) {
        method = body;
        break;
      }
    }
    if (!method) {
      throw AndroidJavaException("java.lang.NoSuchMethodError: no static method \"" + methodName + "\" in class " +
                                 className_);
    }
    State().calls.push_back({className_, methodName, args});
  }
  // Outside the lock: the method may call the bridge again.
  method(args);
}

}  // namespace Tovra
