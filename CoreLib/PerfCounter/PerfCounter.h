// A hierarchical section timer. Code wraps the work it measures in named,
// nesting sections; the counter keeps per path of names how often a section was
// entered and how many milliseconds it took, and writes a CSV report of the tree.
// A strategy decides when counting is on and what each Update does.
//
//   using namespace BraskCoreLib::PerfCounter;
//   PerfCounter counter;
//   counter.SetStrategy(std::make_shared<PerfStrategyTime>(10.0f));
//   {
//     auto battle = counter.Enter("Battle");
//     auto ai = counter.Enter("AI");        // root/Battle/AI
//   }                                       // left in reverse order
//   counter.Update();                       // once per measured cycle
//   std::string csv = counter.BuildResult();
//
// Stopwatches and the wall clock come from Sys (a ManualClock makes them exact).
// A counter, its sections and its strategy belong to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ContainerExtention.h"
#include "Sys/DateTime.h"

namespace BraskCoreLib::PerfCounter {

class IPerfStrategy;

class PerfCounter {
 public:
  // One node of the tree: a name under its parent.
  class Section {
   public:
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    // Counts one entry and restarts the stopwatch.
    void Enter();
    // Stops the stopwatch and adds its time (milliseconds with fractions).
    void Leave();
    // The child of that name, made (after the others) when there is none.
    Section& GetChild(const std::string& name);
    // Zeroes the count and time here and in every section below; the sections stay.
    void ClearResult();
    // The names from the root down, joined by '/': "root/Battle/AI".
    std::string GetFullname() const;
    // The accumulated time truncated to whole milliseconds.
    int64_t GetTotal() const;
    // GetTotal() minus each child's GetTotal(); negative for the root, which is never entered.
    int64_t GetSelf() const;
    int32_t GetCount() const { return count; }
    // Milliseconds per entry (double division rounded to float); 0 before any entry.
    float GetAvg() const;
    // The children in the order they were first entered.
    const std::vector<std::unique_ptr<Section>>& GetChilds() const { return childs; }
    // The CSV report of this section and everything below it: the header
    // "name,Fullname,Total,Self,Count,Avg", then one line per section, depth first,
    // children in first-entered order, each line ending with "\n". Figures are
    // decimal; Avg is written in the invariant culture so a decimal comma cannot add
    // a column. Names are written as they are: a name holding a comma or a line end
    // breaks the columns.
    std::string BuildResult() const;

   private:
    friend class PerfCounter;
    Section(std::string name, Section* parent);
    void AppendLines(std::string& text) const;

    Section* parent;
    std::vector<std::unique_ptr<Section>> childs;
    BraskCoreLib::Dictionary<std::string, Section*> childsByName;
    std::string _name;
    int32_t count = 0;
    double accumed = 0;
    Sys::Stopwatch sw;
  };

  // Leaves its counter's innermost open section when disposed (or destroyed).
  // Move-only, so one entry is left at most once; a second Dispose does nothing.
  // It must not outlive its counter.
  class SectionEnterDesc {
   public:
    // The empty descriptor: disposing it does nothing.
    SectionEnterDesc() = default;
    SectionEnterDesc(SectionEnterDesc&& other) noexcept;
    SectionEnterDesc& operator=(SectionEnterDesc&& other);
    SectionEnterDesc(const SectionEnterDesc&) = delete;
    SectionEnterDesc& operator=(const SectionEnterDesc&) = delete;
    // Disposes; an error raised by a log output on the way is dropped here, since a
    // destructor cannot pass it on (call Dispose to see it).
    ~SectionEnterDesc();
    // Leaves the section (see PerfCounter::Enter) and forgets the counter.
    void Dispose();

   private:
    friend class PerfCounter;
    explicit SectionEnterDesc(PerfCounter* counter) : pf(counter) {}
    PerfCounter* pf = nullptr;
  };

  // A root section "root" (never entered itself), no open section, no strategy.
  PerfCounter();
  ~PerfCounter();
  PerfCounter(const PerfCounter&) = delete;
  PerfCounter& operator=(const PerfCounter&) = delete;

  // A counter without a strategy: it never counts.
  static PerfCounter& Null();

  // Installs `strategy` (null switches counting off), drops the open sections and
  // zeroes every figure.
  // A strategy may do so from inside its own IsActive or OnUpdate: it stays alive until
  // that call returns.
  void SetStrategy(std::shared_ptr<IPerfStrategy> strategy);
  // A strategy is installed and answers IsActive() true.
  bool IsActive() const;
  // While counting: opens `name` inside the innermost open section (or the root)
  // and answers a descriptor that leaves it. Otherwise answers the empty descriptor.
  // Leaving with no section open writes "Stack is empty" through Logger::Log.
  SectionEnterDesc Enter(const std::string& name);
  // Once per measured cycle, while counting: sections still open are dropped
  // unleft with the warning "[PerfCounter] stack is not empty {0}" (their count),
  // then the strategy's OnUpdate gets the root.
  void Update();
  // The report of the whole tree (Section::BuildResult of the root).
  std::string BuildResult() const;

 private:
  void Leave();
  // Runs `call` on the strategy while keeping every strategy replaced meanwhile alive
  // until the outermost call returns.
  template <class Call>
  auto CallStrategy(Call call) const;

  std::unique_ptr<Section> _root;
  std::vector<Section*> _stack;
  std::shared_ptr<IPerfStrategy> _strategy;
  // Strategy calls under way, and the strategies replaced during them.
  mutable int _calling = 0;
  mutable std::vector<std::shared_ptr<IPerfStrategy>> _replaced;
};

}  // namespace BraskCoreLib::PerfCounter
