// The Roman numeral parser and the pieces of a Roman date typed by hand;
// a numeral that parses to a value the formatter writes reads back whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cal/roman.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t value = vardex::rom::ParseNumeral(text);
  (void)vardex::rom::CountCodeOfText(text);
  (void)vardex::rom::KindOfText(text);
  (void)vardex::rom::MonthOfText(text);
  if (value >= 1 && value <= 39999) {
    const std::string written = vardex::rom::FormatNumeral(value);
    if (vardex::rom::ParseNumeral(written) != value) __builtin_trap();
  }
  return 0;
}
