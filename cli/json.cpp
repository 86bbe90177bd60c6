#include "cli/json.h"

namespace vardex::cli {

nlohmann::ordered_json LinesJson(const std::vector<TDisplay::ResText>& lines) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const TDisplay::ResText& line : lines)
    out.push_back({{"kind", line.kind}, {"text", line.text.value_or("")}});
  return out;
}

}  // namespace vardex::cli
