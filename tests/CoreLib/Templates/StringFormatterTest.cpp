#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ExpectRaises.h"
#include "StringFormatter.h"
#include "Sys/Culture.h"
#include "Sys/Format.h"

namespace {

struct Unit {
  int hp = 0;
  std::string name;
};

using Formatter = BraskCoreLib::StringFormatter<Unit>;

// Getters that record the (key, format) pairs they were called with.
class StringFormatterTest : public ::testing::Test {
 protected:
  StringFormatterTest() {
    Add("hp", [](const Unit& u, std::string_view fmt) { return Sys::ToString(u.hp, fmt); });
    Add("name", [](const Unit& u, std::string_view) { return u.name; });
    Add("t", [](const Unit&, std::string_view fmt) { return "<" + std::string(fmt) + ">"; });
    Add("", [](const Unit&, std::string_view) { return std::string("empty"); });
    Add("{a", [](const Unit&, std::string_view) { return std::string("brace"); });
    Add("none", [](const Unit&, std::string_view) { return std::nullopt; });
  }
  void Add(const std::string& key, std::function<std::optional<std::string>(const Unit&, std::string_view)> f) {
    (*getters)[key] = [this, key, f](const Unit& u, std::string_view fmt) {
      calls.push_back(key + "|" + std::string(fmt));
      return f(u, fmt);
    };
  }
  std::shared_ptr<Formatter::GetterMap> getters = std::make_shared<Formatter::GetterMap>();
  std::vector<std::string> calls;
  Unit unit{1200, "Orc"};
};

struct Case {
  const char* name;
  const char* source;
  const char* result;
  std::vector<std::string> calls;
};
KETTA_CASE_PRINTS_NAME(Case)

class TemplateCases : public StringFormatterTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TemplateCases, FillsPlaceholdersLeftToRight) {
  Sys::CultureScope culture("en-US");
  Formatter formatter(getters);
  EXPECT_EQ(formatter.Format(GetParam().source, unit), GetParam().result);
  EXPECT_EQ(calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(StringFormatter, TemplateCases,
                         ::testing::Values(Case{"NoPlaceholder", "plain } text }}", "plain } text }}", {}},
                                           Case{"Format", "HP {hp:N0}!", "HP 1,200!", {"hp|N0"}},
                                           Case{"EmptyFormat", "{hp}/{hp:}", "1200/1200", {"hp|", "hp|"}},
                                           Case{"SecondColonDrops", "{t:HH:mm}", "<HH>", {"t|HH"}},
                                           Case{"DoubleBraceOpensOne", "{{a}", "brace", {"{a|"}},
                                           Case{"UnclosedDropsTheTail", "Hi {name} {hp", "Hi Orc ", {"name|"}},
                                           Case{"EmptyKey", "[{}]", "[empty]", {"|"}},
                                           Case{"SpacesBelongToTheKey", "{ hp}", "", {}},
                                           Case{"UnknownKeyInsertsNothing", "a{mana:N2}b{name}", "abOrc", {"name|"}},
                                           Case{"AbsentResultInsertsNothing", "<{none}>", "<>", {"none|"}},
                                           Case{"Utf8AroundPlaceholders", "체력 {hp} ❤", "체력 1200 ❤", {"hp|"}}),
                         ketta::test::CaseName());

TEST_F(StringFormatterTest, TheCallersMapIsKeptNotCopied) {
  Formatter formatter(getters);
  EXPECT_EQ(formatter.Format("{mana}", unit), "");
  (*getters)["mana"] = [](const Unit&, std::string_view) { return std::string("30"); };
  EXPECT_EQ(formatter.Format("{mana}", unit), "30");
  getters->erase("mana");
  EXPECT_EQ(formatter.Format("{mana}", unit), "");
}

TEST_F(StringFormatterTest, NullsAndGetterErrorsReachTheCaller) {
  const char* nullRef = "Object reference not set to an instance of an object.";
  EXPECT_RAISES(Formatter(getters).Format(nullptr, unit), Sys::NullReferenceException, nullRef);
  Formatter noMap(nullptr);
  EXPECT_EQ(noMap.Format("no placeholders", unit), "no placeholders");
  EXPECT_RAISES(noMap.Format("x {hp}", unit), Sys::NullReferenceException, nullRef);
  (*getters)["bad"] = [](const Unit&, std::string_view) -> std::optional<std::string> {
    throw Sys::FormatException("bad format");
  };
  EXPECT_RAISES(Formatter(getters).Format("{hp}{bad}", unit), Sys::FormatException, "bad format");
  (*getters)["null"] = nullptr;
  EXPECT_RAISES(Formatter(getters).Format("{null}", unit), Sys::NullReferenceException, nullRef);
  EXPECT_EQ(Formatter().Format("{hp}", unit), "");  // a formatter of its own has no getters
}

}  // namespace
