// The command line's tables come from the registry: every row it lists is
// read, in the registry's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "cal/registry.h"
#include "cli/args.h"
#include "cli/columns.h"
#include "cli/inputs.h"

namespace vardex::cli {
namespace {

TEST(RegistryCli, ConvertReadsEveryListedReckoningInOrder) {
  const std::vector<TInputSpec>& specs = InputSpecs();
  ASSERT_EQ(specs.size(), kConvertOrder.size()) << "a form without a reader";
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const TReckoningRow& row = Reckoning(kConvertOrder[i]);
    EXPECT_EQ(specs[i].row, &row);
    EXPECT_STREQ(specs[i].name, row.name);
    EXPECT_NE(specs[i].parse, nullptr) << row.name;
    EXPECT_EQ(FindInput(Utf8Upper(row.name)), &specs[i]) << row.name;
  }
  EXPECT_EQ(FindInput("Bahá’í"), FindInput("bahai"));
}

// A reckoning columns reads makes a reader; one it does not read is refused
// with the list of those it does.
TEST(RegistryCli, ColumnsReadsExactlyItsReckonings) {
  for (const TReckoningRow& row : kReckonings) {
    const bool listed =
        std::find(kColumnsFromOrder.begin(), kColumnsFromOrder.end(), row.id) != kColumnsFromOrder.end();
    if (listed) {
      EXPECT_NO_THROW(TDateCellReader{row.name}) << row.name;
      continue;
    }
    try {
      TDateCellReader reader(row.name);
      ADD_FAILURE() << row.name << " was read";
    } catch (const TUsageError& e) {
      EXPECT_NE(std::string(e.what()).find(ColumnInputs()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ColumnInputs(), "gregorian julian republican jewish islamic egyptian coptic saka bahai iso jd");
}

}  // namespace
}  // namespace vardex::cli
