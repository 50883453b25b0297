#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/Event.h"
#include "Sys/Generator.h"

namespace {

struct Tracker {
  std::vector<std::string>* log;
  explicit Tracker(std::vector<std::string>* l) : log(l) { log->push_back("open"); }
  ~Tracker() { log->push_back("close"); }
};

Sys::Enumerable<int> Counting(std::vector<std::string>* log, int n) {
  return Sys::Enumerable<int>([log, n]() -> Sys::Generator<int> {
    Tracker t(log);
    for (int i = 0; i < n; ++i) {
      log->push_back("yield " + std::to_string(i));
      co_yield i;
    }
  });
}

TEST(SequenceTest, WorkHappensWhileTheCallerWalks) {
  std::vector<std::string> log;
  auto seq = Counting(&log, 3);
  EXPECT_TRUE(log.empty());
  auto e = seq.GetEnumerator();
  EXPECT_TRUE(log.empty());  // not started before the first step
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "yield 0"}));
}

TEST(SequenceTest, EveryWalkStartsAfreshAndAbandoningDestroysTheFrame) {
  std::vector<std::string> log;
  auto seq = Counting(&log, 3);
  EXPECT_EQ(seq.ToVector(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.back(), "close");
  log.clear();
  for (int v : seq) {
    if (v == 1) break;  // abandoned halfway
  }
  EXPECT_EQ(log, (std::vector<std::string>{"open", "yield 0", "yield 1", "close"}));
  log.clear();
  {
    auto e = seq.GetEnumerator();
    e.MoveNext();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"open", "yield 0", "close"}));
  EXPECT_EQ(seq.ToVector(), (std::vector<int>{0, 1, 2}));
}

TEST(SequenceTest, EnumeratorOutlivesATemporarySequence) {
  std::vector<std::string> log;
  auto e = Counting(&log, 2).GetEnumerator();  // the factory's captures stay alive
  ASSERT_TRUE(e.MoveNext());
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 1);
  EXPECT_FALSE(e.MoveNext());
  EXPECT_FALSE(e.MoveNext());
  EXPECT_RAISES(e.Current(), Sys::InvalidOperationException,
                "Enumeration has either not started or has already finished.");
  EXPECT_RAISES(e.Reset(), Sys::NotSupportedException, "Specified method is not supported.");
}

TEST(SequenceTest, ErrorsReachTheStepThatRanThem) {
  Sys::Enumerable<int> seq([]() -> Sys::Generator<int> {
    co_yield 1;
    throw Sys::InvalidOperationException("boom");
  });
  auto e = seq.GetEnumerator();
  EXPECT_TRUE(e.MoveNext());
  EXPECT_RAISES(e.MoveNext(), Sys::InvalidOperationException, "boom");
  EXPECT_FALSE(e.MoveNext());
  EXPECT_TRUE(Sys::Enumerable<int>().ToVector().empty());
  EXPECT_RAISES(Sys::Enumerable<int>(Sys::Enumerable<int>::Factory()), Sys::ArgumentNullException,
                "Value cannot be null.", "factory");
}

Sys::Generator<std::string> Words(std::vector<std::string> words) {
  for (auto& w : words) co_yield w + "!";
}

TEST(SequenceTest, PlainGeneratorWalksOnce) {
  auto g = Words({"a", "b"});
  std::vector<std::string> seen;
  for (const auto& w : g) seen.push_back(w);
  EXPECT_EQ(seen, (std::vector<std::string>{"a!", "b!"}));
  EXPECT_FALSE(g.MoveNext());
}

TEST(EventTest, InvokesASnapshotOfSubscribers) {
  Sys::Event<int> ev;
  std::vector<std::string> calls;
  Sys::Event<int>::Token second = 0;
  ev.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    ev.Add([&](int) { calls.push_back("late"); });
    ev.Remove(second);
  });
  second = ev.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  EXPECT_EQ(ev.Add(Sys::Action<int>()), 0u);
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  ev(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
  EXPECT_FALSE(ev.Remove(second));
  ev.Clear();
  EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, SubscriberErrorStopsThatInvocation) {
  Sys::Event<> ev;
  int later = 0;
  ev.Add([] { throw Sys::FormatException("bad"); });
  ev.Add([&] { ++later; });
  EXPECT_RAISES(ev.Invoke(), Sys::FormatException, "bad");
  EXPECT_EQ(later, 0);
}

TEST(CallbackTest, EmptyCallbackRaisesNullReference) {
  Sys::Func<int, int> twice = [](int v) { return v * 2; };
  EXPECT_EQ(Sys::Invoke(twice, 4), 8);
  Sys::Action<> none;
  EXPECT_RAISES(Sys::Invoke(none), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

}  // namespace
