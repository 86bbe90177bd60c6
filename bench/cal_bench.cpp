// Conversion speed of the core engines: day number to date and back.
#include <benchmark/benchmark.h>

#include "cal/gregorian.h"
#include "cal/julian.h"

namespace {

template <typename Cal>
void BM_DayToDate(benchmark::State& state) {
  Cal cal;
  vardex::DayNumber n = 5113122;
  for (auto _ : state) {
    cal.SetDayNumber(n);
    benchmark::DoNotOptimize(cal.day);
    n = n < 5500000 ? n + 1 : 5113122;
  }
}

template <typename Cal>
void BM_DateToDay(benchmark::State& state) {
  Cal cal;
  int32_t y = 1;
  for (auto _ : state) {
    cal.SetDate(15, 6, y, 1, 0, 0);
    benchmark::DoNotOptimize(cal.dayNumber);
    y = y < 9999 ? y + 1 : 1;
  }
}

}  // namespace

BENCHMARK(BM_DayToDate<vardex::TCalGreg>);
BENCHMARK(BM_DayToDate<vardex::TCalJul>);
BENCHMARK(BM_DateToDay<vardex::TCalGreg>);
BENCHMARK(BM_DateToDay<vardex::TCalJul>);
