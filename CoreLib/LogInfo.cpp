#include "LogInfo.h"

#include <utility>

LogInfo::LogInfo(std::string name, int32_t flag, Tags tags)
    : name(std::move(name)), tags(std::move(tags)), logFlagBySelf(flag) {}

std::shared_ptr<LogInfo> LogInfo::Create(std::string name, Tags tags) {
  return Create(std::move(name), 0, std::move(tags));
}

std::shared_ptr<LogInfo> LogInfo::Create(std::string name, int32_t flag, Tags tags) {
  std::shared_ptr<LogInfo> info(new LogInfo(std::move(name), flag, std::move(tags)));
  GetLogInfos().push_back(info);
  return info;
}

int32_t LogInfo::GetFlag() const { return logFlagBySelf | logFlagByTag; }

std::vector<std::shared_ptr<LogInfo>>& LogInfo::GetLogInfos() {
  static auto* logInfos = new std::vector<std::shared_ptr<LogInfo>>();
  return *logInfos;
}
