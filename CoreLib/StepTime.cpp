#include "StepTime.h"

#include <cmath>
#include <limits>

#include "Logger.h"
#include "Sys/Exception.h"

namespace {

const std::string& Key(const std::optional<std::string>& name) {
  if (!name) throw Sys::ArgumentNullException("key");
  return *name;
}

// Whole milliseconds from `from` to `to`, truncated toward zero and saturated at the int range.
int32_t MillisecondsBetween(Sys::DateTime from, Sys::DateTime to) {
  const double ms = std::trunc((to - from).TotalMilliseconds());
  if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

void AppendRow(std::string& text, const std::string& label, int32_t ms) {
  text += label;
  text += " : ";
  text += std::to_string(ms);
  text += '\n';
}

}  // namespace

BraskCoreLib::Dictionary<std::string, StepTime::Steps>& StepTime::steptimeTable() {
  static auto* table = new BraskCoreLib::Dictionary<std::string, Steps>();
  return *table;
}

void StepTime::start(const std::optional<std::string>& name) {
  steptimeTable().try_emplace(Key(name), std::make_shared<std::vector<Data>>());
}

void StepTime::check(const std::optional<std::string>& name, const std::optional<std::string>& step) {
  auto& table = steptimeTable();
  auto it = table.find(Key(name));
  if (it != table.end()) it->second->emplace_back(step, Sys::DateTime::Now());
}

StepTime::Steps StepTime::end(const std::optional<std::string>& name, bool logToLogger) {
  auto& table = steptimeTable();
  auto it = table.find(Key(name));
  if (it == table.end()) return nullptr;
  const Sys::DateTime endTime = Sys::DateTime::Now();
  Steps steps = std::move(it->second);
  table.erase(it);
  if (logToLogger) Logger::Log(makeTableString(Key(name), steps, endTime), 0);
  return steps;
}

std::string StepTime::makeTableString(const std::string& name, const Steps& temp, Sys::DateTime endTime) {
  Sys::ThrowIfNull(temp);
  std::string text = "[" + name + "]\n";
  const std::vector<Data>& steps = *temp;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const Data& before = steps[i - 1];
    if (before.step) AppendRow(text, *before.step, MillisecondsBetween(before.startTime, steps[i].startTime));
  }
  if (!steps.empty() && steps.back().step) {
    const Data& last = steps.back();
    AppendRow(text, last.startTime.ToString(), MillisecondsBetween(last.startTime, endTime));
  }
  return text;
}
