// Conversion speed of the Islamic, Bahá’í, Jewish and Mayan engines: day
// number to date and back. The Jewish engine finds its year through the
// Julian calendar and three year starts, so it is the slow one.
#include <benchmark/benchmark.h>

#include "cal/bahai.h"
#include "cal/jewish.h"
#include "cal/mayan.h"
#include "cal/tabular.h"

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
    cal.SetDate(15, 6, y, 0, 0, 0);
    benchmark::DoNotOptimize(cal.dayNumber);
    y = y < 8000 ? y + 1 : 1;
  }
}

}  // namespace

BENCHMARK(BM_DayToDate<vardex::TCalIsl>);
BENCHMARK(BM_DayToDate<vardex::TCalBah>);
BENCHMARK(BM_DayToDate<vardex::TCalJew>);
BENCHMARK(BM_DayToDate<vardex::TCalMay>);
BENCHMARK(BM_DateToDay<vardex::TCalIsl>);
BENCHMARK(BM_DateToDay<vardex::TCalBah>);
BENCHMARK(BM_DateToDay<vardex::TCalJew>);
