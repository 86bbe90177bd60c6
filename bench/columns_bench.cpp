// The streaming commands end to end, input text to output text: `vardex
// columns` on a plain date column with arithmetic calendars added, and
// `vardex convert jd - --short`. Items are rows and days.
#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {

constexpr int kRows = 100000;

// Counts what is written and keeps none of it.
class TNullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Dates in the three forms a column may hold, over four centuries.
std::string DateColumn() {
  std::string csv = "id,date,note\n";
  for (int i = 0; i < kRows; ++i) {
    const int year = 1600 + i % 400, month = 1 + i % 12, day = 1 + i % 28;
    csv += std::to_string(i) + ",";
    switch (i % 3) {
      case 0:
        csv += std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
        break;
      case 1:
        csv += std::to_string(year) + "-" + (month < 10 ? "0" : "") + std::to_string(month) + "-" +
               (day < 10 ? "0" : "") + std::to_string(day);
        break;
      default:
        csv += std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year);
    }
    csv += ",x\n";
  }
  return csv;
}

void RunCommand(benchmark::State& state, const std::vector<std::string>& args, const std::string& input) {
  TNullBuffer null;
  std::ostream out(&null);
  std::ostringstream err;
  for (auto _ : state) {
    std::istringstream in(input);
    const int status = vardex::cli::Run(args, in, out, err);
    if (status != 0) state.SkipWithError("the command failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ColumnsArithmetic(benchmark::State& state) {
  RunCommand(state,
             {"columns", "--from", "gregorian", "--column", "date", "--to",
              "gregorian,julian,republican,islamic,egyptian,coptic,saka,bahai", "--today", "2026-12-13"},
             DateColumn());
}

void BM_ColumnsJulianDayOnly(benchmark::State& state) {
  RunCommand(state, {"columns", "--from", "gregorian", "--column", "2", "--to", "gregorian"}, DateColumn());
}

// Consecutive days from 1 January 1900, as a stream of a long range would be.
void BM_ConvertJulianDaysShort(benchmark::State& state) {
  std::string days;
  for (int i = 0; i < kRows; ++i) days += std::to_string(2415021 + i) + "\n";
  RunCommand(state, {"convert", "jd", "-", "--short", "--today", "2026-12-13"}, days);
}

}  // namespace

BENCHMARK(BM_ColumnsArithmetic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnsJulianDayOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertJulianDaysShort)->Unit(benchmark::kMillisecond);
