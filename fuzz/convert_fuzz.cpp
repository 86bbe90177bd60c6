// Every `convert` field parser: the first byte picks the calendar (and,
// past the table's size, the more calendars in the report), the rest are
// the words typed after it. A date that is accepted is reported.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/inputs.h"
#include "host/memory/window.h"
#include "report/display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vardex::cli;
  if (size == 0) return 0;
  const auto& inputTable = InputReaders();
  const TInputReader& reckoning = inputTable[data[0] % inputTable.size()];
  const bool more = (data[0] / inputTable.size()) % 2 == 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const TInputContext context{5113122 + 9843};  // 2026-12-13
  try {
    std::vector<TFlagSpec> flags = reckoning.flags;
    flags.push_back({"--tabular", 0});
    const TArgs args = SplitArgs(SplitWords(text), flags);
    const auto days = reckoning.Parse(args, context);
    vardex::host::TMemoryWindow window;
    vardex::TDisplay display(window);
    if (more) display.SetMoreCalendars({vardex::kMoreOrder.begin(), vardex::kMoreOrder.end()});
    display.SetUmmAlQuraTabular(args.Has("--tabular"));
    for (vardex::DayNumber day : days) {
      display.ShowConversion(day, context.today, false);
      std::ostringstream saved;
      display.SaveText(saved);
    }
  } catch (const TUsageError&) {
  }
  return 0;
}
