#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "CaseName.h"
#include "ExpectRaises.h"
#include "SerializableDictionary/SerializableDictionary.h"
#include "Tovra/JsonUtility.h"

namespace {

class Names : public SerializableDictionary<int, std::string> {};
class Links : public SerializableDictionary<std::shared_ptr<std::string>, int> {};

using Entries = std::vector<std::pair<int, std::string>>;

Entries Contents(const Names& names) {
  Entries out;
  for (const auto& [k, v] : *names.dictionary) out.emplace_back(k, v);
  return out;
}

// What the serializer would store, as it would read it back.
std::shared_ptr<Names> Stored(const std::string& json) { return Tovra::JsonUtility::FromJson<Names>(json); }

TEST(SerializableDictionary, NewGivesAnEmptyMapAndTheProtectedConstructorNone) {
  auto made = SerializableDictionary<int, std::string>::New<Names>();
  ASSERT_NE(made->dictionary, nullptr);
  EXPECT_EQ(made->dictionary->Count(), 0u);
  Names plain;
  EXPECT_EQ(plain.dictionary, nullptr);
  EXPECT_RAISES(plain.OnBeforeSerialize(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST(SerializableDictionary, SerializesInInsertionOrderAndRoundTrips) {
  auto names = SerializableDictionary<int, std::string>::New<Names>();
  names->dictionary->Set(2, "b");
  names->dictionary->Set(1, "a");
  names->dictionary->Set(3, "c");
  names->dictionary->Remove(3);
  names->dictionary->Set(2, "B");
  names->OnBeforeSerialize();
  const std::string json = Tovra::JsonUtility::ToJson(*names);
  EXPECT_EQ(json, R"({"keys":[2,1],"values":["B","a"]})");

  auto back = Stored(json);
  back->OnAfterDeserialize();
  EXPECT_EQ(Contents(*back), (Entries{{2, "B"}, {1, "a"}}));
  // The arrays are gone until the next serialization builds them again.
  EXPECT_EQ(Tovra::JsonUtility::ToJson(*back), R"({"keys":null,"values":null})");
  back->OnBeforeSerialize();
  EXPECT_EQ(Tovra::JsonUtility::ToJson(*back), json);
}

struct StoredCase {
  const char* name;
  const char* json;
  Entries expected;
};
KETTA_CASE_PRINTS_NAME(StoredCase)

class SerializableDictionaryStored : public testing::TestWithParam<StoredCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, SerializableDictionaryStored,
    testing::Values(
        StoredCase{"RepeatedKeyTakesItsLastValue", R"({"keys":[1,1],"values":["a","b"]})", {{1, "b"}}},
        StoredCase{"RepeatedKeyKeepsItsFirstPlace", R"({"keys":[5,6,5],"values":["x","y","z"]})", {{5, "z"}, {6, "y"}}},
        StoredCase{"EmptyArraysGiveAnEmptyMap", R"({"keys":[],"values":[]})", {}},
        StoredCase{"NoKeysNeedNoValues", R"({"keys":[],"values":null})", {}},
        StoredCase{"ExtraValuesAreIgnored", R"({"keys":[9],"values":["n","extra"]})", {{9, "n"}}}),
    ketta::test::CaseName());

TEST_P(SerializableDictionaryStored, RebuildsTheMap) {
  auto names = Stored(GetParam().json);
  names->OnAfterDeserialize();
  ASSERT_NE(names->dictionary, nullptr);
  EXPECT_EQ(Contents(*names), GetParam().expected);
}

TEST(SerializableDictionary, FewerValuesThanKeysChangeNothing) {
  for (const char* json : {R"({"keys":[1,2],"values":["a"]})", R"({"keys":[1],"values":null})"}) {
    auto names = Stored(json);
    names->dictionary = std::make_shared<Names::Map>();
    names->dictionary->Set(4, "kept");
    auto before = names->dictionary;
    EXPECT_RAISES(names->OnAfterDeserialize(), Sys::IndexOutOfRangeException,
                  "Index was outside the bounds of the array.");
    EXPECT_EQ(names->dictionary, before) << json;
    EXPECT_EQ(Contents(*names), (Entries{{4, "kept"}}));
    // The arrays stay for another try.
    EXPECT_NE(Tovra::JsonUtility::ToJson(*names), R"({"keys":null,"values":null})");
  }
}

TEST(SerializableDictionary, NullKeysAreRefusedBeforeAnythingChanges) {
  Names unread;
  EXPECT_RAISES(unread.OnAfterDeserialize(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  Links links;
  links.dictionary = std::make_shared<Links::Map>();
  links.dictionary->Set(std::make_shared<std::string>("a"), 1);
  links.OnBeforeSerialize();
  auto before = links.dictionary;
  auto read = Tovra::JsonUtility::FromJson<Links>(R"({"keys":["b",null],"values":[2,3]})");
  read->dictionary = before;
  EXPECT_RAISES(read->OnAfterDeserialize(), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_EQ(read->dictionary, before);
}

TEST(InsertionOrderedMap, AddRefusesAKnownKeyAndLookupsAnswer) {
  InsertionOrderedMap<std::string, int> map;
  map.Add("one", 1);
  EXPECT_RAISES(map.Add("one", 2), Sys::ArgumentException, "An item with the same key has already been added.", "key");
  EXPECT_EQ(map.At("one"), 1);
  EXPECT_RAISES(static_cast<void>(map.At("two")), Sys::KeyNotFoundException,
                "The given key was not present in the dictionary.");
  int value = -1;
  EXPECT_FALSE(map.TryGetValue("two", value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(map.ContainsKey("one"));
  EXPECT_FALSE(map.Remove("two"));
}

}  // namespace
