/*
 * Checks how a line passed to the static Logger reaches its outputs and in what form. A logging
 * call picks a level (-1 for Debug, 0 for Log and Info, 1 for Warning, 2 for Error), and the
 * logger walks its output list in order, handing the line to outputs whose threshold is not above
 * that level, or regardless of threshold when verbose is on. If the list is empty, a console
 * output is installed that writes to the engine log. The tests therefore watch either recording
 * outputs or the captured engine log.
 */
#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "LoggerTestSupport.h"
#include "Sys/Culture.h"
#include "Sys/Text.h"
#include "TovraConsoleOutput.h"

namespace {

using Tovra::LogType;

// The capture is a member, so it is in place before SetUp runs and stays until after TearDown.
class LoggerTest : public FreshLoggerTest {
 protected:
  EngineLogCapture capture;
};

TEST_F(LoggerTest, ShowLogOffHidesOnlyInformationLines) {
  // A static switch, so it also governs the console output that the first line below installs.
  BraskCoreLib::TovraConsoleOutput::showLog = false;
  Logger::Log("a");
  Logger::Info("b");
  Logger::Warning("c");
  Logger::Error("d");
  EXPECT_EQ(capture.lines, (std::vector<EngineLine>{{LogType::Warning, "c"}, {LogType::Error, "d"}}));
}

TEST_F(LoggerTest, EmptyInitInstallsTheConsoleWithoutThePrefix) {
  // An empty list counts as having no outputs, so the first line installs the console, which
  // leaves out the prefix.
  Logger::Init("p", std::vector<Logger::OutputPtr>{});
  Logger::Log("x");
  EXPECT_EQ(capture.lines, (std::vector<EngineLine>{{LogType::Log, "x"}}));
}

TEST_F(LoggerTest, LinesReachOutputsByThresholdOrVerbose) {
  auto info = std::make_shared<RecordingOutput>(0);
  auto errors = std::make_shared<RecordingOutput>(2);
  Logger::Init("pre", {info, errors});
  // The trailing number is the session index; when it is left out, outputs receive 0.
  Logger::Log("zero", 7);
  Logger::Warning("one");
  Logger::Error("two", 9);
  // Level -1 lies below both thresholds, so neither output gets this line.
  Logger::Debug("debug");
  Logger::printLine("five", 5, 4);
  EXPECT_EQ(info->lines,
            (std::vector<RecordedLine>{
                {"pre", "zero", 0, 7}, {"pre", "one", 1, 0}, {"pre", "two", 2, 9}, {"pre", "five", 5, 4}}));
  EXPECT_EQ(errors->lines, (std::vector<RecordedLine>{{"pre", "two", 2, 9}, {"pre", "five", 5, 4}}));
  // Verbose overrides the thresholds: the output that asks for level 2 now also takes levels 0 and
  // -1.
  Logger::Verbose(true);
  Logger::Log("loud");
  Logger::Debug("quiet");
  EXPECT_EQ(errors->lines.back(), (RecordedLine{"pre", "quiet", -1, 0}));
  EXPECT_EQ(errors->lines[errors->lines.size() - 2], (RecordedLine{"pre", "loud", 0, 0}));
  EXPECT_TRUE(capture.lines.empty());
}

// Outputs that refuse a line before the first that takes it, a null one after it:
// each threshold is read once per line, and the null output raises only once the
// outputs before it have printed.
TEST_F(LoggerTest, EachThresholdIsReadOncePerLineInListOrder) {
  // Notes its id whenever its threshold is read, which gives both the number and the order of the
  // reads. level() is const but can still append, because reads_ is a reference to the test's
  // vector.
  class CountingOutput : public RecordingOutput {
   public:
    CountingOutput(int32_t threshold, std::vector<int>& reads, int id)
        : RecordingOutput(threshold), reads_(reads), id_(id) {}
    int32_t level() const override {
      reads_.push_back(id_);
      return RecordingOutput::level();
    }

   private:
    std::vector<int>& reads_;
    int id_;
  };
  std::vector<int> reads;
  auto high = std::make_shared<CountingOutput>(2, reads, 1);
  auto low = std::make_shared<CountingOutput>(0, reads, 2);
  auto alsoHigh = std::make_shared<CountingOutput>(2, reads, 3);
  Logger::Init("p", {high, low, alsoHigh});
  Logger::Log("a");
  EXPECT_EQ(reads, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(high->lines.empty());
  EXPECT_EQ(low->lines, (std::vector<RecordedLine>{{"p", "a", 0, 0}}));
  reads.clear();
  // Level -1 satisfies none of the three, yet each is asked: a refusal does not end the walk.
  Logger::Debug("nobody");
  EXPECT_EQ(reads, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(capture.lines.empty());

  reads.clear();
  Logger::Init("p", {high, low, nullptr, alsoHigh});
  EXPECT_RAISES(Logger::Error("b"), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  // Id 3 is missing because the walk ended at the null slot in front of it.
  EXPECT_EQ(reads, (std::vector<int>{1, 2}));
  EXPECT_EQ(high->lines.back(), (RecordedLine{"p", "b", 2, 0}));
  EXPECT_EQ(low->lines.back(), (RecordedLine{"p", "b", 2, 0}));
  EXPECT_TRUE(alsoHigh->lines.empty());
}

TEST_F(LoggerTest, CategoryFormsOnlyPickTheLevel) {
  auto out = std::make_shared<RecordingOutput>(-1);
  Logger::Add(out);
  // The category may be null and leaves no trace in the line. The flag after the text picks level
  // 2 for true and level 0 for false.
  Logger::Log(nullptr, "ok", false, 2);
  Logger::Log(nullptr, "bad", true);
  Logger::Error(nullptr, "worse", 3);
  EXPECT_EQ(out->lines, (std::vector<RecordedLine>{
                            {std::nullopt, "ok", 0, 2}, {std::nullopt, "bad", 2, 0}, {std::nullopt, "worse", 2, 3}}));
}

TEST_F(LoggerTest, InfoFormatsItsArgumentByTheCurrentCulture) {
  auto out = std::make_shared<RecordingOutput>();
  Logger::Add(out);
  // F1 rounds 2.25 to 2.3, and the width of 5 pads that with two spaces. The plain {0} keeps both
  // decimals, and the final 1 is the session index.
  Logger::Info("[{0,5:F1}] {0}", 2.25, 1);
  Logger::Info("{0}", 5);     // an int is the format argument
  Logger::Info("plain", 5u);  // a uint32_t is the index
  {
    // German number format groups with a point and marks decimals with a comma, so 1234.5 becomes
    // 1.234,5 while the scope lasts.
    Sys::CultureScope scope("de-DE");
    Logger::Info("{0:N1}", 1234.5);
  }
  Logger::Info("{0}|{{}}", "text");
  EXPECT_EQ(out->lines, (std::vector<RecordedLine>{{std::nullopt, "[  2.3] 2.25", 0, 1},
                                                   {std::nullopt, "5", 0, 0},
                                                   {std::nullopt, "plain", 0, 5},
                                                   {std::nullopt, "1.234,5", 0, 0},
                                                   {std::nullopt, "text|{}", 0, 0}}));
  // With one argument only index 0 exists. Formatting fails before an output sees the line, so the
  // count stays at five.
  EXPECT_RAISES(
      Logger::Info("{1}", 5), Sys::FormatException,
      "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
  EXPECT_EQ(out->lines.size(), 5u);
}

TEST_F(LoggerTest, AssertWritesOnlyWhenItFails) {
  auto out = std::make_shared<RecordingOutput>();
  // The parentheses around Logger::assert below keep the standard assert macro from expanding,
  // since a function-like macro needs its name directly followed by an opening parenthesis.
  Logger::Add(out);
  (Logger::assert)("fine", true);
  (Logger::assert)("present", Sys::Object(5));
  (Logger::assert)("pointer", std::make_shared<int>(1));
  (Logger::assert)("x", false, 4);
  (Logger::assert)("empty box", Sys::Object());
  (Logger::assert)("null box", Sys::Object(nullptr));
  (Logger::assert)("null pointer", std::shared_ptr<int>());
  // Only a bool is a flag; numbers are present objects, zero included.
  (Logger::assert)("int zero", 0);
  (Logger::assert)("double zero", 0.0);
  // Of the nine calls only the false flag and the three null values write a line, at level 2. The
  // 4 given with x arrives as its session index.
  EXPECT_EQ(out->lines, (std::vector<RecordedLine>{{std::nullopt, "Assertion Failed x", 2, 4},
                                                   {std::nullopt, "Assertion Failed empty box", 2, 0},
                                                   {std::nullopt, "Assertion Failed null box", 2, 0},
                                                   {std::nullopt, "Assertion Failed null pointer", 2, 0}}));
}

// Runs the callable and returns what it threw, or null if it threw nothing. The tests use it to
// get exceptions that have really been thrown, since they compare stack traces. CurrentException
// is called inside the handler, while the exception is still being handled.
std::shared_ptr<const Sys::Exception> Caught(const std::function<void()>& raise) {
  try {
    raise();
  } catch (...) {
    return Sys::CurrentException();
  }
  return nullptr;
}

TEST_F(LoggerTest, ExceptionTexts) {
  auto out = std::make_shared<RecordingOutput>();
  Logger::Add(out);
  auto e = Caught([] { throw Sys::InvalidOperationException("m"); });
  // A reference into the exception, valid as long as e holds it.
  const std::string& t = e->StackTrace();
  ASSERT_FALSE(t.empty());
  Logger::Exception(e);
  Logger::Exception(e, "k", 6);
  // An empty message counts as none: no Msg row is written and the text equals that of the first
  // call.
  Logger::Exception(e, "");
  ASSERT_EQ(out->lines.size(), 3u);
  EXPECT_EQ(out->lines[0], (RecordedLine{std::nullopt, "Exception: m\nStackTrace: " + t + "\n", 2, 0}));
  EXPECT_EQ(out->lines[1], (RecordedLine{std::nullopt, "Exception: m\nMsg: k\nStackTrace: " + t + "\n", 2, 6}));
  EXPECT_EQ(out->lines[2], out->lines[0]);
}

TEST_F(LoggerTest, ExceptionWritesOnlyTheDirectInnerError) {
  auto out = std::make_shared<RecordingOutput>();
  Logger::Add(out);
  auto deepest = Caught([] { throw Sys::FormatException("deepest"); });
  // Builds a chain of three: outer holds inner, which holds deepest. Only the first two may appear
  // in the text.
  auto inner = Caught([&] { throw Sys::ArgumentException("inner", "p", deepest); });
  Sys::Exception outer("outer", inner);
  Logger::Exception(outer);
  // The outer part ends with its own line break and a second one leaves a blank line before the
  // inner part. The parameter name p is part of the inner exception's message.
  std::string expected = "Exception: outer\nStackTrace: " + outer.StackTrace() +
                         "\n\nInnerException: inner (Parameter 'p')\nStackTrace: " + inner->StackTrace() + "\n";
  ASSERT_EQ(out->lines.size(), 1u);
  EXPECT_EQ(out->lines[0].str, expected);
  EXPECT_EQ(out->lines[0].str.find("deepest"), std::string::npos);
  EXPECT_RAISES(Logger::Exception(std::shared_ptr<const Sys::Exception>()), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST_F(LoggerTest, ExceptionFromTextCarriesAStackTakenInside) {
  // No output is set, so the console takes the line. Stack frames differ between builds, so only
  // the fixed beginning and the closing line break are compared.
  Logger::Exception("boom");
  ASSERT_EQ(capture.lines.size(), 1u);
  const std::string& text = capture.lines[0].text;
  EXPECT_EQ(capture.lines[0].type, LogType::Error);
  EXPECT_TRUE(Sys::StartsWith(text, "Exception: boom\nStackTrace:    at "));
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find("InnerException"), std::string::npos);
}

TEST_F(LoggerTest, OutputAddedWhilePrintingGetsTheSameLine) {
  auto late = std::make_shared<RecordingOutput>(0);
  auto picky = std::make_shared<RecordingOutput>(2);
  auto first = std::make_shared<RecordingOutput>(0);
  first->onPrint = [&] {
    // RecordingOutput stores the line before calling onPrint, so the size is 1 during the first
    // print and later prints would add nothing.
    if (first->lines.size() == 1) {
      Logger::Add(late);
      Logger::Add(picky);
    }
  };
  Logger::Add(first);
  Logger::Warning("w");
  // The list is walked live: outputs appended during a line are reached in the same walk. They
  // still face their thresholds, so picky, at 2, refuses the level 1 warning.
  EXPECT_EQ(late->lines, (std::vector<RecordedLine>{{std::nullopt, "w", 1, 0}}));
  EXPECT_TRUE(picky->lines.empty());
}

TEST_F(LoggerTest, InitCopiesTheListAndRemoveFilters) {
  auto a = std::make_shared<RecordingOutput>();
  auto b = std::make_shared<RecordingOutput>();
  std::vector<Logger::OutputPtr> list{a, b};
  Logger::Init("p", list);
  // Emptying the caller's vector must not take outputs away from the logger.
  list.clear();
  Logger::Log("1");
  EXPECT_EQ(a->lines.size(), 1u);
  EXPECT_EQ(b->lines.size(), 1u);
  Logger::Add(a);  // no test for duplicates
  Logger::Log("2");
  // Listed twice, a gets the line twice: 1 + 2 = 3.
  EXPECT_EQ(a->lines.size(), 3u);
  // Every entry is tested, so both places of a are dropped and b alone remains.
  Logger::Remove([&](const Logger::OutputPtr& o) { return o == a; });
  Logger::Log("3");
  EXPECT_EQ(a->lines.size(), 3u);
  EXPECT_EQ(b->lines.size(), 3u);
  EXPECT_RAISES(Logger::Init("p", nullptr), Sys::ArgumentNullException, "Value cannot be null.", "collection");
  EXPECT_RAISES(Logger::Remove(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "match");
  // A match that adds outputs while it is asked: the new ones are asked as well.
  auto added = std::make_shared<RecordingOutput>();
  int asked = 0;
  // The first call appends seven more entries of b and then added, which makes nine entries.
  Logger::Remove([&](const Logger::OutputPtr& o) {
    if (asked++ == 0)
      for (int i = 0; i < 8; ++i) Logger::Add(i == 7 ? added : b);
    return o == b;
  });
  // One entry plus the eight appended. The count also shows that the raising Init and Remove above
  // left the list as it was.
  EXPECT_EQ(asked, 9);
  Logger::Log("5");
  EXPECT_EQ(added->lines.size(), 1u);
  EXPECT_EQ(b->lines.size(), 3u);
  Logger::Remove([](const Logger::OutputPtr&) { return true; });
  Logger::Log("4");  // the list is empty again: console output
  EXPECT_EQ(capture.lines, (std::vector<EngineLine>{{LogType::Log, "4"}}));
}

TEST_F(LoggerTest, FailingOutputStopsTheLineForLaterOutputs) {
  class Failing : public Logger::IOutput {
   public:
    int32_t level() const override { return 0; }
    void printLine(const std::optional<std::string>&, const std::string&, int32_t, uint32_t) override {
      throw Sys::InvalidOperationException("output broke");
    }
  };
  auto after = std::make_shared<RecordingOutput>();
  Logger::Add(std::make_shared<Failing>());
  Logger::Add(after);
  // The output's exception passes out through Logger::Log, so the walk never gets to the output
  // behind it.
  EXPECT_RAISES(Logger::Log("x"), Sys::InvalidOperationException, "output broke");
  EXPECT_TRUE(after->lines.empty());
  // A list holding one null slot is not empty, so no console output is installed and the line
  // raises.
  Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{nullptr});
  EXPECT_RAISES(Logger::Log("y"), Sys::NullReferenceException, "Object reference not set to an instance of an object.");
}

TEST_F(LoggerTest, ConsoleOutputWritesTheTextAlone) {
  BraskCoreLib::TovraConsoleOutput console;
  EXPECT_EQ(console.level(), 0);
  // Levels 0, 1 and 2 map to the engine's Log, Warning and Error; -1 and 3 have no counterpart and
  // are dropped. Neither the prefix nor the session index is written.
  console.printLine("prefix", "i", 0, 5);
  console.printLine(std::nullopt, "w", 1, 0);
  console.printLine(std::nullopt, "e", 2, 0);
  console.printLine(std::nullopt, "d", -1, 0);
  console.printLine(std::nullopt, "x", 3, 0);
  EXPECT_EQ(capture.lines,
            (std::vector<EngineLine>{{LogType::Log, "i"}, {LogType::Warning, "w"}, {LogType::Error, "e"}}));
}

}  // namespace
