// Name and number lookups for an enumeration: its values, the value of a number,
// whether a number belongs to a member, and parsing of member names and numbers.
//
//   enum class Element { Fire = 1, Water = 2 };
//   SYS_ENUM(Element, Fire, Water)              // members, at global scope
//
//   KettaBattleLib::EnumUtil<Element>::Parse("water");       // Element::Water
//   KettaBattleLib::EnumUtil<Element>::IsValid(3);           // false
//
// On first use of Convert, IsValid, Parse or TryParse, per enumeration, it builds
// two tables: lower-cased member names (by the current culture) to values, and
// numbers to values. Up to 100 distinct lower-case names, Parse and TryParse run
// the runtime's enum parse (Sys::EnumParse); from 101 on they are single lookups
// in the name table, always without regard to case and for names only.
//
// T must be an enumeration whose underlying type is a signed 32-bit integer; for
// any other one the table build raises Sys::InvalidCastException ("Specified cast
// is not valid.") at every call that needs the tables (GetValues still works).
//
// Threads: any thread may call. The tables are built into a new object and
// published complete (release order), then never change or go away. A thread
// that finds a build running elsewhere spins until it ends; two threads that both
// find no tables may both build, and the first to publish wins. A build that
// raises publishes nothing and lets waiting threads go on, and the next call
// builds again. The building thread never waits on its own build: a logger
// output that uses the same enumeration while the build writes its error lines
// sees the finished tables.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "EnumNameTable.h"
#include "Logger.h"
#include "StringExtention.h"
#include "Sys/Exception.h"
#include "Sys/Reflection.h"

namespace KettaBattleLib {

namespace detail {
// Spins (no sleep, no yield) while `isEditing` is 1.
void SpinWhileEditing(const std::atomic<int32_t>& isEditing);
}  // namespace detail

template <class T>
  requires std::is_enum_v<T>
class EnumUtil {
 public:
  EnumUtil() = delete;

  // Every declared member once (aliases each appear), in value order: by the number
  // read as unsigned at the underlying width, so negative numbers come last. Made at
  // the call; does not build the tables.
  static std::vector<T> GetValues() {
    std::vector<T> out;
    for (int64_t number : Sys::TypeOf<T>()->GetEnumValues()) out.push_back(static_cast<T>(number));
    return out;
  }

  // The value whose number is `val`, a member's or not (no test, no log).
  static T Convert(int32_t val) {
    EnsureStringTbl();
    return static_cast<T>(val);
  }

  // Whether the number table holds `value`. Kept as pinned: when two member names
  // differ only in letter case and carry different numbers, the number of the later
  // one in value order has no entry, so IsValid answers false for a declared member.
  static bool IsValid(int32_t value) { return EnsureStringTbl().intTbl.contains(value); }

  // Up to 100 names: Sys::EnumParse (white space ignored; a decimal number converts
  // without a membership test, OverflowException outside the Int32 range; else names
  // separated by "," OR-ed, matched ordinally, without case when `ignoreCase`).
  // Raises ArgumentNullException (parameter "value") for a null text, ArgumentException
  // for a blank text or an unknown name; logs nothing.
  // From 101 names: the lower-cased text looked up among the names, whatever
  // `ignoreCase` says. Kept as pinned: a miss (a number text included) logs
  // "Parse failed <type name> <text>" at error level (index 0) and answers the value
  // whose number is 0, member or not. Raises NullReferenceException for a null text.
  [[nodiscard]] static T Parse(StringExtention::TextArg str, bool ignoreCase = true) {
    const Tables& tables = EnsureStringTbl();
    if (!UsesNameTable(tables)) return static_cast<T>(Sys::EnumParse(tables.type, AsOptional(str), ignoreCase));
    if (str.IsNull()) throw Sys::NullReferenceException();
    if (const T* found = tables.Find(str.View())) return *found;
    Logger::Error("Parse failed " + Sys::TypeOf<T>()->Name() + " " + std::string(str.View()), 0);
    return static_cast<T>(0);
  }

  // Up to 100 names: the non-raising form of that parse; false (with `val` the value
  // whose number is 0) on any failure, a null text included; logs nothing.
  // From 101 names: the name lookup of Parse; a miss logs "TryParse failed <text>"
  // (without the type name) at error level (index 0), sets `val` to the value whose
  // number is 0 and answers false. Raises NullReferenceException for a null text.
  [[nodiscard]] static bool TryParse(StringExtention::TextArg str, bool ignoreCase, T& val) {
    const Tables& tables = EnsureStringTbl();
    if (!UsesNameTable(tables)) {
      int64_t number = 0;
      bool ok = Sys::EnumTryParse(tables.type, AsOptional(str), ignoreCase, number);
      val = static_cast<T>(number);
      return ok;
    }
    if (str.IsNull()) throw Sys::NullReferenceException();
    if (const T* found = tables.Find(str.View())) {
      val = *found;
      return true;
    }
    Logger::Error("TryParse failed " + std::string(str.View()), 0);
    val = static_cast<T>(0);
    return false;
  }

 private:
  // More distinct lower-case names than this switch Parse and TryParse to the name table.
  static constexpr std::size_t kMostNamesForGeneralParse = 100;

  struct Tables {
    Tables(const Sys::Type* descriptor, std::size_t names) : type(descriptor), stringtbl(names) {}
    const Sys::Type* type;  // the descriptor of T, found once: TypeOf takes a lock
    detail::EnumNameTable<T> stringtbl;
    std::unordered_map<int32_t, T> intTbl;

    const T* Find(std::string_view text) const {
      char buffer[detail::kNameBufferSize];
      std::string spill;
      return stringtbl.Find(detail::LowerCaseName(text, buffer, spill));
    }
  };

  struct State {
    // Published tables; never freed once published.
    std::atomic<const Tables*> tables{nullptr};
    std::atomic<int32_t> _isEditing{0};
  };

  static State& TheState() {
    static State state;  // atomics only: nothing to destroy
    return state;
  }

  // The finished tables of a build on this thread that is still writing its error lines.
  static inline thread_local const Tables* buildingHere = nullptr;

  static bool UsesNameTable(const Tables& tables) { return tables.stringtbl.size() > kMostNamesForGeneralParse; }

  static std::optional<std::string_view> AsOptional(StringExtention::TextArg str) {
    if (str.IsNull()) return std::nullopt;
    return str.View();
  }

  static const Tables& EnsureStringTbl() {
    if (const Tables* own = buildingHere) return *own;
    State& state = TheState();
    if (const Tables* ready = state.tables.load(std::memory_order_acquire)) return *ready;
    detail::SpinWhileEditing(state._isEditing);
    if (const Tables* ready = state.tables.load(std::memory_order_acquire)) return *ready;
    return Build(state);
  }

  static const Tables& Build(State& state) {
    state._isEditing.exchange(1, std::memory_order_acq_rel);
    struct EditingEnds {
      State& state;
      ~EditingEnds() { state._isEditing.exchange(0, std::memory_order_acq_rel); }
    } editingEnds{state};

    if constexpr (!std::is_same_v<std::underlying_type_t<T>, int32_t>) throw Sys::InvalidCastException();
    const Sys::Type* type = Sys::TypeOf<T>();
    std::vector<std::string> names = type->GetEnumNames();
    std::vector<int64_t> numbers = type->GetEnumValues();
    auto fresh = std::make_unique<Tables>(type, names.size());
    std::vector<std::string> errors;
    char buffer[detail::kNameBufferSize];
    std::string spill;
    for (std::size_t i = 0; i < names.size(); ++i) {
      detail::NameKey lower = detail::LowerCaseName(names[i], buffer, spill);
      T value = static_cast<T>(numbers[i]);
      auto [held, added] = fresh->stringtbl.TryAdd(lower, value);
      if (!added) {
        if (*held != value)
          errors.push_back("EnsureStringTbl error " + std::string(lower.text) + " " + Sys::EnumName(value) + " " +
                           Sys::EnumName(*held));
        continue;
      }
      fresh->intTbl[static_cast<int32_t>(value)] = value;
    }
    if (!errors.empty()) {
      buildingHere = fresh.get();
      struct BuildingEnds {
        ~BuildingEnds() { buildingHere = nullptr; }
      } buildingEnds;
      for (const std::string& line : errors) Logger::Error(line, 0);
    }
    const Tables* first = nullptr;
    if (state.tables.compare_exchange_strong(first, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire))
      return *fresh.release();
    return *first;  // another build published equal tables first
  }
};

}  // namespace KettaBattleLib
