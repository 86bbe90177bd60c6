// JSON as the program writes it: one compact object per line, UTF-8.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vardex::formats {

// Compact text and a line end; bytes that are not UTF-8 become U+FFFD.
std::string DumpJson(const nlohmann::ordered_json& j);

}  // namespace vardex::formats
