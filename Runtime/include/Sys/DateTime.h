// Date-time values, time spans, the injectable clock and the stopwatch.
//
//   Sys::DateTime start = Sys::DateTime::Now();
//   ...
//   double ms = (Sys::DateTime::Now() - start).TotalMilliseconds();
//   start.ToString();                       // "12/26/2026 09:08:17" in the invariant culture
//
//   Sys::ManualClock clock(Sys::DateTime(2026, 1, 2, 3, 4, 5, 0, Sys::DateTimeKind::Utc));
//   Sys::ClockScope scope(clock);           // Now(), UtcNow() and Stopwatch read `clock`
//   clock.Advance(Sys::TimeSpan::FromMilliseconds(250));
//
// Conventions:
// - A tick is 100 ns; DateTime ticks count from 0001-01-01 00:00:00 of the
//   proleptic Gregorian calendar, up to the end of 9999-12-31.
// - Local time is the process's time zone (the C library's; each thread keeps the
//   offset of the quarter hour it last converted in, taken again when the zone is
//   set anew with tzset or the quarter hour holds a transition). ToUniversalTime converts
//   Local and Unspecified values (Unspecified counts as local) and keeps Utc ones;
//   ToLocalTime converts Utc and Unspecified values and keeps Local ones.
// - The clock is process-wide and swappable (ClockScope in tests); the default
//   reads the system wall clock and a monotonic timer.
// - ToString() is the culture's general form: short date, a space, long time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Sys/Culture.h"

namespace Sys {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 10000000;
  static constexpr int64_t TicksPerMinute = 600000000;
  static constexpr int64_t TicksPerHour = 36000000000;
  static constexpr int64_t TicksPerDay = 864000000000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Raises OverflowException "TimeSpan overflowed because the duration is too long."
  // beyond the tick range, ArgumentException "TimeSpan does not accept floating point
  // Not-a-Number values." for NaN.
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromSeconds(double s);

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  // Components (negative for a negative span).
  int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  constexpr auto operator<=>(const TimeSpan&) const = default;
  // Raise OverflowException "TimeSpan overflowed because the duration is too long." on overflow.
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan operator-() const;

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3155378975999999999;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t UnixEpochTicks = 621355968000000000;

  constexpr DateTime() = default;
  // Raises ArgumentException "Ticks must be between DateTime.MinValue.Ticks and
  // DateTime.MaxValue.Ticks." (parameter "ticks") outside 0..MaxTicks.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // From fields. Raises ArgumentException "Year, Month, and Day parameters describe an
  // un-representable DateTime.", "Hour, Minute, and Second parameters describe an
  // un-representable DateTime." or, for the millisecond, "Valid values are between 0
  // and 999, inclusive." (parameter "millisecond").
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime Now();
  static DateTime UtcNow();
  // Packs the fields of a local date and time to the whole second.
  using SecondPacker = uint64_t (*)(int year, int month, int day, int hour, int minute, int second);
  // `pack` of Now()'s Year() .. Second(), from one clock read. Each thread keeps the last
  // value; `pack` runs again only when the clock's universal second, the zone or `pack`
  // changes, so that callers stamping many times a second pay one clock read and a compare.
  static uint64_t NowPacked(SecondPacker pack);
  // Raises ArgumentException "Year must be between 1 and 9999." (parameter "year").
  static bool IsLeapYear(int year);
  // Raises ArgumentException "Month must be between one and twelve." (parameter "month"),
  // then as IsLeapYear for the year.
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  // Year, Month and Day from one calendar conversion.
  void GetYearMonthDay(int& year, int& month, int& day) const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  // 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // Raise ArgumentException "The added or subtracted value results in an
  // un-representable DateTime." (parameter "value") outside the range. The kind is kept.
  DateTime Add(TimeSpan span) const;
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Add(-span); }
  // The difference of the ticks, whatever the kinds.
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
  // Compare the ticks only, as a managed runtime does.
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  // The general form (culture's short date + " " + long time) in the current culture.
  std::string ToString() const;
  // `format`: "" or "G" general, "d" short date, "T" long time, "s" sortable
  // ("yyyy-MM-ddTHH:mm:ss"), or a custom pattern of two or more characters (the
  // letters of DateTimeFormatInfo, "fff" milliseconds, 'quoted' text, \ escapes;
  // "/" and ":" write the culture's date and time separators, "." in "dd/MM" for de-DE).
  // Another one-letter format raises FormatException "Input string was not in a correct format.".
  std::string ToString(std::string_view format, const CultureInfo& culture) const;
  std::string ToString(std::string_view format) const { return ToString(format, CultureInfo::CurrentCulture()); }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Source of the current time and of stopwatch timestamps.
class IClock {
 public:
  virtual ~IClock() = default;
  // Universal time now, in DateTime ticks.
  virtual int64_t UtcNowTicks() const = 0;
  // A monotonic timestamp in ticks (100 ns), for stopwatches.
  virtual int64_t TimestampTicks() const = 0;
};

// The system wall clock and steady clock.
class SystemClock final : public IClock {
 public:
  static const SystemClock& Instance();
  int64_t UtcNowTicks() const override;
  int64_t TimestampTicks() const override;
};

// A clock that moves only when told; both its times advance together.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(DateTime utcNow = DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
  int64_t UtcNowTicks() const override { return utc_; }
  int64_t TimestampTicks() const override { return stamp_; }
  void Advance(TimeSpan span);
  void SetUtcNow(DateTime utcNow) { utc_ = utcNow.Ticks(); }

 private:
  int64_t utc_;
  int64_t stamp_ = 0;
};

// The process-wide clock. Any thread may read or swap it (the slot is one atomic
// pointer); the clock object itself must be safe to read from the threads that use it.
const IClock& CurrentClock();
// Replaces the clock (the caller keeps `clock` alive while it is set); answers the previous one.
const IClock& SetClock(const IClock& clock);

// Sets the clock for the scope's life.
class ClockScope {
 public:
  explicit ClockScope(const IClock& clock) : previous_(&SetClock(clock)) {}
  ~ClockScope() { SetClock(*previous_); }
  ClockScope(const ClockScope&) = delete;
  ClockScope& operator=(const ClockScope&) = delete;

 private:
  const IClock* previous_;
};

// Measures elapsed time on the clock's timestamps.
class Stopwatch {
 public:
  static constexpr int64_t Frequency = TimeSpan::TicksPerSecond;
  static Stopwatch StartNew();
  static int64_t GetTimestamp();

  void Start();
  void Stop();
  void Reset();
  void Restart();
  bool IsRunning() const { return running_; }
  TimeSpan Elapsed() const { return TimeSpan(ElapsedTicks()); }
  int64_t ElapsedTicks() const;
  int64_t ElapsedMilliseconds() const { return ElapsedTicks() / TimeSpan::TicksPerMillisecond; }

 private:
  int64_t elapsed_ = 0;
  int64_t startedAt_ = 0;
  bool running_ = false;
};

}  // namespace Sys
