// Dates in the cells of a column, in every reckoning a column is read in.
#include "formats/cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/input.h"
#include "cal/registry.h"

namespace vardex::formats {
namespace {

TEST(Cells, EveryFormAndCalendar) {
  struct Case {
    const char* from;
    const char* cell;
    int64_t jd;  // -1: refused
  };
  const Case cases[] = {
      {"gregorian", "12 July 1493", 2266560},
      {"gregorian", "12/7/1493", 2266560},
      {"gregorian", "12.07.1493", 2266560},
      {"gregorian", "12-7-1493", 2266560},
      {"gregorian", "1493-07-12", 2266560},
      {"gregorian", "1493/7/12", 2266560},
      {"gregorian", "  12 Jul. 1493 ", 2266560},
      {"gregorian", "1493-07-12T10:00:00Z", 2266560},
      {"gregorian", "-0043-01-01", 1705355},
      {"gregorian", "1 January 44 BC", 1705355},
      {"gregorian", "1/1/44 B.C.", 1705355},
      {"gregorian", "1 1 2000 AD", 2451545},
      {"julian", "19 December 1999", 2451545},
      {"julian", "29 Feb 1900", 2415092},
      {"gregorian", "29 Feb 1900", -1},
      {"gregorian", "31/4/2000", -1},
      {"gregorian", "1 Smarch 2000", -1},
      {"gregorian", "1 2000", -1},
      {"gregorian", "1 1 10000", -1},
      {"gregorian", "1 1 2000 1 1 2000 1 1 2000 1 1 2000", -1},
      {"jewish", "1 Tishri 5785", 2460587},
      {"jewish", "1 1 5785", 2460587},
      {"jewish", "1 Tishri 5785 BC", -1},  // no eras
      {"islamic", "1 Ramadan 1446", 2460736},
      {"bahai", "1 Baha 182", 2460756},
      {"republican", "18 Brumaire 8", 2378444},
      {"coptic", "1/1/1741", 2460565},
      {"iso", "2000-01-01", 2451545},
      {"iso", "1 1 2000", -1},
      {"jd", "2451545", 2451545},
      {"jd", "-100", -100},
      {"jd", "2451545.5", -1},
  };
  for (const Case& c : cases) {
    TDateCellReader reader(c.from);
    DayNumber day = 0;
    if (c.jd < 0 && std::string(c.from) != "jd") {
      EXPECT_THROW(reader.Read(c.cell, day), TInputError) << c.from << " " << c.cell;
      continue;
    }
    try {
      EXPECT_TRUE(reader.Read(c.cell, day));
      EXPECT_EQ(static_cast<int64_t>(day) - JDOffset, c.jd) << c.from << " " << c.cell;
    } catch (const TInputError& e) {
      EXPECT_EQ(c.jd, -1) << c.from << " " << c.cell << ": " << e.what();
    }
  }
  TDateCellReader reader("gregorian");
  DayNumber day = 0;
  EXPECT_FALSE(reader.Read("", day));
  EXPECT_FALSE(reader.Read("   ", day));
  for (const char* from : {"mayan", "chinese", "roman", "regnal", "festival", "nonsense"})
    EXPECT_THROW(TDateCellReader{from}, TInputError) << from;
}

// A reckoning columns reads makes a reader; one it does not read is refused
// with the list of those it does.
TEST(Cells, ReadExactlyTheColumnReckonings) {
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
    } catch (const TInputError& e) {
      EXPECT_NE(std::string(e.what()).find(ColumnInputs()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ColumnInputs(),
            "gregorian julian republican jewish islamic egyptian coptic saka bahai persian ethiopic umalqura "
            "byzantine armenian japanese iso jd");
}

}  // namespace
}  // namespace vardex::formats
