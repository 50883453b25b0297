#include "BuildCodeJson.h"

#include <gtest/gtest.h>

#include <vector>

#include "ExpectRaises.h"
#include "Tovra/Debug.h"

namespace {

struct CapturedLog {
  std::vector<std::string> lines;
  Tovra::Debug::Sink previous;
  CapturedLog() {
    previous = Tovra::Debug::SetSink([this](Tovra::LogType, const std::string& s) { lines.push_back(s); });
  }
  ~CapturedLog() { Tovra::Debug::SetSink(previous); }
};

std::shared_ptr<BuildCodeEntry> Entry(int buildCode, std::optional<std::string> step, int dataVersion = 0) {
  auto e = std::make_shared<BuildCodeEntry>();
  e->buildCode = buildCode;
  e->releaseStep = std::move(step);
  e->dataVersion = dataVersion;
  return e;
}

std::shared_ptr<BuildCodeDoc> Doc(std::vector<std::shared_ptr<BuildCodeEntry>> entries) {
  auto doc = std::make_shared<BuildCodeDoc>();
  *doc->entries = std::move(entries);
  return doc;
}

TEST(BuildCodeJson, IsJsonLooksAtTheFirstNonWhiteCharacter) {
  struct Case {
    std::optional<std::string> text;
    bool json;
  };
  const Case cases[] = {
      {std::nullopt, false}, {"", false},     {"  \n\t", false}, {"\n  {\"entries\":[]}", true},
      {"{", true},           {"[{}]", false}, {"\u3000{", true}, {"x{", false},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildCodeJson::IsJson(c.text), c.json) << c.text.value_or("<none>");
}

TEST(BuildCodeJson, ParseGivesAnEmptyDocumentForEmptyNonJsonAndBrokenText) {
  CapturedLog log;
  EXPECT_TRUE(BuildCodeJson::Parse(std::string("{}"))->entries->empty());
  EXPECT_TRUE(BuildCodeJson::Parse(std::string("{\"entries\":null}"))->entries->empty());
  EXPECT_TRUE(BuildCodeJson::Parse(std::string("1;2;3"))->entries->empty());
  EXPECT_TRUE(BuildCodeJson::Parse(std::nullopt)->entries->empty());
  EXPECT_TRUE(log.lines.empty());

  // Malformed text and numbers no field can hold are alike unreadable.
  for (std::string text : {"{\"entries\":[{\"buildCode\":", "{\"entries\":[{\"dllRevision\":1e400}]}",
                           "{\"entries\":[{\"dataVersion\":99999999999999999999}]}"}) {
    log.lines.clear();
    auto broken = BuildCodeJson::Parse(text);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->entries->empty()) << text;
    ASSERT_EQ(log.lines.size(), 1u) << text;
    EXPECT_EQ(log.lines[0].rfind("[BuildCodeJson] Parse 실패: ", 0), 0u) << log.lines[0];
  }
}

TEST(BuildCodeJson, ParseMapsFieldsAndIgnoresUnknownKeys) {
  auto doc = BuildCodeJson::Parse(std::string(
      R"({"entries":[{"buildCode":120,"releaseStep":"LIVE","dataVersion":7,"dllRevision":3,"dllBuildCode":121,"extra":1},)"
      R"({"buildCode":5},null]})"));
  ASSERT_EQ(doc->entries->size(), 3u);
  const auto& e = *(*doc->entries)[0];
  EXPECT_EQ(e.buildCode, 120);
  EXPECT_EQ(e.releaseStep, "LIVE");
  EXPECT_EQ(e.dataVersion, 7);
  EXPECT_EQ(e.dllRevision, 3);
  EXPECT_EQ(e.dllBuildCode, 121);
  EXPECT_EQ((*doc->entries)[1]->releaseStep, std::nullopt);
  EXPECT_EQ((*doc->entries)[2], nullptr);
}

TEST(BuildCodeJson, SelectByStepTakesTheMatchElseTheFirstPresentEntry) {
  auto doc = Doc({nullptr, Entry(1, "DEV", 1), Entry(1, "QA", 2), Entry(1, "LIVE", 3)});
  struct Case {
    std::optional<std::string> step;
    int dataVersion;
  };
  const Case cases[] = {{std::nullopt, 1}, {"", 1}, {"LIVE", 3}, {"QA", 2}, {"live", 1}, {"REVIEW", 1}};
  for (const auto& c : cases) {
    auto picked = BuildCodeJson::SelectByStep(doc, c.step);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->dataVersion, c.dataVersion) << c.step.value_or("<none>");
  }
  EXPECT_EQ(BuildCodeJson::SelectByStep(Doc({nullptr, nullptr}), "LIVE"), nullptr);
  EXPECT_EQ(BuildCodeJson::SelectByStep(nullptr, "LIVE"), nullptr);
  auto noList = std::make_shared<BuildCodeDoc>();
  noList->entries = nullptr;
  EXPECT_EQ(BuildCodeJson::SelectByStep(noList, "LIVE"), nullptr);
}

TEST(BuildCodeJson, SelectEntryLooksOnlyAtItsBuildCode) {
  auto doc = Doc({Entry(1, "LIVE", 1), Entry(2, "DEV", 2), Entry(2, "LIVE", 3)});
  EXPECT_EQ(BuildCodeJson::SelectEntry(doc, 2, "LIVE")->dataVersion, 3);
  EXPECT_EQ(BuildCodeJson::SelectEntry(doc, 2, "QA")->dataVersion, 2);
  EXPECT_EQ(BuildCodeJson::SelectEntry(doc, 3, "LIVE"), nullptr);
}

TEST(BuildCodeJson, UpsertReplacesOrAppendsAndToJsonKeepsDeclarationOrder) {
  auto doc = std::make_shared<BuildCodeDoc>();
  BuildCodeJson::Upsert(doc, 120, "LIVE", 1, 2);
  EXPECT_EQ(BuildCodeJson::ToJson(*doc),
            R"({"entries":[{"buildCode":120,"releaseStep":"LIVE","dataVersion":1,"dllRevision":2,"dllBuildCode":0}]})");
  (*doc->entries)[0]->dllBuildCode = 121;
  BuildCodeJson::Upsert(doc, 120, "LIVE", 5, 6);
  ASSERT_EQ(doc->entries->size(), 1u);
  EXPECT_EQ((*doc->entries)[0]->dataVersion, 5);
  EXPECT_EQ((*doc->entries)[0]->dllRevision, 6);
  EXPECT_EQ((*doc->entries)[0]->dllBuildCode, 121);

  BuildCodeJson::Upsert(doc, 120, "QA", 7, 8);
  BuildCodeJson::Upsert(doc, 120, std::nullopt, 9, 9);
  BuildCodeJson::Upsert(doc, 120, std::nullopt, 10, 10);  // two missing steps are equal
  ASSERT_EQ(doc->entries->size(), 3u);
  EXPECT_EQ((*doc->entries)[2]->dataVersion, 10);
  EXPECT_EQ(BuildCodeJson::Parse(BuildCodeJson::ToJson(*doc))->entries->size(), 3u);

  EXPECT_RAISES(BuildCodeJson::Upsert(nullptr, 1, "LIVE", 1, 1), Sys::ArgumentNullException, "Value cannot be null.",
                "doc");
}

}  // namespace
