// Conversion speed of every engine, day number to fields and fields to day
// number, over 16 384 consecutive days and 16 384 random days of 1600-2400
// (clipped to each engine's days), beside ICU's calendars for the
// reckonings both have, and a bare civil-from-days loop as the floor.
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cal/armenian.h"
#include "cal/bahai.h"
#include "cal/byzantine.h"
#include "cal/chinese.h"
#include "cal/ethiopic.h"
#include "cal/gregorian.h"
#include "cal/historical.h"
#include "cal/isoweek.h"
#include "cal/jewish.h"
#include "cal/julian.h"
#include "cal/mayan.h"
#include "cal/persian.h"
#include "cal/republican.h"
#include "cal/roman.h"
#include "cal/tabular.h"
#include "icu_calendar.h"

namespace {

using vardex::bench::IcuCalendar;
using vardex::bench::ToUDate;

using vardex::DayNumber;
using Fields = std::array<int32_t, 6>;

constexpr std::size_t kDays = 16384;
constexpr DayNumber kFirst2000 = 5113122;                     // 1 January 2000
constexpr DayNumber kFirst1600 = 2305448 + vardex::JDOffset;  // 1 January 1600
constexpr DayNumber kLast2400 = 2597640 + vardex::JDOffset;   // 31 December 2400

// The days of one run: consecutive from 1 January 2000, or random in
// 1600-2400 from a fixed seed, never before `first`.
std::vector<DayNumber> Days(bool random, DayNumber first, DayNumber last = kLast2400) {
  std::vector<DayNumber> days(kDays);
  if (!random) {
    const DayNumber start = std::max(kFirst2000, first);
    for (std::size_t i = 0; i < kDays; ++i) days[i] = start + static_cast<DayNumber>(i);
    return days;
  }
  std::mt19937 rng(1600);
  std::uniform_int_distribution<DayNumber> pick(std::max(kFirst1600, first), std::min(kLast2400, last));
  for (DayNumber& d : days) d = pick(rng);
  return days;
}

// What SetDate takes to give the engine's day back.
template <typename Cal>
Fields FieldsOf(const Cal& c) {
  return {c.day, c.MonthInYear(), c.year, 1, 0, c.bc};
}
template <>
Fields FieldsOf(const vardex::TCalRom& c) {
  return {c.day, c.kind, c.month, c.year, 1, 0};
}
template <>
Fields FieldsOf(const vardex::TCalMay& c) {
  Fields f{};
  c.GetCycleDate(f[0], f[1], f[2], f[3], f[4]);
  return f;
}

template <typename Cal>
void DayToFields(benchmark::State& state, bool random, DayNumber first) {
  const auto days = Days(random, first);
  Cal cal;
  int64_t sum = 0;
  for (auto _ : state) {
    for (DayNumber d : days) {
      cal.SetDayNumber(d);
      sum += cal.day + cal.month + cal.year;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

template <typename Cal>
void FieldsToDay(benchmark::State& state, bool random, DayNumber first) {
  const auto days = Days(random, first);
  std::vector<Fields> fields;
  Cal cal;
  for (DayNumber d : days) {
    cal.SetDayNumber(d);
    fields.push_back(FieldsOf(cal));
    Cal check;
    check.SetDate(fields.back()[0], fields.back()[1], fields.back()[2], fields.back()[3], fields.back()[4],
                  fields.back()[5]);
    if (check.dayNumber != d) {
      state.SkipWithError("the fields do not give the day back");
      return;
    }
  }
  int64_t sum = 0;
  for (auto _ : state) {
    for (const Fields& f : fields) {
      cal.SetDate(f[0], f[1], f[2], f[3], f[4], f[5]);
      sum += cal.dayNumber;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

// The ISO engine is made from a day number and has no SetDate.
void IsoDayToFields(benchmark::State& state, bool random) {
  const auto days = Days(random, vardex::iso::kFirstDay);
  int64_t sum = 0;
  for (auto _ : state) {
    for (DayNumber d : days) {
      const vardex::TCalISO iso(d);
      sum += iso.day + iso.week + iso.year;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

// The floor: proleptic Gregorian year, month and day from a day count,
// with no table and no branch on the era.
void CivilFromDays(benchmark::State& state, bool random) {
  const auto days = Days(random, 0);
  int64_t sum = 0;
  for (auto _ : state) {
    for (DayNumber d : days) {
      const int64_t z = int64_t{d} - (2440588 + vardex::JDOffset) + 719468;
      const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
      const int64_t doe = z - era * 146097;
      const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
      const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
      const int64_t mp = (5 * doy + 2) / 153;
      const int64_t day = doy - (153 * mp + 2) / 5 + 1;
      const int64_t month = mp < 10 ? mp + 3 : mp - 9;
      sum += day + month + yoe + era * 400 + (month <= 2);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void IcuDayToFields(benchmark::State& state, const char* locale, bool pure, bool random, DayNumber first) {
  auto cal = IcuCalendar(locale, pure);
  if (!cal) {
    state.SkipWithError("ICU has no such calendar");
    return;
  }
  const auto days = Days(random, first);
  int64_t sum = 0;
  UErrorCode status = U_ZERO_ERROR;
  for (auto _ : state) {
    for (DayNumber d : days) {
      cal->setTime(ToUDate(d), status);
      sum +=
          cal->get(UCAL_DATE, status) + cal->get(UCAL_MONTH, status) + cal->get(UCAL_EXTENDED_YEAR, status);
    }
    benchmark::DoNotOptimize(sum);
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void IcuFieldsToDay(benchmark::State& state, const char* locale, bool pure, bool random, DayNumber first) {
  auto cal = IcuCalendar(locale, pure);
  if (!cal) {
    state.SkipWithError("ICU has no such calendar");
    return;
  }
  const auto days = Days(random, first);
  UErrorCode status = U_ZERO_ERROR;
  struct F {
    int32_t era, year, month, leap, day;
  };
  std::vector<F> fields;
  for (DayNumber d : days) {
    cal->setTime(ToUDate(d), status);
    fields.push_back({cal->get(UCAL_ERA, status), cal->get(UCAL_YEAR, status), cal->get(UCAL_MONTH, status),
                      cal->get(UCAL_IS_LEAP_MONTH, status), cal->get(UCAL_DATE, status)});
  }
  double sum = 0;
  for (auto _ : state) {
    for (const F& f : fields) {
      cal->clear();
      cal->set(UCAL_ERA, f.era);
      cal->set(f.year, f.month, f.day);
      cal->set(UCAL_IS_LEAP_MONTH, f.leap);
      sum += cal->getTime(status);
    }
    benchmark::DoNotOptimize(sum);
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

struct Engine {
  const char* name;
  DayNumber first;
  std::function<void(benchmark::State&, bool, DayNumber)> dayToFields;
  std::function<void(benchmark::State&, bool, DayNumber)> fieldsToDay;
  const char* icuLocale;  // null: ICU has no such calendar
  bool icuPureGregorian;
};

template <typename Cal>
Engine Make(const char* name, DayNumber first, const char* icu = nullptr, bool pure = false) {
  return {name, first, DayToFields<Cal>, FieldsToDay<Cal>, icu, pure};
}

int Register() {
  using namespace vardex;
  const std::vector<Engine> engines = {
      Make<TCalGreg>("gregorian", 1, "en@calendar=gregorian", true),
      Make<TCalJul>("julian", 1),
      Make<TCalJG>("historical", 1),
      Make<TCalRom>("roman", rom::kFirstDay),
      Make<TCalFrr>("republican", frr::kFirstDay),
      Make<TCalJew>("jewish", jew::kFirstDay, "en@calendar=hebrew"),
      Make<TCalIsl>("islamic", tab::kIslamicFirstDay, "en@calendar=islamic-civil"),
      Make<TCalEgy>("egyptian", tab::kEgyptianFirstDay),
      Make<TCalCop>("coptic", tab::kCopticFirstDay, "en@calendar=coptic"),
      Make<TCalSak>("saka", tab::kSakaFirstDay, "en@calendar=indian"),
      Make<TCalBah>("bahai", bah::kFirstDay),
      Make<TCalMay>("mayan", may::kFirstDay),
      Make<TCalChi>("chinese", chi::kFirstDay, "en@calendar=chinese"),
      Make<TCalEth>("ethiopic", eth::kFirstDay, "en@calendar=ethiopic"),
      Make<TCalEthAlem>("ethiopic-amete-alem", eth::kAmeteAlemFirstDay, "en@calendar=ethiopic-amete-alem"),
      // ICU's "persian" is the 33-year rule and ours reads each Nowruz from a
      // table of years: the days differ outside 1178..1634 A.P., the work
      // per day is alike.
      Make<TCalPer>("persian", per::kFirstDay, "en@calendar=persian"),
      Make<TCalArm>("armenian", arm::kFirstDay),
      Make<TCalByz>("byzantine", byz::kFirstDay),
  };
  for (const bool random : {false, true}) {
    const std::string order = random ? "random" : "consecutive";
    benchmark::RegisterBenchmark(("day_to_fields/" + order + "/floor/civil_from_days").c_str(),
                                 [random](benchmark::State& s) { CivilFromDays(s, random); });
    benchmark::RegisterBenchmark(("day_to_fields/" + order + "/iso/vardex").c_str(),
                                 [random](benchmark::State& s) { IsoDayToFields(s, random); });
    for (const Engine& e : engines) {
      const std::string tail = std::string(e.name) + "/";
      benchmark::RegisterBenchmark(("day_to_fields/" + order + "/" + tail + "vardex").c_str(),
                                   [e, random](benchmark::State& s) { e.dayToFields(s, random, e.first); });
      benchmark::RegisterBenchmark(("fields_to_day/" + order + "/" + tail + "vardex").c_str(),
                                   [e, random](benchmark::State& s) { e.fieldsToDay(s, random, e.first); });
      if (!e.icuLocale) continue;
      benchmark::RegisterBenchmark(("day_to_fields/" + order + "/" + tail + "icu").c_str(),
                                   [e, random](benchmark::State& s) {
                                     IcuDayToFields(s, e.icuLocale, e.icuPureGregorian, random, e.first);
                                   });
      benchmark::RegisterBenchmark(("fields_to_day/" + order + "/" + tail + "icu").c_str(),
                                   [e, random](benchmark::State& s) {
                                     IcuFieldsToDay(s, e.icuLocale, e.icuPureGregorian, random, e.first);
                                   });
    }
  }
  return 0;
}

const int registered = Register();

}  // namespace
