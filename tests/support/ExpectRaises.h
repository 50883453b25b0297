// Assertions on the runtime's errors: the exact kind, the message and, for the
// argument kinds, the parameter name.
//
//   EXPECT_RAISES(Take(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "list");
//   EXPECT_RAISES(ContainerExtention::Last(list), Sys::Exception, "List is empty");
//
// The kind must match exactly (a derived kind does not count). For argument
// kinds the message is compared without the " (Parameter '...')" part; the
// parameter name, when given, must match too.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace ketta::test {

template <class Kind>
::testing::AssertionResult Raises(const std::function<void()>& statement, const char* text, const std::string& message,
                                  const char* paramName = nullptr) {
  try {
    statement();
  } catch (const Sys::Exception& e) {
    if (typeid(e) != typeid(Kind))
      return ::testing::AssertionFailure()
             << text << " raised " << e.KindName() << " (\"" << e.Message() << "\"), expected " << Kind().KindName();
    std::string actual = e.Message();
    std::string actualParam;
    if (auto* arg = dynamic_cast<const Sys::ArgumentException*>(&e)) {
      actual = arg->BareMessage();
      actualParam = arg->ParamName();
    }
    if (actual != message)
      return ::testing::AssertionFailure() << text << " raised " << e.KindName() << " with message \"" << actual
                                           << "\", expected \"" << message << "\"";
    if (paramName != nullptr && actualParam != paramName)
      return ::testing::AssertionFailure() << text << " raised " << e.KindName() << " for parameter \"" << actualParam
                                           << "\", expected \"" << paramName << "\"";
    return ::testing::AssertionSuccess();
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << text << " raised a foreign error: " << e.what();
  }
  return ::testing::AssertionFailure() << text << " raised nothing, expected " << Kind().KindName();
}

}  // namespace ketta::test

#define EXPECT_RAISES(statement, Kind, ...) \
  EXPECT_TRUE(::ketta::test::Raises<Kind>([&] { (void)(statement); }, #statement, __VA_ARGS__))
#define ASSERT_RAISES(statement, Kind, ...) \
  ASSERT_TRUE(::ketta::test::Raises<Kind>([&] { (void)(statement); }, #statement, __VA_ARGS__))
