// The day finder over 3 000 years (A.D. 1000-3999): clues that narrow the
// search to a few days a year, clues that only filter (a walk of every
// day), and the relations to a feast. The request is that each answers in
// well under 0.2 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "report/finder.h"

namespace {

constexpr vardex::DayNumber kToday = 5124000;  // in 2029

void Run(benchmark::State& state, std::vector<std::string> clues, const char* in = "gregorian") {
  vardex::finder::TFindRequest r;
  r.clues = std::move(clues);
  r.in = in;
  r.since = 1000;
  r.until = 3999;
  r.today = kToday;
  std::size_t found = 0;
  for (auto _ : state) {
    const auto days = vardex::finder::Find(r);
    found = days.size();
    benchmark::DoNotOptimize(days.data());
  }
  state.counters["days"] = static_cast<double>(found);
}

// A walk of every day: no clue narrows.
void BM_FridayThe13th(benchmark::State& state) { Run(state, {"weekday=friday", "day=13"}); }
void BM_FridayThe13thJulian(benchmark::State& state) {
  Run(state, {"weekday=friday", "day=13", "month=10"}, "julian");
}
// A date a year, then the filters.
void BM_EasterOn25April(benchmark::State& state) { Run(state, {"feast=Easter Day", "date=25 April"}); }
void BM_JewishNewYearOnASunday(benchmark::State& state) { Run(state, {"jewish=1 Tishri", "weekday=sunday"}); }
void BM_PassoverAtFullMoon(benchmark::State& state) { Run(state, {"feast=Passover", "moon=full"}); }
void BM_NamedSunday(benchmark::State& state) { Run(state, {"feast=Sunday: Trinity 3"}); }
void BM_Ramadan(benchmark::State& state) { Run(state, {"feast=Ramadan", "weekday=friday"}); }
void BM_FullMoons(benchmark::State& state) { Run(state, {"moon=full"}); }
void BM_SpringMondays(benchmark::State& state) { Run(state, {"season=spring", "weekday=monday"}); }
// Relations: the first day after each feast that fits.
void BM_TuesdayAfterStLuke(benchmark::State& state) { Run(state, {"weekday=tuesday", "after=St Luke"}); }
void BM_FullMoonAfterJewishNewYear(benchmark::State& state) {
  Run(state, {"moon=full", "after=Jewish New Year"});
}
void BM_StLukeInARegnalYear(benchmark::State& state) {
  Run(state, {"weekday=tuesday", "after=St Luke", "regnal=Henry VI:5"});
}

BENCHMARK(BM_FridayThe13th)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FridayThe13thJulian)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EasterOn25April)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JewishNewYearOnASunday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassoverAtFullMoon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NamedSunday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ramadan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMoons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpringMondays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuesdayAfterStLuke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMoonAfterJewishNewYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StLukeInARegnalYear)->Unit(benchmark::kMillisecond);

}  // namespace
