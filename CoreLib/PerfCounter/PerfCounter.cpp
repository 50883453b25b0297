#include "PerfCounter/PerfCounter.h"

#include <cmath>
#include <utility>

#include "Logger.h"
#include "PerfCounter/IPerfStrategy.h"
#include "Sys/Culture.h"
#include "Sys/Format.h"

namespace BraskCoreLib::PerfCounter {

PerfCounter::Section::Section(std::string name, Section* parent) : parent(parent), _name(std::move(name)) {}

void PerfCounter::Section::Enter() {
  ++count;
  sw.Restart();
}

void PerfCounter::Section::Leave() {
  sw.Stop();
  accumed += sw.Elapsed().TotalMilliseconds();
}

PerfCounter::Section& PerfCounter::Section::GetChild(const std::string& name) {
  auto found = childsByName.find(name);
  if (found != childsByName.end()) return *found->second;
  childs.push_back(std::unique_ptr<Section>(new Section(name, this)));
  Section* child = childs.back().get();
  childsByName.emplace(name, child);
  return *child;
}

void PerfCounter::Section::ClearResult() {
  count = 0;
  accumed = 0;
  for (const auto& child : childs) child->ClearResult();
}

std::string PerfCounter::Section::GetFullname() const {
  return parent == nullptr ? _name : parent->GetFullname() + "/" + _name;
}

int64_t PerfCounter::Section::GetTotal() const { return static_cast<int64_t>(std::trunc(accumed)); }

int64_t PerfCounter::Section::GetSelf() const {
  int64_t self = GetTotal();
  for (const auto& child : childs) self -= child->GetTotal();
  return self;
}

float PerfCounter::Section::GetAvg() const { return count == 0 ? 0.0f : static_cast<float>(accumed / count); }

std::string PerfCounter::Section::BuildResult() const {
  std::string text = "name,Fullname,Total,Self,Count,Avg\n";
  AppendLines(text);
  return text;
}

void PerfCounter::Section::AppendLines(std::string& text) const {
  text += Sys::Format("{0},{1},{2},{3},{4},", _name, GetFullname(), GetTotal(), GetSelf(), GetCount());
  text += Sys::ToString(GetAvg(), "", Sys::CultureInfo::InvariantCulture());
  text += '\n';
  for (const auto& child : childs) child->AppendLines(text);
}

PerfCounter::SectionEnterDesc::SectionEnterDesc(SectionEnterDesc&& other) noexcept
    : pf(std::exchange(other.pf, nullptr)) {}

PerfCounter::SectionEnterDesc& PerfCounter::SectionEnterDesc::operator=(SectionEnterDesc&& other) {
  if (this != &other) {
    Dispose();
    pf = std::exchange(other.pf, nullptr);
  }
  return *this;
}

PerfCounter::SectionEnterDesc::~SectionEnterDesc() {
  try {
    Dispose();
  } catch (...) {
  }
}

void PerfCounter::SectionEnterDesc::Dispose() {
  if (PerfCounter* counter = std::exchange(pf, nullptr)) counter->Leave();
}

PerfCounter::PerfCounter() : _root(new Section("root", nullptr)) {}

PerfCounter::~PerfCounter() = default;

PerfCounter& PerfCounter::Null() {
  static auto* counter = new PerfCounter();
  return *counter;
}

template <class Call>
auto PerfCounter::CallStrategy(Call call) const {
  struct Scope {
    const PerfCounter& counter;
    explicit Scope(const PerfCounter& c) : counter(c) { ++counter._calling; }
    ~Scope() {
      if (--counter._calling == 0) counter._replaced.clear();
    }
  } scope(*this);
  return call(*_strategy);
}

void PerfCounter::SetStrategy(std::shared_ptr<IPerfStrategy> strategy) {
  // A strategy switched off from inside its own call must outlive that call.
  if (_calling > 0 && _strategy) _replaced.push_back(std::move(_strategy));
  _strategy = std::move(strategy);
  _stack.clear();
  _root->ClearResult();
}

bool PerfCounter::IsActive() const {
  return _strategy != nullptr && CallStrategy([](IPerfStrategy& s) { return s.IsActive(); });
}

PerfCounter::SectionEnterDesc PerfCounter::Enter(const std::string& name) {
  if (!IsActive()) return SectionEnterDesc();
  Section& parent = _stack.empty() ? *_root : *_stack.back();
  Section& section = parent.GetChild(name);
  _stack.push_back(&section);
  section.Enter();
  return SectionEnterDesc(this);
}

void PerfCounter::Leave() {
  if (_stack.empty()) {
    Logger::Log("Stack is empty");
    return;
  }
  Section* section = _stack.back();
  _stack.pop_back();
  section->Leave();
}

void PerfCounter::Update() {
  if (!IsActive()) return;
  if (!_stack.empty()) {
    Logger::Warning(Sys::Format("[PerfCounter] stack is not empty {0}", _stack.size()));
    _stack.clear();
  }
  // A log output may have switched counting off while the warning was written.
  if (_strategy) CallStrategy([this](IPerfStrategy& s) { s.OnUpdate(*_root); });
}

std::string PerfCounter::BuildResult() const { return _root->BuildResult(); }

}  // namespace BraskCoreLib::PerfCounter
