// The command line's JSON of report lines; formats/json.h writes it out.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "report/display.h"

namespace vardex::cli {

// Result lines as [{kind, text}], a blank line's text empty.
nlohmann::ordered_json LinesJson(const std::vector<TDisplay::ResText>& lines);

}  // namespace vardex::cli
