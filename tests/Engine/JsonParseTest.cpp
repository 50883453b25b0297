/*
 * Checks a JSON parser with a nesting limit in two ways. Within the limit it must give the same
 * document, or the same error text, as the nlohmann library's own parse; beyond it, it must raise
 * TooDeep. The second half feeds very deep texts to four engine readers through one parameterized
 * test, where each Reader turns its outcome into a string and that string is searched for the
 * expected failure.
 */
#include "Tovra/JsonParse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "CaseName.h"
#include "DeepJson.h"
#include "DeploymentConfigScope.h"
#include "EngineTestSupport.h"
#include "KettaProcess.h"
#include "Tovra/Application.h"
#include "Tovra/AssetBundle.h"
#include "Tovra/DeploymentConfig.h"
#include "Tovra/JsonUtility.h"
#include "Tovra/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using Tovra::json_parse::Parse;
using Tovra::json_parse::TooDeep;

// What the library's own parse answers for `text`: its dump, or its error's kind and text.
template <class Read>
std::string Outcome(Read read) {
  // An exception of another kind is not turned into text: it leaves this function and fails the
  // test.
  try {
    return read().dump();
  } catch (const nlohmann::json::parse_error& e) {
    return std::string("parse_error ") + e.what();
  } catch (const nlohmann::json::out_of_range& e) {
    return std::string("out_of_range ") + e.what();
  }
}

TEST(JsonParse, AnswersWhatTheLibraryParseAnswers) {
  std::string wide = "{";
  // Forty members share 25 keys, so k0 to k14 come twice. The key k3 is written at 3 and at 28,
  // and a third time below with an object as its value, which must win.
  for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
  wide += "\"k3\":{\"k3\":[1,{\"z\":null,\"a\":2,\"z\":3}]}}";
  const std::string texts[] = {
      R"({"b":1,"a":[true,false,null,-2,18446744073709551615,1.5e3,"t\u00e9"],"c":{}})",
      R"({"x":1,"y":{"q":[]},"x":{"n":2}})",  // a repeated key keeps its first place, its last value
      wide,
      "[[],[[]],{\"\":\"\"}]",
      "  \"text\"  ",
      "12",
      "null",
      "",
      "{",
      "{\"a\":1}}",
      "{\"a\":1e400}",
      "[1,]",
      "\xff\xfe{}",
  };
  // Each text is read into both document types because they differ in key order: ordered_json
  // keeps the order of insertion and json sorts its keys. Comparing dumps therefore checks the
  // place of a repeated key as well as its value.
  for (const std::string& text : texts) {
    EXPECT_EQ(Outcome([&] { return Parse<nlohmann::ordered_json>(text, 256); }),
              Outcome([&] { return nlohmann::ordered_json::parse(text); }))
        << text;
    EXPECT_EQ(Outcome([&] { return Parse<nlohmann::json>(text, 256); }),
              Outcome([&] { return nlohmann::json::parse(text); }))
        << text;
  }
}

TEST(JsonParse, NestingBeyondTheLimitIsRefusedWhileParsing) {
  // For example, 3 levels give [[[]]].
  auto arrays = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  // The limit is inclusive: 256 levels are read and 257 are refused.
  EXPECT_EQ(Parse<nlohmann::ordered_json>(arrays(256), 256).dump(), arrays(256));
  EXPECT_THROW(Parse<nlohmann::ordered_json>(arrays(257), 256), TooDeep);
  // Refused where the level too many opens, so the rest of the text is never read.
  EXPECT_THROW(Parse<nlohmann::json>(arrays(3).substr(0, 3) + "  not json", 2), TooDeep);
  // Comparing the dump with the source text works because the chain is written without spaces, as
  // dump writes it.
  EXPECT_EQ(Parse<nlohmann::ordered_json>(ketta::test::deep_json::Chain(255), 256).dump(),
            ketta::test::deep_json::Chain(255));
  try {
    Parse<nlohmann::ordered_json>(ketta::test::deep_json::Chain(30000), 256);
    ADD_FAILURE() << "a chain of 30,000 objects was read";
  } catch (const TooDeep& e) {
    EXPECT_STREQ(e.what(), "JSON text is nested deeper than 256 levels");
    EXPECT_EQ(e.maxLevels, 256);
  }
}

// Every engine reader of outside JSON, each given the hostile shapes: the reader's own
// failure, never a crash or a stall.
struct Shape {
  const char* name;
  std::string text;
};
// GoogleTest finds this overload by argument type and prints the short name, where the text itself
// would flood the output.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Declared ahead because Reader takes a JsonReaders& in its callback, while JsonReaders needs the
// complete Reader as part of its parameter.
class JsonReaders;
struct Reader {
  const char* name;
  // Reads the text and answers what the reader made of it (an error's message, its log).
  std::function<std::string(JsonReaders&, const std::string&)> read;
  // Compared by search, because a full answer can also hold the path of a temporary folder, which
  // changes from run to run.
  std::string expected;  // a part of that answer
};
void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

class JsonReaders : public EngineTest, public ::testing::WithParamInterface<std::tuple<Reader, Shape>> {
 public:
  // Both folders point at the temporary one, so the prefs.json written there is the file
  // PlayerPrefs reads. dir_ is a member and so already exists when this body runs.
  JsonReaders() { Tovra::Application::Configure(dir_.Path(), dir_.Path(), "1.0"); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (fs::path(dir_.Path()) / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Log() const {
    std::string all;
    for (const auto& line : log_) all += line + "\n";
    return all;
  }

 private:
  ketta::test::TempDir dir_;
  ketta::test::DeploymentConfigScope restore_;
};

struct Record {
  int next = 0;
  std::vector<int> deep;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(Record, next), TOVRA_FIELD(Record, deep)}; }
};

// The message of the error of kind Kind that `read` raises, or "read".
template <class Kind>
std::string MessageOf(const std::function<void()>& read) {
  // The word "read" comes back when nothing was raised, which matches no expected message. An
  // exception of another kind passes through and fails the test.
  try {
    read();
    return "read";
  } catch (const Kind& e) {
    return e.Message();
  }
}

const Reader kReaders[] = {
    {"mapper",
     [](JsonReaders&, const std::string& text) {
       return MessageOf<Sys::ArgumentException>([&] { Tovra::JsonUtility::FromJson<Record>(text); });
     },
     "JSON document is nested deeper than 256 levels."},
    {"asset_bundle",
     [](JsonReaders& t, const std::string& text) {
       // A refused bundle comes back as null with the reason in the engine log, so the log is the
       // answer. The limit here is 64 levels, not 256.
       auto bundle = Tovra::AssetBundle::LoadFromFile(t.Write("deep.bytes", "TOVRA-BUNDLE 1\n" + text));
       return bundle ? std::string("opened") : t.Log();
     },
     "deep.bytes': content nested deeper than 64 levels\n"},
    {"deployment_config",
     [](JsonReaders& t, const std::string& text) {
       return MessageOf<Sys::FormatException>([&] { Tovra::DeploymentConfig::Load(t.Write("deployment.json", text)); });
     },
     "deployment.json is not valid JSON (nested deeper than 256 levels)"},
    {"player_prefs",
     [](JsonReaders& t, const std::string& text) {
       t.Write("prefs.json", text);
       // Reload must come after the write: it drops the values held so far, and the GetString
       // below then reads the new file. Getting the fallback means the file was not accepted, so
       // the log is returned.
       Tovra::PlayerPrefs::Reload();
       return Tovra::PlayerPrefs::GetString("next", "fallback") == "fallback" ? t.Log() : std::string("read");
     },
     "prefs.json: JSON text is nested deeper than 256 levels\n"},
};

const Shape kShapes[] = {
    {"nested_100000_then_a_member", ketta::test::deep_json::Nested(100000)},
    {"chain_of_30000_with_second_members", ketta::test::deep_json::Chain(30000)},
};

TEST_P(JsonReaders, RefuseDeepTextAsUnreadable) {
  const auto& [reader, shape] = GetParam();
  const std::string answer = reader.read(*this, shape.text);
  EXPECT_NE(answer.find(reader.expected), std::string::npos) << answer;
}

// Four readers combined with two shapes make eight tests.
INSTANTIATE_TEST_SUITE_P(Shapes, JsonReaders,
                         ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kShapes)),
                         ketta::test::CaseName());

}  // namespace
