// A chosen place puts its block into the report as lines, and the saved
// text is the report with the block after the Julian Day line, as the
// command line writes it, in every case the block has (none, written only,
// dual, from the Creation).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cal/places.h"
#include "host/memory/window.h"
#include "report/display.h"
#include "report/placetext.h"

namespace vardex {
namespace {

std::string Saved(const TDisplay& d) {
  std::ostringstream out;
  d.SaveText(out);
  return out.str();
}

TEST(PlaceLines, SavedTextIsTheReportWithTheBlock) {
  struct Case {
    const char* place;
    DayNumber day;
  };
  const Case cases[] = {
      {"britain", place::GregorianDay(21, 2, 1751)},  // dual day and year
      {"britain", place::GregorianDay(1, 1, 2000)},   // modern: no dual line
      {"russia", place::JulianDay(1, 9, 1699)},       // from the Creation
      {"sweden", place::JulianDay(29, 2, 1712)},      // 30 February
      {"britain", 0},                                 // outside the profiles
  };
  for (const bool oem : {false, true}) {
    for (const Case& c : cases) {
      const place::TPlace* where = place::FindPlace(c.place);
      ASSERT_NE(where, nullptr) << c.place;
      host::TMemoryWindow window;
      TDisplay plain{window}, placed{window};
      plain.SetOemText(oem);
      placed.SetOemText(oem);
      placed.SetPlace(where);
      plain.ShowConversion(c.day, c.day, false);
      placed.ShowConversion(c.day, c.day, false);
      EXPECT_EQ(Saved(placed), WithPlaceBlock(Saved(plain), PlaceBlock(*where, c.day)))
          << c.place << " " << c.day;
      EXPECT_EQ(placed.LineCount(), plain.LineCount() + (PlaceDual(*where, c.day) ? 4 : 3));
    }
  }
}

TEST(PlaceLines, NoPlaceNoBlock) {
  host::TMemoryWindow window;
  TDisplay display{window};
  display.SetPlace(place::FindPlace("britain"));
  display.SetPlace(nullptr);
  display.ShowConversion(place::GregorianDay(21, 2, 1751), 0, false);
  EXPECT_EQ(Saved(display).find("As written in"), std::string::npos);
}

}  // namespace
}  // namespace vardex
