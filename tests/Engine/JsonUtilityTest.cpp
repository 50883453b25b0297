/*
 * Maps JSON text to plain structs and back through JsonUtility, where each struct lists its
 * members in a static JsonFields. The tests fix what absent, null and unknown keys do, how a
 * mapping error names the place in the document, which numbers fit which field, how deep a
 * document may nest, and the exact text written. Failures of parsing and of mapping are both
 * raised as ArgumentException and are told apart by their message.
 */
#include "Tovra/JsonUtility.h"

#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "Sys/Text.h"

namespace {

// The default weight is not zero, so a test can tell a key that was absent from one that was read
// as zero.
struct Item {
  std::string id;
  float weight = 1.5f;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(Item, id), TOVRA_FIELD(Item, weight)}; }
};

// The order in JsonFields is the order in which ToJson writes the members, so moving an entry
// changes the output.
struct Record {
  int count = 3;
  std::int64_t big = 0;
  bool flag = false;
  double ratio = 0;
  std::string name = "default";
  std::optional<std::string> note;
  std::vector<int> numbers;
  std::vector<std::shared_ptr<Item>> items;
  Item main;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(Record, count),   TOVRA_FIELD(Record, big),   TOVRA_FIELD(Record, flag),
                      TOVRA_FIELD(Record, ratio),   TOVRA_FIELD(Record, name),  TOVRA_FIELD(Record, note),
                      TOVRA_FIELD(Record, numbers), TOVRA_FIELD(Record, items), TOVRA_FIELD(Record, main)};
  }
};

using Tovra::JsonUtility;

TEST(JsonUtility, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  auto r = JsonUtility::FromJson<Record>(R"({"flag":true,"unknown":{"deep":[1,2]},"note":null,"name":null})");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->count, 3);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->name, "default");
  EXPECT_EQ(r->note, std::nullopt);
  // A document that is null as a whole gives a null pointer, not a record of defaults.
  EXPECT_EQ(JsonUtility::FromJson<Record>("null"), nullptr);
}

TEST(JsonUtility, ReadsNestedRecordsListsAndNullEntries) {
  auto r = JsonUtility::FromJson<Record>(
      R"({"big":9007199254740993,"numbers":[1,-2],"items":[{"id":"a"},null,{"id":"b","weight":2}],"main":{"id":"m"},"note":"한국어"})");
  // This is 2^53 + 1, the first whole number a double cannot hold. Had it passed through a double,
  // it would come back as 9007199254740992.
  EXPECT_EQ(r->big, 9007199254740993LL);
  EXPECT_EQ(r->numbers, (std::vector<int>{1, -2}));
  ASSERT_EQ(r->items.size(), 3u);
  EXPECT_EQ(r->items[0]->id, "a");
  EXPECT_EQ(r->items[0]->weight, 1.5f);
  // A null entry keeps its place in the list as a null pointer, so later entries do not move up.
  EXPECT_EQ(r->items[1], nullptr);
  EXPECT_EQ(r->items[2]->weight, 2.0f);
  EXPECT_EQ(r->main.id, "m");
  EXPECT_EQ(r->note, "한국어");
}

TEST(JsonUtility, MappingErrorsNameThePlace) {
  struct Case {
    const char* json;
    const char* message;
  };
  // 2147483648 is one more than a 32-bit int can hold, so it is a whole number but out of range,
  // whereas 3.5 has the wrong type. Places are built from member names and list indexes, and the
  // document itself is called (root).
  const Case cases[] = {
      {R"({"count":"3"})", "JSON value at 'count' is string; expected an integer."},
      {R"({"count":3.5})", "JSON value at 'count' is number; expected an integer."},
      {R"({"count":2147483648})", "JSON value at 'count' is out of range: 2147483648."},
      {R"({"items":[{"id":5}]})", "JSON value at 'items[0].id' is number; expected a string."},
      {R"({"main":[]})", "JSON value at 'main' is array; expected an object."},
      {R"([1])", "JSON value at '(root)' is array; expected an object."},
  };
  for (const auto& c : cases) EXPECT_RAISES(JsonUtility::FromJson<Record>(c.json), Sys::ArgumentException, c.message);
  try {
    // The text ends after the colon. Only the start of the message is compared, since the rest
    // describes the parser's own failure.
    JsonUtility::FromJson<Record>("{\"count\":");
    FAIL();
  } catch (const Sys::ArgumentException& e) {
    EXPECT_TRUE(Sys::StartsWith(e.Message(), "JSON parse error: ")) << e.Message();
  }
}

struct Tree {
  std::vector<Tree> children;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(Tree, children)}; }
};

// The count is of objects: 3 levels give {"children":[{"children":[{}]}]}, which is 3 objects and
// 2 arrays, so 5 levels of JSON nesting.
std::string NestedTree(int levels) {
  std::string json;
  for (int i = 1; i < levels; ++i) json += R"({"children":[)";
  json += "{}";
  for (int i = 1; i < levels; ++i) json += "]}";
  return json;
}

TEST(JsonUtility, NumbersBeyondEveryFieldAreMappingErrors) {
  struct Case {
    const char* json;
    const char* messageStart;
  };
  // 1e400 is too large even for a double, so parsing fails before any field is looked at. Twenty
  // nines do not fit 64 bits and are read as a floating number, hence "expected an integer". 1e300
  // fits a double but not the float weight.
  const Case cases[] = {
      {R"({"count":1e400})", "JSON parse error: "},
      {R"({"ratio":-1e400})", "JSON parse error: "},
      {R"({"count":99999999999999999999})", "JSON value at 'count' is number; expected an integer."},
      {R"({"main":{"weight":1e300}})", "JSON value at 'main.weight' is out of range: "},
  };
  for (const auto& c : cases) {
    try {
      JsonUtility::FromJson<Record>(c.json);
      ADD_FAILURE() << c.json;
    } catch (const Sys::ArgumentException& e) {
      // Searching backwards from position 0 can match only at the very start, so this is a test
      // for a prefix.
      EXPECT_EQ(e.Message().rfind(c.messageStart, 0), 0u) << e.Message();
    }
  }
}

TEST(JsonUtility, RecordsNestedBeyondTheLimitAreRefused) {
  // Each tree level is an object and an array.
  EXPECT_NO_THROW(JsonUtility::FromJson<Tree>(NestedTree(JsonUtility::maxDepth / 2)));
  // With a limit of 256, 128 objects and the 127 arrays between them nest 255 deep and pass; one
  // more tree level makes 257.
  EXPECT_RAISES(JsonUtility::FromJson<Tree>(NestedTree(JsonUtility::maxDepth / 2 + 1)), Sys::ArgumentException,
                "JSON document is nested deeper than 256 levels.");
  EXPECT_RAISES(JsonUtility::FromJson<Tree>(NestedTree(100000)), Sys::ArgumentException,
                "JSON document is nested deeper than 256 levels.");
}

TEST(JsonUtility, WritesCompactInDeclarationOrderWithShortFloats) {
  Record r;
  r.items.push_back(std::make_shared<Item>(Item{"x", 0.1f}));
  r.items.push_back(nullptr);
  // An empty optional text is written as "" and not as null, while a null list entry is written as
  // null. The float 0.1f is written with its own shortest digits; widened to a double it would
  // read 0.10000000149011612.
  EXPECT_EQ(JsonUtility::ToJson(r),
            R"({"count":3,"big":0,"flag":false,"ratio":0.0,"name":"default","note":"","numbers":[],)"
            R"("items":[{"id":"x","weight":0.1},null],"main":{"id":"","weight":1.5}})");
}

}  // namespace

namespace {

// The underlying type sets the accepted range, here -128 to 127: 7 is kept although it names no
// member, and 300 is refused.
enum class Mode : std::int8_t { Off = -1, On = 4 };
struct WithEnum {
  Mode mode = Mode::Off;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(WithEnum, mode)}; }
};

TEST(JsonUtility, EnumsTravelAsTheirNumbers) {
  EXPECT_EQ(Tovra::JsonUtility::FromJson<WithEnum>(R"({"mode":4})")->mode, Mode::On);
  // A number that names no member is kept, as the serializer keeps it.
  EXPECT_EQ(static_cast<int>(Tovra::JsonUtility::FromJson<WithEnum>(R"({"mode":7})")->mode), 7);
  EXPECT_EQ(Tovra::JsonUtility::ToJson(WithEnum{}), R"({"mode":-1})");
  EXPECT_RAISES(Tovra::JsonUtility::FromJson<WithEnum>(R"({"mode":300})"), Sys::ArgumentException,
                "JSON value at 'mode' is out of range: 300.");
  EXPECT_RAISES(Tovra::JsonUtility::FromJson<WithEnum>(R"({"mode":"On"})"), Sys::ArgumentException,
                "JSON value at 'mode' is string; expected an integer.");
}

}  // namespace
