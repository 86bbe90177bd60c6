// The days worked out by independent calendar libraries (tests/data),
// one JSON object per day; see tests/data/README.md for the fields.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vardex::testing {

inline const std::vector<nlohmann::json>& ReferenceDays() {
  static const std::vector<nlohmann::json> days = [] {
    std::vector<nlohmann::json> out;
    std::ifstream in(VARDEX_TEST_DATA "/reference-days.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    }
    return out;
  }();
  return days;
}

}  // namespace vardex::testing
