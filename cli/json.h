// The command line's JSON: one compact object per line, UTF-8.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/display.h"

namespace vardex::cli {

// Result lines as [{kind, text}], a blank line's text empty.
nlohmann::ordered_json LinesJson(const std::vector<TDisplay::ResText>& lines);

// Compact text and a line end; bytes that are not UTF-8 become U+FFFD.
std::string DumpJson(const nlohmann::ordered_json& j);

}  // namespace vardex::cli
