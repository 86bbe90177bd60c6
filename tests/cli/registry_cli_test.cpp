// The command line's tables come from the registry: every row it lists is
// read, in the registry's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "cal/registry.h"
#include "cli/args.h"
#include "cli/inputs.h"

namespace vardex::cli {
namespace {

TEST(RegistryCli, ConvertReadsEveryListedReckoningInOrder) {
  const std::vector<TInputReader>& readers = InputReaders();
  // Every listed reckoning, then the readers that are not reckonings: a
  // date as written in a place, and a GEDCOM date value.
  ASSERT_EQ(readers.size(), kConvertOrder.size() + 2) << "a form without a reader";
  EXPECT_STREQ(readers[kConvertOrder.size()].name, "place");
  EXPECT_EQ(FindInput("place"), &readers[kConvertOrder.size()]);
  EXPECT_STREQ(readers.back().name, "gedcom");
  EXPECT_EQ(FindInput("GEDCOM"), &readers.back());
  for (std::size_t i = 0; i < kConvertOrder.size(); ++i) {
    const TReckoningRow& row = Reckoning(kConvertOrder[i]);
    EXPECT_EQ(readers[i].row, &row);
    EXPECT_STREQ(readers[i].name, row.name);
    EXPECT_NE(readers[i].parse, nullptr) << row.name;
    EXPECT_EQ(FindInput(Utf8Upper(row.name)), &readers[i]) << row.name;
  }
  EXPECT_EQ(FindInput("Bahá’í"), FindInput("bahai"));
}

}  // namespace
}  // namespace vardex::cli
