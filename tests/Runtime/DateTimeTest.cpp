#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "ExpectRaises.h"
#include "Sys/DateTime.h"
#include "Sys/Format.h"
#include "ZoneScope.h"

namespace {

using Sys::DateTime;
using Sys::DateTimeKind;
using Sys::TimeSpan;

TEST(DateTimeTest, FieldsAndTicks) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
  DateTime t(2024, 2, 29, 13, 45, 30, 123, DateTimeKind::Utc);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 45);
  EXPECT_EQ(t.Second(), 30);
  EXPECT_EQ(t.Millisecond(), 123);
  EXPECT_EQ(t.DayOfWeek(), 4);  // Thursday
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  DateTime back(t.Ticks());
  EXPECT_EQ(back.Day(), 29);
  EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, InvalidFieldsRaiseArgumentErrors) {
  const char* date = "Year, Month, and Day parameters describe an un-representable DateTime.";
  const char* time = "Hour, Minute, and Second parameters describe an un-representable DateTime.";
  EXPECT_RAISES(DateTime(2023, 2, 29), Sys::ArgumentException, date);
  EXPECT_RAISES(DateTime(0, 1, 1), Sys::ArgumentException, date);
  EXPECT_RAISES(DateTime(10000, 1, 1), Sys::ArgumentException, date);
  EXPECT_RAISES(DateTime(2023, 13, 1), Sys::ArgumentException, date);
  EXPECT_RAISES(DateTime(2023, 1, 1, 24, 0, 0), Sys::ArgumentException, time);
  EXPECT_RAISES(DateTime(2023, 1, 1, 0, 60, 0), Sys::ArgumentException, time);
  EXPECT_RAISES(DateTime(2023, 1, 1, 0, 0, 0, 1000), Sys::ArgumentException,
                "Valid values are between 0 and 999, inclusive.", "millisecond");
  EXPECT_RAISES(DateTime(-1), Sys::ArgumentException,
                "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.", "ticks");
  EXPECT_RAISES(DateTime(9999, 12, 31) + TimeSpan(TimeSpan::TicksPerDay), Sys::ArgumentException,
                "The added or subtracted value results in an un-representable DateTime.", "value");
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(9999, 12), 31);
  EXPECT_RAISES(DateTime::DaysInMonth(2024, 0), Sys::ArgumentException, "Month must be between one and twelve.",
                "month");
  for (int year : {0, 10000})
    EXPECT_RAISES(DateTime::DaysInMonth(year, 1), Sys::ArgumentException, "Year must be between 1 and 9999.", "year");
  EXPECT_RAISES(DateTime::IsLeapYear(-4), Sys::ArgumentException, "Year must be between 1 and 9999.", "year");
}

TEST(DateTimeTest, SubtractionAndSpans) {
  DateTime a(2026, 12, 26, 9, 0, 0, 0);
  DateTime b(2026, 12, 25, 8, 59, 59, 500);
  TimeSpan d = a - b;
  EXPECT_EQ(d.TotalMilliseconds(), 86400500.0);
  EXPECT_EQ(d.Days(), 1);
  EXPECT_EQ(d.Milliseconds(), 500);
  EXPECT_EQ((b - a).TotalSeconds(), -86400.5);
  EXPECT_EQ((b + d), a);
  EXPECT_EQ(a.AddMilliseconds(1.5).Ticks() - a.Ticks(), 15000);
  EXPECT_RAISES(TimeSpan::FromMilliseconds(1e300), Sys::OverflowException,
                "TimeSpan overflowed because the duration is too long.");
  EXPECT_RAISES(TimeSpan::FromSeconds(std::nan("")), Sys::ArgumentException,
                "TimeSpan does not accept floating point Not-a-Number values.");
  EXPECT_RAISES(a.AddMilliseconds(std::nan("")), Sys::ArgumentException,
                "TimeSpan does not accept floating point Not-a-Number values.");
}

TEST(DateTimeTest, GeneralTextByCulture) {
  DateTime t(2026, 3, 7, 14, 5, 9, 0);
  struct Case {
    const char* culture;
    const char* text;
  };
  const Case cases[] = {
      {"", "03/07/2026 14:05:09"},      {"en-US", "3/7/2026 2:05:09 PM"}, {"ko-KR", "2026-03-07 오후 2:05:09"},
      {"de-DE", "07.03.2026 14:05:09"}, {"ja-JP", "2026/03/07 14:05:09"}, {"th-TH", "7/3/2569 14:05:09"},
  };
  for (const auto& c : cases) EXPECT_EQ(t.ToString("G", Sys::CultureInfo::GetCultureInfo(c.culture)), c.text);
  Sys::CultureScope scope("tr-TR");
  EXPECT_EQ(t.ToString(), "07.03.2026 14:05:09");
  EXPECT_EQ(Sys::Format("{0:HH:mm}|{0:yyyy-MM-dd'T'}|{0:d}", t), "14:05|2026-03-07T|07.03.2026");
  EXPECT_EQ(DateTime(2026, 3, 7, 0, 0, 0, 45).ToString("hh:mm:ss.fff tt", Sys::CultureInfo::InvariantCulture()),
            "12:00:00.045 AM");
  EXPECT_EQ(t.ToString("s", Sys::CultureInfo::InvariantCulture()), "2026-03-07T14:05:09");
  EXPECT_EQ(t.ToString("t|tt", Sys::CultureInfo::GetCultureInfo("ko-KR")), "오|오후");
  // "/" and ":" are the culture's separators; quoted or escaped they are plain text.
  struct Separators {
    const char* culture;
    const char* text;
  };
  const Separators separators[] = {{"", "07/03/2026 14:05"},
                                   {"de-DE", "07.03.2026 14:05"},
                                   {"ko-KR", "07-03-2026 14:05"},
                                   {"id-ID", "07/03/2026 14.05"}};
  for (const auto& c : separators)
    EXPECT_EQ(t.ToString("dd/MM/yyyy HH:mm", Sys::CultureInfo::GetCultureInfo(c.culture)), c.text) << c.culture;
  EXPECT_EQ(t.ToString("dd'/'MM\\/yy H':'mm", Sys::CultureInfo::GetCultureInfo("de-DE")), "07/03/26 14:05");
  EXPECT_RAISES(t.ToString("Q"), Sys::FormatException, "Input string was not in a correct format.");
}

TEST(DateTimeTest, InjectedClockDrivesNowAndStopwatch) {
  Sys::ManualClock clock(DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc));
  Sys::ClockScope scope(clock);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 2, 3, 4, 5));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
  Sys::Stopwatch watch = Sys::Stopwatch::StartNew();
  clock.Advance(TimeSpan::FromMilliseconds(250));
  EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
  watch.Stop();
  clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
  EXPECT_FALSE(watch.IsRunning());
  watch.Start();
  clock.Advance(TimeSpan::FromMilliseconds(5));
  EXPECT_EQ(watch.Elapsed().Ticks(), 255 * TimeSpan::TicksPerMillisecond);
  watch.Restart();
  EXPECT_EQ(watch.ElapsedTicks(), 0);
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 2, 3, 4, 6, 255));
}

// The system clock is read directly while no other clock is set; setting it explicitly,
// inside another clock's scope, reads it again, and each scope's end gives back the clock before.
TEST(DateTimeTest, SystemClockSetAndRestoredAroundAnInjectedOne) {
  const Sys::IClock& system = Sys::SystemClock::Instance();
  ASSERT_EQ(&Sys::CurrentClock(), &system);
  auto systemTicks = [] {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  };
  auto nearSystem = [&] { return std::llabs(DateTime::UtcNow().Ticks() - systemTicks()) < TimeSpan::TicksPerSecond; };
  EXPECT_TRUE(nearSystem());
  {
    Sys::ManualClock clock(DateTime(2001, 2, 3, 4, 5, 6, 0, DateTimeKind::Utc));
    Sys::ClockScope scope(clock);
    EXPECT_EQ(&Sys::CurrentClock(), &clock);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2001, 2, 3, 4, 5, 6));
    {
      Sys::ClockScope again(system);
      EXPECT_EQ(&Sys::CurrentClock(), &system);
      EXPECT_TRUE(nearSystem());
    }
    EXPECT_EQ(&Sys::CurrentClock(), &clock);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2001, 2, 3, 4, 5, 6));
  }
  EXPECT_EQ(&Sys::CurrentClock(), &system);
  EXPECT_TRUE(nearSystem());
}

TEST(DateTimeTest, LocalConversionFollowsTheTimeZone) {
  // A fixed zone without daylight time: nine hours ahead.
  ZoneScope zone("KST-9");
  DateTime utc(2026, 6, 1, 20, 0, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local, DateTime(2026, 6, 2, 5, 0, 0));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(DateTime(2026, 6, 2, 5, 0, 0).ToUniversalTime(), utc);  // Unspecified counts as local
}

// Local conversions keep the offset of a quarter hour per thread: a transition
// inside the quarter hour and a zone set anew are both seen at once.
TEST(DateTimeTest, LocalOffsetFollowsTransitionsAndNewZones) {
  // Five hours behind, four in summer, from 2:07 local time on the second Sunday
  // in March (2026-03-08 07:07 UTC): a transition off the quarter hours.
  ZoneScope zone("EST5EDT,M3.2.0/2:07,M11.1.0");
  struct Case {
    int hour, minute, second;
    int localHour, localMinute;
  };
  for (const Case& c : {Case{6, 59, 0, 1, 59}, Case{7, 0, 0, 2, 0}, Case{7, 6, 59, 2, 6}, Case{7, 7, 0, 3, 7},
                        Case{7, 14, 59, 3, 14}, Case{7, 6, 0, 2, 6}, Case{7, 20, 0, 3, 20}}) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
    DateTime local = DateTime(2026, 3, 8, c.hour, c.minute, c.second, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(local, DateTime(2026, 3, 8, c.localHour, c.localMinute, c.second));
  }
  DateTime summer(2026, 6, 1, 20, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(summer.ToLocalTime(), DateTime(2026, 6, 1, 16, 0, 0));
  zone.Set("KST-9");  // the same instant again, in a new zone
  EXPECT_EQ(summer.ToLocalTime(), DateTime(2026, 6, 2, 5, 0, 0));
}

uint64_t PackDecimal(int year, int month, int day, int hour, int minute, int second) {
  return ((((uint64_t(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

uint64_t PackSecondOnly(int, int, int, int, int, int second) { return uint64_t(second); }

uint64_t PackedFields(const DateTime& t) {
  return PackDecimal(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

// The packed second kept per thread is Now()'s, in quarter-second steps across a
// new second, day, month, year and offset, before 1970 (not kept), at the end of
// time (clamped), and at once for a new zone or another packer within one second.
TEST(DateTimeTest, NowPackedIsNowToTheSecond) {
  ZoneScope zone("EST5EDT,M3.2.0/2:07,M11.1.0");
  Sys::ManualClock clock;
  Sys::ClockScope scope(clock);
  struct Case {
    const char* zone;
    DateTime utc;  // half a second before the change
  };
  for (const Case& c : {
           Case{"EST5EDT,M3.2.0/2:07,M11.1.0", DateTime(2026, 3, 8, 7, 6, 59, 500)},   // daylight time from 2:07
           Case{"EST5EDT,M3.2.0/2:07,M11.1.0", DateTime(2027, 1, 1, 4, 59, 59, 500)},  // a new local year
           Case{"EST5EDT,M3.2.0/2:07,M11.1.0", DateTime(2026, 5, 1, 3, 59, 59, 500)},  // a new local month
           Case{"KST-9", DateTime(2024, 2, 28, 14, 59, 59, 500)},                      // a leap day
           Case{"KST-9", DateTime(1969, 12, 31, 23, 59, 59, 500)},                     // universal 1970 begins
           Case{"KST-9", DateTime(9999, 12, 31, 14, 59, 59, 500)},                     // local time clamped
       }) {
    zone.Set(c.zone);
    clock.SetUtcNow(DateTime(c.utc.Ticks(), DateTimeKind::Utc));
    for (int step = 0; step < 5; ++step) {
      SCOPED_TRACE(testing::Message() << c.zone << " " << c.utc.ToString("s", Sys::CultureInfo::InvariantCulture())
                                      << " step " << step);
      EXPECT_EQ(DateTime::NowPacked(&PackDecimal), PackedFields(DateTime::Now()));
      clock.Advance(TimeSpan::FromMilliseconds(250));
    }
  }
  // Within one second: the last tick before 1970, a new zone, another packer.
  clock.SetUtcNow(DateTime(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc));
  zone.Set("UTC0");
  EXPECT_EQ(DateTime::NowPacked(&PackDecimal), PackDecimal(1969, 12, 31, 23, 59, 59));
  clock.SetUtcNow(DateTime(2026, 6, 1, 20, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(DateTime::NowPacked(&PackDecimal), PackDecimal(2026, 6, 1, 20, 0, 0));
  zone.Set("KST-9");
  EXPECT_EQ(DateTime::NowPacked(&PackDecimal), PackDecimal(2026, 6, 2, 5, 0, 0));
  EXPECT_EQ(DateTime::NowPacked(&PackSecondOnly), 0u);
  clock.Advance(TimeSpan::FromSeconds(7));
  EXPECT_EQ(DateTime::NowPacked(&PackSecondOnly), 7u);
}

// The system clock's path: the packed second agrees with the universal time read
// around it, and a zone set within the second is seen at once.
TEST(DateTimeTest, NowPackedReadsTheSystemClock) {
  ZoneScope zone("UTC0");
  for (int attempt = 0; attempt < 100; ++attempt) {
    zone.Set("UTC0");
    const DateTime before = DateTime::UtcNow();
    const uint64_t utc = DateTime::NowPacked(&PackDecimal);
    zone.Set("KST-9");
    const uint64_t korea = DateTime::NowPacked(&PackDecimal);
    const DateTime after = DateTime::UtcNow();
    if (before.Ticks() / TimeSpan::TicksPerSecond != after.Ticks() / TimeSpan::TicksPerSecond) continue;
    EXPECT_EQ(utc, PackedFields(before));
    EXPECT_EQ(korea, PackedFields(before.Add(TimeSpan::FromSeconds(9 * 3600))));
    return;
  }
  FAIL() << "every attempt straddled a second";
}

TEST(DateTimeTest, YearMonthDayTogether) {
  for (const DateTime& t : {DateTime(2026, 12, 31, 23, 59, 59), DateTime(2026, 12, 31, 0, 0, 0), DateTime(2027, 1, 1),
                            DateTime(2024, 2, 29), DateTime(1, 1, 1), DateTime(9999, 12, 31, 23, 59, 59)}) {
    int year = 0, month = 0, day = 0;
    t.GetYearMonthDay(year, month, day);
    EXPECT_EQ(year, t.Year());
    EXPECT_EQ(month, t.Month());
    EXPECT_EQ(day, t.Day());
  }
}

}  // namespace
