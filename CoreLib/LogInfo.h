// A named log category with tags and flag bits. Every category made joins one
// process-wide list, in the order made, for the rest of the process.
//
//   static const auto kBattle = LogInfo::Create("Battle", 4, tags);
//   Logger::Log(kBattle, "turn start", false);
//   for (const auto& info : LogInfo::GetLogInfos()) ...
//
// Categories are shared objects (the logger takes them as std::shared_ptr), so they
// are made through Create rather than a public constructor: the list must own each
// one. The meaning of the flag bits belongs to the game code. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LogInfo {
 public:
  using Tags = std::shared_ptr<std::vector<std::string>>;

  // A category with `name` and `tags` (the caller's array itself, not a copy) and
  // no flag bits of its own, appended to GetLogInfos().
  static std::shared_ptr<LogInfo> Create(std::string name, Tags tags);
  // The same with `flag` as logFlagBySelf.
  static std::shared_ptr<LogInfo> Create(std::string name, int32_t flag, Tags tags);

  // logFlagBySelf | logFlagByTag.
  int32_t GetFlag() const;

  // The list itself: callers see later categories and may change it.
  static std::vector<std::shared_ptr<LogInfo>>& GetLogInfos();

  std::string name;
  Tags tags;
  int32_t logFlagBySelf = 0;
  // Set by nothing here; the game code may set it.
  int32_t logFlagByTag = 0;

 private:
  LogInfo(std::string name, int32_t flag, Tags tags);
};
