// Conversion speed of the Japanese era engine, day number to fields and
// fields to day number, by the engine and by the free functions, over
// 16 384 consecutive days from 1 January 2000 and 16 384 random days of
// 1873-2400, beside ICU's japanese calendar doing the same.
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "cal/japanese.h"
#include "icu_calendar.h"

namespace {

using vardex::bench::IcuCalendar;
using vardex::bench::ToUDate;

using vardex::DayNumber;
using vardex::jap::TJapaneseDate;

constexpr std::size_t kDays = 16384;
constexpr DayNumber kFirst2000 = 5113122;                    // 1 January 2000
constexpr DayNumber kLast2400 = 2597640 + vardex::JDOffset;  // 31 December 2400

std::vector<DayNumber> Days(bool random) {
  std::vector<DayNumber> days(kDays);
  if (!random) {
    for (std::size_t i = 0; i < kDays; ++i) days[i] = kFirst2000 + static_cast<DayNumber>(i);
    return days;
  }
  std::mt19937 rng(1873);
  std::uniform_int_distribution<DayNumber> pick(vardex::jap::kFirstDay, kLast2400);
  for (DayNumber& d : days) d = pick(rng);
  return days;
}

std::vector<TJapaneseDate> Dates(bool random) {
  std::vector<TJapaneseDate> dates;
  for (DayNumber n : Days(random)) dates.push_back(*vardex::jap::DateOfDay(n));
  return dates;
}

void EngineDayToFields(benchmark::State& state, bool random) {
  const auto days = Days(random);
  vardex::TCalJap cal;
  int64_t sum = 0;
  for (auto _ : state) {
    for (DayNumber n : days) {
      cal.SetDayNumber(n);
      sum += cal.day + cal.month + cal.year + cal.era;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void EngineFieldsToDay(benchmark::State& state, bool random) {
  const auto dates = Dates(random);
  vardex::TCalJap cal;
  int64_t sum = 0;
  for (auto _ : state) {
    for (const TJapaneseDate& d : dates) {
      cal.Set(d);
      sum += cal.dayNumber;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void FreeDayToFields(benchmark::State& state, bool random) {
  const auto days = Days(random);
  int64_t sum = 0;
  for (auto _ : state) {
    for (DayNumber n : days) {
      const auto d = vardex::jap::DateOfDay(n);
      sum += d->day + d->month + d->eraYear + d->era;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void FreeFieldsToDay(benchmark::State& state, bool random) {
  const auto dates = Dates(random);
  int64_t sum = 0;
  for (auto _ : state) {
    for (const TJapaneseDate& d : dates) sum += *vardex::jap::DayOfDate(d);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void IcuDayToFields(benchmark::State& state, bool random) {
  auto cal = IcuCalendar("en@calendar=japanese");
  if (!cal) {
    state.SkipWithError("ICU has no japanese calendar");
    return;
  }
  const auto days = Days(random);
  UErrorCode status = U_ZERO_ERROR;
  int64_t sum = 0;
  for (auto _ : state) {
    for (DayNumber n : days) {
      cal->setTime(ToUDate(n), status);
      sum += cal->get(UCAL_DATE, status) + cal->get(UCAL_MONTH, status) + cal->get(UCAL_YEAR, status) +
             cal->get(UCAL_ERA, status);
    }
    benchmark::DoNotOptimize(sum);
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void IcuFieldsToDay(benchmark::State& state, bool random) {
  auto cal = IcuCalendar("en@calendar=japanese");
  if (!cal) {
    state.SkipWithError("ICU has no japanese calendar");
    return;
  }
  UErrorCode status = U_ZERO_ERROR;
  struct F {
    int32_t era, year, month, day;
  };
  std::vector<F> fields;
  for (DayNumber n : Days(random)) {
    cal->setTime(ToUDate(n), status);
    fields.push_back({cal->get(UCAL_ERA, status), cal->get(UCAL_YEAR, status), cal->get(UCAL_MONTH, status),
                      cal->get(UCAL_DATE, status)});
  }
  double sum = 0;
  for (auto _ : state) {
    for (const F& f : fields) {
      cal->clear();
      cal->set(UCAL_ERA, f.era);
      cal->set(f.year, f.month, f.day);
      sum += cal->getTime(status);
    }
    benchmark::DoNotOptimize(sum);
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

}  // namespace

BENCHMARK_CAPTURE(EngineDayToFields, consecutive, false);
BENCHMARK_CAPTURE(EngineDayToFields, random, true);
BENCHMARK_CAPTURE(FreeDayToFields, consecutive, false);
BENCHMARK_CAPTURE(FreeDayToFields, random, true);
BENCHMARK_CAPTURE(IcuDayToFields, consecutive, false);
BENCHMARK_CAPTURE(IcuDayToFields, random, true);
BENCHMARK_CAPTURE(EngineFieldsToDay, consecutive, false);
BENCHMARK_CAPTURE(EngineFieldsToDay, random, true);
BENCHMARK_CAPTURE(FreeFieldsToDay, consecutive, false);
BENCHMARK_CAPTURE(FreeFieldsToDay, random, true);
BENCHMARK_CAPTURE(IcuFieldsToDay, consecutive, false);
BENCHMARK_CAPTURE(IcuFieldsToDay, random, true);
