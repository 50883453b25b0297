#include "StepLog.h"

#include "Logger.h"
#include "Sys/Culture.h"
#include "Sys/Exception.h"
#include "Sys/Format.h"

namespace {

const std::string& Key(const std::optional<std::string>& name) {
  if (!name) throw Sys::ArgumentNullException("key");
  return *name;
}

// The lines of a name that is on, or null when it is off.
StepLog::Lines* Find(const std::optional<std::string>& name) {
  auto& table = StepLog::logTable();
  auto it = table.find(Key(name));
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace

BraskCoreLib::Dictionary<std::string, StepLog::Lines>& StepLog::logTable() {
  static auto* table = new BraskCoreLib::Dictionary<std::string, Lines>();
  return *table;
}

bool StepLog::toggle(const std::optional<std::string>& name) {
  auto& table = logTable();
  const std::string& key = Key(name);
  if (table.erase(key) != 0) return false;
  table.emplace(key, std::make_shared<std::vector<std::string>>());
  return true;
}

void StepLog::start(const std::optional<std::string>& name) {
  Lines* lines = Find(name);
  if (lines == nullptr) return;
  (*lines)->clear();
  (*lines)->push_back("Start");
}

void StepLog::log(const std::optional<std::string>& name, const std::string& fmt,
                  const std::vector<Sys::Object>& args) {
  Lines* lines = Find(name);
  if (lines == nullptr || (*lines)->empty()) return;
  (*lines)->push_back(Sys::FormatObjects(Sys::CultureInfo::CurrentCulture(), fmt, args));
}

void StepLog::end(const std::optional<std::string>& name, bool logToLogger) {
  Lines* found = Find(name);
  if (found == nullptr) return;
  Lines lines = *found;  // an output may change the table while it prints
  if (logToLogger) Logger::Log(makeTableString(Key(name), lines), 0);
  lines->clear();
}

std::string StepLog::makeTableString(const std::string& name, const Lines& list) {
  Sys::ThrowIfNull(list);
  std::string text = "<<" + name + ">>\n";
  for (const std::string& line : *list) {
    text += line;
    text += '\n';
  }
  return text;
}
