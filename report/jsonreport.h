// The conversion report and the tabulations as JSON, shared by the command
// line and the C library so that both write the same objects.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "report/display.h"

namespace vardex {

// Result lines as [{kind, text}], a blank line's text empty.
nlohmann::ordered_json ReportLinesJson(const std::vector<TDisplay::ResText>& lines);

// The last conversion the display showed: its day, calendars and lines.
nlohmann::ordered_json ConversionJson(const TDisplay& display);

// A year calendar or an almanac the display shows: its title and lines.
nlohmann::ordered_json TabulationJson(const TDisplay& display);

}  // namespace vardex
