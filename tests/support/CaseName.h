// Readable parameterised suites: every case type prints as something a reader can tell
// apart (a `PrintTo` beside the type), and the test names are that printed form, so CTest
// lists "Cases/ObjectAnimationDirection.StepsTheFrames/ReverseLoops" rather than the
// case's bytes, which change from build to build.
//
//   struct DirectionCase {
//     const char* name;
//     bool loop;
//   };
//   KETTA_CASE_PRINTS_NAME(DirectionCase)
//   INSTANTIATE_TEST_SUITE_P(Cases, ObjectAnimationDirection, testing::Values(...), ketta::test::CaseName());
//
// A case type without a `name` field writes its own `PrintTo`. `scripts/test` fails when
// `ctest -N` lists a name holding "byte object" (a case type without a printer).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Defines `PrintTo` for a case type with a `name` field: the case prints as its name.
// Use it in the namespace of the case type, so GoogleTest finds it.
#define KETTA_CASE_PRINTS_NAME(Type) \
  inline void PrintTo(const Type& c, std::ostream* os) { *os << c.name; }

namespace ketta::test {

// Name generator for INSTANTIATE_TEST_SUITE_P: the case's printed form, each character
// that cannot stand in a test name turned into '_'. Printed forms must differ per case.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name = ::testing::PrintToString(info.param);
    for (char& c : name)
      if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) c = '_';
    return name.empty() ? "_" : name;
  }
};

}  // namespace ketta::test
