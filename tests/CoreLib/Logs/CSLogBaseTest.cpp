// The keyed log record base: its flushed flag, pooling through ObjPool and overload choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSLog/CSLogBase.h"
#include "ExpectRaises.h"
#include "ObjPool/ObjPool.h"

namespace {

using BraskCoreLib::CSLog::CSLogBase;
using BraskCoreLib::ObjPool::ObjPool;

// Stores with each key the name of the overload that received the value, so a wrong overload
// choice shows up in the text. These overrides would hide the other AddData forms of the base; the
// using declaration keeps them callable on this type.
class RecordingLog : public CSLogBase {
 public:
  using CSLogBase::AddData;
  std::string GetLogType() override { return "test"; }
  void Clear() override {
    ++clears;
    values.clear();
  }
  void Dispose() override {}
  void AddData(const std::string& key, int32_t val) override { Add(key, "int " + std::to_string(val)); }
  void AddData(const std::string& key, const std::string& val) override { Add(key, "text " + val); }
  void AddData(const std::string& key, bool val) override { Add(key, val ? "bool true" : "bool false"); }
  void AddData(const std::string& key, uint64_t val) override { Add(key, "ulong " + std::to_string(val)); }
  void AddData(const std::string& key, float) override { Add(key, "float"); }
  void AddData(const std::string& key, float, int32_t digits) override { Add(key, "float/" + std::to_string(digits)); }
  void AddData(const std::string& key, double) override { Add(key, "double"); }

  std::vector<std::string> values;
  int clears = 0;

 private:
  void Add(const std::string& key, const std::string& what) { values.push_back(key + "=" + what); }
};

TEST(CSLogBaseTest, EachValueReachesItsOwnOverload) {
  RecordingLog log;
  CSLogBase& base = log;
  // A literal converts to bool in preference to std::string, so text arrives correctly only
  // because the base has a form for character pointers that passes it on to the string overload.
  base.AddData("a", "slime");
  base.AddData("b", true);
  base.AddData("c", 3);
  base.AddData("d", uint64_t{4});
  base.AddData("e", 1.5f);
  base.AddData("f", 1.5f, 2);
  base.AddData("g", 2.5);
  // Called on the derived type: without the using declaration this would end in the bool overload.
  log.AddData("h", "direct");
  EXPECT_EQ(log.values, (std::vector<std::string>{"a=text slime", "b=bool true", "c=int 3", "d=ulong 4", "e=float",
                                                  "f=float/2", "g=double", "h=text direct"}));
  EXPECT_RAISES(base.AddData("x", static_cast<const char*>(nullptr)), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST(CSLogBaseTest, FlushAndSetFlushedClear) {
  RecordingLog log;
  EXPECT_FALSE(log.GetFlushed());
  log.SetFlushed(true);
  EXPECT_TRUE(log.GetFlushed());
  log.Flush();
  EXPECT_TRUE(log.GetFlushed());
  // One clear from SetFlushed(true) and one from Flush.
  EXPECT_EQ(log.clears, 2);
}

TEST(CSLogBaseTest, ThePoolEmptiesARecordOnTheWayOutAndBack) {
  auto log = ObjPool<RecordingLog>::Get();
  EXPECT_FALSE(log->GetFlushed());
  log->AddData("k", 1);
  ObjPool<RecordingLog>::Release(log);
  // Emptied on release already, not just when the record is next handed out.
  EXPECT_TRUE(log->values.empty());
  ObjPool<RecordingLog>::Release(log);  // already back: ignored
  auto again = ObjPool<RecordingLog>::Get();
  EXPECT_EQ(again, log);
  EXPECT_EQ(again->clears, 3);  // out, back, out
  // With log handed out, the next request must get another record. Had the second release queued
  // it twice, it would come back here.
  EXPECT_NE(ObjPool<RecordingLog>::Get(), log);
}

}  // namespace
