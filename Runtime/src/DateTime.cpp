#include "Sys/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include <time.h>

#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Sys/Text.h"

namespace Sys {
namespace {

[[noreturn]] void SpanOverflow() { throw OverflowException("TimeSpan overflowed because the duration is too long."); }

TimeSpan SpanFrom(double value, int64_t scale) {
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  double ticks = value * static_cast<double>(scale);
  // 2^63 is the first double beyond the tick range.
  if (std::isnan(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) SpanOverflow();
  return TimeSpan(static_cast<int64_t>(ticks));
}

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

struct Civil {
  int year, month, day;
};

Civil CivilFromDays(int64_t days) {
  int64_t z = days + 306;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(y + (m <= 2)), m, d};
}

// Offset of local time from universal time, in ticks, at a universal instant, as
// the C library gives it (under its time-zone lock).
int64_t LibraryOffsetAtUtc(int64_t utcTicks) {
  std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The zone as tzset left it: its names and offset, which a zone set anew changes.
struct ZoneMark {
  const char* names[2] = {nullptr, nullptr};
  long zone = 0;

  // The C library's local conversions write the names anew on every call, null for
  // a moment under its lock, so a null name is waited out rather than taken for a
  // new zone: taking it so would ask the library again, and its writes would fail
  // the other threads' reads in turn.
  static ZoneMark Current() {
    ZoneMark now;
    for (int tries = 0; tries < kNullNameTries; ++tries) {
      now.names[0] = __atomic_load_n(&tzname[0], __ATOMIC_RELAXED);
      now.names[1] = __atomic_load_n(&tzname[1], __ATOMIC_RELAXED);
      if (now.names[0] != nullptr && now.names[1] != nullptr) break;
      std::this_thread::yield();
    }
    now.zone = timezone;
    return now;
  }
  bool Holds() const {
    const ZoneMark now = Current();
    return names[0] == now.names[0] && names[1] == now.names[1] && zone == now.zone;
  }

 private:
  static constexpr int kNullNameTries = 64;
};

// The offset over one quarter hour of universal time, kept per thread. It can
// change only at a transition of the zone, which the window does not hold when
// its first and last second agree (transitions lie months apart), or when the
// zone itself is set again (tzset).
struct OffsetWindow {
  int64_t start = 0;  // [start, end) in universal ticks; empty until filled
  int64_t end = 0;
  int64_t offset = 0;
  ZoneMark zone;
};

constexpr int64_t kOffsetWindowTicks = 15 * TimeSpan::TicksPerMinute;

// Callers that stamp the time ask for the same day again and again.
struct LastDay {
  int64_t days = -1;
  Civil civil{};
};

// The last whole second of universal time a thread packed with NowPacked. The
// local fields are the same for every tick of one universal second (offsets are
// whole seconds and change at whole seconds), so only a new second, a new zone or
// another packer asks for them again.
struct PackedSecond {
  int64_t second = -1;  // of universal time, from 1970 on; -1 until filled
  DateTime::SecondPacker packer = nullptr;
  ZoneMark zone;
  uint64_t packed = 0;
};

// A thread's caches of the clock reads, in one block. Initial-exec: the library is
// loaded with its program, so the block lies at a fixed distance from the thread
// pointer and a read finds it without a call.
struct ThreadTimes {
  OffsetWindow window;
  LastDay lastDay;
  PackedSecond packedSecond;
};
__attribute__((tls_model("initial-exec"))) thread_local ThreadTimes threadTimes;

// The offset from the library, and the window that holds it when the window allows one.
[[gnu::noinline]] int64_t RefreshOffsetAtUtc(int64_t utcTicks) {
  OffsetWindow& window = threadTimes.window;
  const int64_t offset = LibraryOffsetAtUtc(utcTicks);
  // Windows from 1970 on, aligned to the epoch, so that every tick in one falls in
  // one of its whole seconds.
  if (utcTicks >= DateTime::UnixEpochTicks && utcTicks <= DateTime::MaxTicks - kOffsetWindowTicks) {
    const int64_t start = utcTicks - (utcTicks - DateTime::UnixEpochTicks) % kOffsetWindowTicks;
    const int64_t end = start + kOffsetWindowTicks;
    if (LibraryOffsetAtUtc(start) == offset && LibraryOffsetAtUtc(end - TimeSpan::TicksPerSecond) == offset)
      window = {start, end, offset, ZoneMark::Current()};
  }
  return offset;
}

int64_t LocalOffsetAtUtc(int64_t utcTicks) {
  const OffsetWindow& window = threadTimes.window;
  if (utcTicks >= window.start && utcTicks < window.end && window.zone.Holds()) return window.offset;
  return RefreshOffsetAtUtc(utcTicks);
}

int64_t ClampTicks(int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks; }

const Civil& CivilOfDays(int64_t days) {
  LastDay& last = threadTimes.lastDay;
  if (days != last.days) last = {days, CivilFromDays(days)};
  return last.civil;
}

// The process-wide clock; read without a lock on every clock read. Null stands for
// the system clock, which is then read directly rather than through its interface.
constinit std::atomic<const IClock*> clockSlot{nullptr};

int64_t TicksOfSystemTime(const timespec& now) {
  return DateTime::UnixEpochTicks + (static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec) / 100;
}

int64_t SystemUtcNowTicks() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return TicksOfSystemTime(now);
}

int64_t ClockUtcNowTicks() {
  const IClock* clock = clockSlot.load(std::memory_order_acquire);
  return ClampTicks(clock ? clock->UtcNowTicks() : SystemUtcNowTicks());
}

int64_t LocalTicksOfUtc(int64_t utc) { return ClampTicks(utc + LocalOffsetAtUtc(utc)); }

int64_t LocalNowTicks() { return LocalTicksOfUtc(ClockUtcNowTicks()); }

uint64_t PackLocal(int64_t localTicks, DateTime::SecondPacker pack) {
  const DateTime local(localTicks, DateTimeKind::Local);
  int year = 0, month = 0, day = 0;
  local.GetYearMonthDay(year, month, day);
  return pack(year, month, day, local.Hour(), local.Minute(), local.Second());
}

constexpr int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;
// The last system second whose ticks all lie within MaxTicks.
constexpr int64_t kLastUnixSecond = DateTime::MaxTicks / TimeSpan::TicksPerSecond - kUnixEpochSeconds;

[[gnu::noinline]] uint64_t RefreshPackedSecond(int64_t second, DateTime::SecondPacker pack) {
  PackedSecond& memo = threadTimes.packedSecond;
  // The mark before the offset: a zone set in between is then seen on the next call.
  const ZoneMark zone = ZoneMark::Current();
  const uint64_t packed = PackLocal(LocalTicksOfUtc(second * TimeSpan::TicksPerSecond), pack);
  memo = {second, pack, zone, packed};
  return packed;
}

void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

[[noreturn]] void BadDateFormat() { ThrowInputNotInFormat(); }

// The text between the first field of `fields` in `pattern` and the next field: the
// culture's date or time separator, which "/" and ":" of a custom format stand for.
std::string_view SeparatorIn(std::string_view pattern, std::string_view fields, std::string_view fallback) {
  std::size_t start = pattern.find_first_of(fields);
  if (start != std::string_view::npos) start = pattern.find_first_not_of(pattern[start], start);
  if (start == std::string_view::npos) return fallback;
  std::size_t end = pattern.find_first_of(fields, start);
  return end == std::string_view::npos || end == start ? fallback : pattern.substr(start, end - start);
}

void AppendCustom(std::string& out, const DateTime& t, std::string_view pattern, const CultureInfo& culture) {
  const DateTimeFormatInfo& info = culture.DateTimeFormat();
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'y': {
        int year = t.Year() + info.yearOffset;
        if (run <= 2) {
          AppendPadded(out, year % 100, static_cast<int>(run));
        } else {
          AppendPadded(out, year, static_cast<int>(run));
        }
        break;
      }
      case 'M':
        if (run > 2) BadDateFormat();
        AppendPadded(out, t.Month(), static_cast<int>(run));
        break;
      case 'd':
        if (run > 2) BadDateFormat();
        AppendPadded(out, t.Day(), static_cast<int>(run));
        break;
      case 'H': AppendPadded(out, t.Hour(), run >= 2 ? 2 : 1); break;
      case 'h': {
        int h = t.Hour() % 12;
        AppendPadded(out, h == 0 ? 12 : h, run >= 2 ? 2 : 1);
        break;
      }
      case 'm': AppendPadded(out, t.Minute(), run >= 2 ? 2 : 1); break;
      case 's': AppendPadded(out, t.Second(), run >= 2 ? 2 : 1); break;
      case 'f': {
        if (run > 7) BadDateFormat();
        int64_t fraction = t.Ticks() % TimeSpan::TicksPerSecond;
        for (std::size_t k = run; k < 7; ++k) fraction /= 10;
        AppendPadded(out, fraction, static_cast<int>(run));
        break;
      }
      case 't': {
        const std::string& designator = t.Hour() < 12 ? info.amDesignator : info.pmDesignator;
        if (run == 1) {
          // The first character, not the first byte of a non-ASCII designator.
          std::size_t end = 0;
          if (!designator.empty()) DecodeUtf8(designator, end);
          out.append(designator, 0, end);
        } else {
          out += designator;
        }
        break;
      }
      case '\'':
      case '"': {
        std::size_t end = pattern.find(c, i + 1);
        if (end == std::string_view::npos) BadDateFormat();
        out.append(pattern.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= pattern.size()) BadDateFormat();
        out += pattern[i + 1];
        i += 2;
        continue;
      case '%': i += 1; continue;
      case '/':
      case ':': {
        std::string_view separator =
            c == '/' ? SeparatorIn(info.shortDatePattern, "dMy", "/") : SeparatorIn(info.longTimePattern, "Hhms", ":");
        for (std::size_t k = 0; k < run; ++k) out += separator;
        break;
      }
      default: out.append(pattern.substr(i, run)); break;
    }
    i += run;
  }
}

std::string TextOfDateTime(const Object& box, std::string_view format, const CultureInfo& culture) {
  return std::any_cast<const DateTime&>(box).ToString(format, culture);
}

// Boxed date-times format like the others.
[[maybe_unused]] const bool kRegistered = (RegisterTextForm(typeid(DateTime), &TextOfDateTime), true);

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return SpanFrom(ms, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double s) { return SpanFrom(s, TicksPerSecond); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t r;
  if (__builtin_add_overflow(ticks_, other.ticks_, &r)) SpanOverflow();
  return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t r;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &r)) SpanOverflow();
  return TimeSpan(r);
}

TimeSpan TimeSpan::operator-() const {
  if (ticks_ == INT64_MIN) SpanOverflow();
  return TimeSpan(-ticks_);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks)
    throw ArgumentException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.", "ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw ArgumentException("Year, Month, and Day parameters describe an un-representable DateTime.");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw ArgumentException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  if (millisecond < 0 || millisecond > 999)
    throw ArgumentException("Valid values are between 0 and 999, inclusive.", "millisecond");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  DateTime now;
  now.ticks_ = ClockUtcNowTicks();
  now.kind_ = DateTimeKind::Utc;
  return now;
}

DateTime DateTime::Now() {
  DateTime now;
  now.ticks_ = LocalNowTicks();
  now.kind_ = DateTimeKind::Local;
  return now;
}

uint64_t DateTime::NowPacked(SecondPacker pack) {
  int64_t second = 0;
  if (const IClock* clock = clockSlot.load(std::memory_order_acquire)) {
    const int64_t utc = ClampTicks(clock->UtcNowTicks());
    if (utc < UnixEpochTicks) return PackLocal(LocalTicksOfUtc(utc), pack);
    second = utc / TimeSpan::TicksPerSecond;
  } else {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec < 0 || now.tv_sec > kLastUnixSecond)
      return PackLocal(LocalTicksOfUtc(ClampTicks(TicksOfSystemTime(now))), pack);
    second = kUnixEpochSeconds + now.tv_sec;
  }
  const PackedSecond& memo = threadTimes.packedSecond;
  if (second == memo.second && pack == memo.packer && memo.zone.Holds()) return memo.packed;
  return RefreshPackedSecond(second, pack);
}

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentException("Year must be between 1 and 9999.", "year");
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw ArgumentException("Month must be between one and twelve.", "month");
  bool leap = IsLeapYear(year);  // checks the year for every month
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

void DateTime::GetYearMonthDay(int& year, int& month, int& day) const {
  const Civil& civil = CivilOfDays(ticks_ / TimeSpan::TicksPerDay);
  year = civil.year;
  month = civil.month;
  day = civil.day;
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset at the local instant: take it at the guess, then once more at the result.
  int64_t guess = ticks_ - LocalOffsetAtUtc(ticks_);
  int64_t utc = ticks_ - LocalOffsetAtUtc(guess);
  return DateTime(ClampTicks(utc), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ClampTicks(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan span) const {
  int64_t r;
  if (__builtin_add_overflow(ticks_, span.Ticks(), &r) || r < 0 || r > MaxTicks)
    throw ArgumentException("The added or subtracted value results in an un-representable DateTime.", "value");
  return DateTime(r, kind_);
}

std::string DateTime::ToString() const { return ToString("G", CultureInfo::CurrentCulture()); }

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
  const DateTimeFormatInfo& info = culture.DateTimeFormat();
  std::string out;
  if (format.empty() || format == "G") {
    AppendCustom(out, *this, info.shortDatePattern, culture);
    out += ' ';
    AppendCustom(out, *this, info.longTimePattern, culture);
  } else if (format.size() == 1) {
    switch (format[0]) {
      case 'd': AppendCustom(out, *this, info.shortDatePattern, culture); break;
      case 'T': AppendCustom(out, *this, info.longTimePattern, culture); break;
      case 's': AppendCustom(out, *this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", CultureInfo::InvariantCulture()); break;
      default: BadDateFormat();
    }
  } else {
    AppendCustom(out, *this, format, culture);
  }
  return out;
}

const SystemClock& SystemClock::Instance() {
  static const auto* clock = new SystemClock();
  return *clock;
}

int64_t SystemClock::UtcNowTicks() const { return SystemUtcNowTicks(); }

int64_t SystemClock::TimestampTicks() const {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

ManualClock::ManualClock(DateTime utcNow) : utc_(utcNow.Ticks()) {}

void ManualClock::Advance(TimeSpan span) {
  utc_ += span.Ticks();
  stamp_ += span.Ticks();
}

const IClock& CurrentClock() {
  const IClock* clock = clockSlot.load(std::memory_order_acquire);
  return clock ? *clock : SystemClock::Instance();
}

const IClock& SetClock(const IClock& clock) {
  const IClock* slot = &clock == &SystemClock::Instance() ? nullptr : &clock;
  const IClock* previous = clockSlot.exchange(slot, std::memory_order_acq_rel);
  return previous ? *previous : SystemClock::Instance();
}

Stopwatch Stopwatch::StartNew() {
  Stopwatch s;
  s.Start();
  return s;
}

int64_t Stopwatch::GetTimestamp() { return CurrentClock().TimestampTicks(); }

void Stopwatch::Start() {
  if (running_) return;
  startedAt_ = GetTimestamp();
  running_ = true;
}

void Stopwatch::Stop() {
  if (!running_) return;
  elapsed_ += GetTimestamp() - startedAt_;
  running_ = false;
  if (elapsed_ < 0) elapsed_ = 0;
}

void Stopwatch::Reset() {
  elapsed_ = 0;
  running_ = false;
}

void Stopwatch::Restart() {
  elapsed_ = 0;
  startedAt_ = GetTimestamp();
  running_ = true;
}

int64_t Stopwatch::ElapsedTicks() const { return running_ ? elapsed_ + (GetTimestamp() - startedAt_) : elapsed_; }

}  // namespace Sys
