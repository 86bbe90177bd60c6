#include "cli/json.h"

#include "report/jsonreport.h"

namespace vardex::cli {

nlohmann::ordered_json LinesJson(const std::vector<TDisplay::ResText>& lines) {
  return ReportLinesJson(lines);
}

}  // namespace vardex::cli
