// Whole jobs: the conversion report of a day written out as saved text,
// and the year calendar and almanac of every calendar code.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "events/factory.h"
#include "host/memory/window.h"
#include "report/display.h"

namespace {

using vardex::DayNumber;

void Report(benchmark::State& state, bool random) {
  vardex::host::TMemoryWindow window;
  vardex::TDisplay display(window);
  std::vector<DayNumber> days(4096);
  std::mt19937 rng(4096);
  std::uniform_int_distribution<DayNumber> pick(2305448 + vardex::JDOffset, 2597640 + vardex::JDOffset);
  for (std::size_t i = 0; i < days.size(); ++i)
    days[i] = random ? pick(rng) : 5113122 + static_cast<DayNumber>(i);
  std::size_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    display.ShowConversion(days[i++ % days.size()], 5113122, false);
    std::ostringstream out;
    display.SaveText(out);
    bytes += out.str().size();
  }
  benchmark::DoNotOptimize(bytes);
}

struct Year {
  int32_t code;
  const char* name;
  int32_t year;
};

constexpr Year kYears[] = {
    {vardex::kCodeGregorian, "gregorian", 2000}, {vardex::kCodeJulian, "julian", 2000},
    {vardex::kCodeRoman, "roman", 2000},         {vardex::kCodeRepublican, "republican", 208},
    {vardex::kCodeJewish, "jewish", 5760},       {vardex::kCodeIslamic, "islamic", 1420},
    {vardex::kCodeCoptic, "coptic", 1716},       {vardex::kCodeSaka, "saka", 1921},
    {vardex::kCodeChinese, "chinese", 4657},     {vardex::kCodeBahai, "bahai", 156},
    {vardex::kCodeEnglish, "english", 1752},
};

void Tabulate(benchmark::State& state, Year y, bool almanac) {
  vardex::host::TMemoryWindow window;
  vardex::TDisplay display(window);
  for (auto _ : state) {
    if (almanac) {
      display.ShowAlmanac(y.code, y.year, 5113122);
    } else {
      display.ShowYearCalendar(y.code, y.year);
    }
    benchmark::DoNotOptimize(display.LineCount());
  }
}

int Register() {
  benchmark::RegisterBenchmark("report/consecutive", [](benchmark::State& s) { Report(s, false); });
  benchmark::RegisterBenchmark("report/random", [](benchmark::State& s) { Report(s, true); });
  for (const Year& y : kYears) {
    benchmark::RegisterBenchmark((std::string("calendar/") + y.name).c_str(), [y](benchmark::State& s) {
      Tabulate(s, y, false);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("almanac/") + y.name).c_str(), [y](benchmark::State& s) {
      Tabulate(s, y, true);
    })->Unit(benchmark::kMicrosecond);
  }
  return 0;
}

const int registered = Register();

}  // namespace
