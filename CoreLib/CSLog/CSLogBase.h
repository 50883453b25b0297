// The base of keyed log records: a record collects values by key and can be
// pooled through ObjPool, which empties it when it hands it out and when it takes
// it back (SetFlushed calls Clear).
//
//   class HitLog : public BraskCoreLib::CSLog::CSLogBase {
//    public:
//     using CSLogBase::AddData;   // keeps the text overload for string literals
//     void AddData(const std::string& key, int32_t val) override { ... }
//     ...
//   };
//   auto log = BraskCoreLib::ObjPool::ObjPool<HitLog>::Get();
//   log->AddData("target", "slime");   // the text overload, not the bool one
//   BraskCoreLib::ObjPool::ObjPool<HitLog>::Release(log);
//
// The library has no subclass: how values are stored, the kind names and what
// Dispose does belong to the game code.
#pragma once

#include <cstdint>
#include <string>

#include "ObjPool/IFlushable.h"
#include "Sys/Exception.h"

namespace BraskCoreLib::CSLog {

class CSLogBase : public ObjPool::IFlushable {
 public:
  ~CSLogBase() override = default;

  bool GetFlushed() final;
  // Records the flag, then forgets all values (Clear).
  void SetFlushed(bool flushed) final;
  // Forgets all values (Clear).
  void Flush() final;

  // The record's kind.
  virtual std::string GetLogType() = 0;
  virtual void Clear() = 0;
  virtual void Dispose() = 0;
  virtual void AddData(const std::string& key, int32_t val) = 0;
  virtual void AddData(const std::string& key, const std::string& val) = 0;
  virtual void AddData(const std::string& key, bool val) = 0;
  virtual void AddData(const std::string& key, uint64_t val) = 0;
  virtual void AddData(const std::string& key, float val) = 0;
  // `digits`: how many digits the subclass renders of `val`.
  virtual void AddData(const std::string& key, float val, int32_t digits) = 0;
  virtual void AddData(const std::string& key, double val) = 0;
  // A string literal would otherwise convert to bool before it converts to text.
  // A null pointer raises NullReferenceException.
  void AddData(const std::string& key, const char* val) {
    Sys::ThrowIfNull(val);
    AddData(key, std::string(val));
  }

 protected:
  CSLogBase() = default;

 private:
  bool flushed = false;
};

}  // namespace BraskCoreLib::CSLog
