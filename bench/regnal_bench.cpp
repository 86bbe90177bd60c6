// Conversion speed of the English regnal engine: day number to regnal date
// (through the historical calendar and the reign table) and back, and the
// almanac's summary of a year's reigns.
#include <benchmark/benchmark.h>

#include "cal/historical.h"
#include "cal/regnal.h"

namespace {

constexpr vardex::DayNumber kToday = 5123000;  // in 2027

void BM_RegnalDayToDate(benchmark::State& state) {
  vardex::TCalReg cal(kToday);
  vardex::DayNumber n = vardex::reg::kFirstDay;
  for (auto _ : state) {
    cal.SetDayNumber(n);
    benchmark::DoNotOptimize(cal.year);
    n = n < kToday ? n + 1 : vardex::reg::kFirstDay;
  }
}

void BM_RegnalDateToDay(benchmark::State& state) {
  vardex::TCalReg cal(kToday);
  int32_t reign = 0;
  for (auto _ : state) {
    cal.Set(vardex::TRegnalDate{.day = 15, .month = 6, .regnalYear = 1, .reign = reign});
    benchmark::DoNotOptimize(cal.dayNumber);
    reign = reign + 1 < vardex::reg::kReignCount ? reign + 1 : 0;
  }
}

void BM_RegnalReignSummary(benchmark::State& state) {
  vardex::TCalJG english;
  int32_t year = 1470;
  for (auto _ : state) {
    const vardex::DayNumber first = english.YearStart(year, 0);
    const vardex::DayNumber last = english.YearStart(year + 1, 0) - 1;
    vardex::TCalReg cal(kToday);
    benchmark::DoNotOptimize(cal.ReignSummary(english, first, last));
    year = year < 1700 ? year + 1 : 1470;
  }
}

}  // namespace

BENCHMARK(BM_RegnalDayToDate);
BENCHMARK(BM_RegnalDateToDay);
BENCHMARK(BM_RegnalReignSummary);
