// Day numbers in failure messages read "5113122 (2000-01-01 Greg.)".
#pragma once

#include <string>

#include "base/format.h"
#include "cal/gregorian.h"

namespace vardex::testing {

inline std::string DayLabel(DayNumber n) {
  TCalGreg g(n);
  return Format("%d (%04d-%02d-%02d%s Greg.)", n, g.year, g.month, g.day, g.bc ? " B.C." : "");
}

}  // namespace vardex::testing
