// What the brackets and caches buy: a year of consecutive days through the
// Chinese engine and the astronomical events should cost a small multiple
// of building one year's month table, while days far apart pay for a fresh
// estimate each time.
#include <benchmark/benchmark.h>

#include "cal/chinese.h"
#include "events/evastro.h"

namespace {

using vardex::DayNumber;
using vardex::TCalChi;
using vardex::TCEvAstro;

// Years far enough apart that no bracket or cache carries over.
constexpr int32_t kYears[] = {4661, 5200, 4300, 6500};

int32_t NextYear(std::size_t& i) { return kYears[i++ % std::size(kYears)]; }

// One year's month table, built from scratch.
void BM_MonthTable(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vardex::chi::BuildMonthTable(NextYear(i)));
  }
}

// A whole Chinese year of consecutive days, each set into the engine and
// asked for its astronomical events, as the almanac does.
void BM_YearOfDays(benchmark::State& state) {
  TCalChi c;
  TCEvAstro events(c);
  std::size_t i = 0;
  int64_t days = 0;
  for (auto _ : state) {
    const int32_t Y = NextYear(i);
    const DayNumber first = c.YearStart(Y, 0);
    const DayNumber end = c.YearStart(Y + 1, 0);
    for (DayNumber n = first; n < end; ++n) {
      c.SetDayNumber(n);
      benchmark::DoNotOptimize(events.DayEvents());
    }
    days += end - first;
  }
  state.SetItemsProcessed(days);
}

// The same work per day on days far apart: every question re-estimates.
void BM_ScatteredDays(benchmark::State& state) {
  TCalChi c;
  TCEvAstro events(c);
  std::size_t i = 0;
  for (auto _ : state) {
    c.SetDayNumber(c.YearStart(NextYear(i), 0) + 100);
    benchmark::DoNotOptimize(events.DayEvents());
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_MonthTable);
BENCHMARK(BM_YearOfDays);
BENCHMARK(BM_ScatteredDays);
