// The ISO 8601 and EDTF reader: any text is a day or a refusal, and a day
// accepted reads back from its own ISO text. The same text goes through
// the Gregorian cell reader of a CSV column.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/input.h"
#include "formats/cells.h"
#include "formats/iso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vardex::formats;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const vardex::DayNumber n = ParseIsoDay(text);
    if (ParseIsoDay(IsoText(n)) != n) std::abort();
  } catch (const vardex::TInputError&) {
  }
  static TDateCellReader gregorian("gregorian");
  try {
    vardex::DayNumber day = 0;
    gregorian.Read(text, day);
  } catch (const vardex::TInputError&) {
  }
  return 0;
}
