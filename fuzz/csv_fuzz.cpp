// `vardex columns` on any bytes: the first picks the reckoning of the
// column, the second the column; the rest is the CSV file. The status is
// always 0, 1 or 2, and a converted file has one record for each read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cal/registry.h"
#include "cli/cli.h"
#include "formats/csv.h"

namespace {

std::size_t CountRecords(const std::string& text) {
  std::istringstream in(text);
  vardex::formats::TCsvReader reader(in);
  std::vector<std::string> fields;
  std::size_t count = 0, records = 0;
  while (reader.Next(fields, count)) ++records;
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string from =
      vardex::Reckoning(vardex::kColumnsFromOrder[data[0] % vardex::kColumnsFromOrder.size()]).name;
  const std::string column = std::to_string(1 + data[1] % 4);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::istringstream in(text);
  std::ostringstream out, err;
  const int status = vardex::cli::Run(
      {"columns", "--from", from, "--column", column, "--to", "all", "--today", "2026-12-13"}, in, out, err);
  if (status < 0 || status > 2) std::abort();
  if (status != 2 && CountRecords(out.str()) != CountRecords(text)) std::abort();
  return 0;
}
