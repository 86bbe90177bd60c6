// Umm al-Qura conversion speed, day number to fields and fields to day
// number, over 16 384 consecutive days from 1 January 2000 and 16 384
// random days of the table: the engine, its free functions, and ICU's
// islamic-umalqura calendar on the same days. ICU is a dependency of the
// comparison only (link ICU::uc and ICU::i18n).
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "cal/umalqura.h"
#include "icu_calendar.h"

namespace {

using vardex::bench::IcuCalendar;
using vardex::bench::ToUDate;

using vardex::DayNumber;
using vardex::TCalDate;
using vardex::TCalUmq;
namespace umq = vardex::umq;

constexpr std::size_t kDays = 16384;
constexpr DayNumber kFirst2000 = 5113122;  // 1 January 2000

std::vector<DayNumber> Days(bool random) {
  std::vector<DayNumber> days(kDays);
  if (!random) {
    for (std::size_t i = 0; i < kDays; ++i) days[i] = kFirst2000 + static_cast<DayNumber>(i);
    return days;
  }
  std::mt19937 rng(1300);
  std::uniform_int_distribution<DayNumber> pick(umq::kFirstDay, umq::kLastDay);
  for (DayNumber& d : days) d = pick(rng);
  return days;
}

std::vector<TCalDate> DatesOf(const std::vector<DayNumber>& days) {
  std::vector<TCalDate> dates(days.size());
  for (std::size_t i = 0; i < days.size(); ++i) umq::FieldsOf(days[i], dates[i]);
  return dates;
}

void EngineDayToFields(benchmark::State& state, bool random) {
  const auto days = Days(random);
  TCalUmq cal;
  int64_t sum = 0;
  for (auto _ : state) {
    for (const DayNumber d : days) {
      cal.SetDayNumber(d);
      sum += cal.day + cal.month + cal.year;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void EngineFieldsToDay(benchmark::State& state, bool random) {
  const auto dates = DatesOf(Days(random));
  TCalUmq cal;
  int64_t sum = 0;
  for (auto _ : state) {
    for (const TCalDate& d : dates) {
      cal.SetDate(d.day, d.month, d.year, 0, 0, 0);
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
    for (const DayNumber d : days) {
      TCalDate f{};
      umq::FieldsOf(d, f);
      sum += f.day + f.month + f.year;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void FreeFieldsToDay(benchmark::State& state, bool random) {
  const auto dates = DatesOf(Days(random));
  int64_t sum = 0;
  for (auto _ : state) {
    for (const TCalDate& d : dates) sum += umq::DayOf(d.day, d.month, d.year);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void IcuDayToFields(benchmark::State& state, bool random) {
  auto cal = IcuCalendar("en@calendar=islamic-umalqura");
  if (!cal) {
    state.SkipWithError("ICU has no islamic-umalqura");
    return;
  }
  const auto days = Days(random);
  int64_t sum = 0;
  UErrorCode status = U_ZERO_ERROR;
  for (auto _ : state) {
    for (const DayNumber d : days) {
      cal->setTime(ToUDate(d), status);
      sum +=
          cal->get(UCAL_DATE, status) + cal->get(UCAL_MONTH, status) + cal->get(UCAL_EXTENDED_YEAR, status);
    }
    benchmark::DoNotOptimize(sum);
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

void IcuFieldsToDay(benchmark::State& state, bool random) {
  auto cal = IcuCalendar("en@calendar=islamic-umalqura");
  if (!cal) {
    state.SkipWithError("ICU has no islamic-umalqura");
    return;
  }
  const auto dates = DatesOf(Days(random));
  int64_t sum = 0;
  UErrorCode status = U_ZERO_ERROR;
  for (auto _ : state) {
    for (const TCalDate& d : dates) {
      cal->clear();
      cal->set(UCAL_ERA, 0);
      cal->set(d.year, d.month - 1, d.day);
      sum += cal->get(UCAL_JULIAN_DAY, status);
    }
    benchmark::DoNotOptimize(sum);
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kDays));
}

int Register() {
  using Run = void (*)(benchmark::State&, bool);
  struct Row {
    const char* name;
    Run run;
  };
  const std::array<Row, 6> rows = {{
      {"day_to_fields/%s/umalqura/vardex", EngineDayToFields},
      {"fields_to_day/%s/umalqura/vardex", EngineFieldsToDay},
      {"day_to_fields/%s/umalqura/vardex_free", FreeDayToFields},
      {"fields_to_day/%s/umalqura/vardex_free", FreeFieldsToDay},
      {"day_to_fields/%s/umalqura/icu", IcuDayToFields},
      {"fields_to_day/%s/umalqura/icu", IcuFieldsToDay},
  }};
  for (const bool random : {false, true}) {
    for (const Row& r : rows) {
      std::array<char, 80> name{};
      std::snprintf(name.data(), name.size(), r.name, random ? "random" : "consecutive");
      benchmark::RegisterBenchmark(name.data(), r.run, random);
    }
  }
  return 0;
}

const int registered = Register();

}  // namespace
