#include "cal/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <span>
#include <string>

#include "base/text.h"

namespace vardex {
namespace {

bool Listed(std::span<const TReckoning> ids, TReckoning id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(Registry, EveryNameMapsBackToItsRowWhateverItsCase) {
  std::set<std::string> names;
  for (const TReckoningRow& row : kReckonings) {
    const std::string name = row.name;
    EXPECT_TRUE(names.insert(name).second) << "two rows named " << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    EXPECT_EQ(FindReckoning(name), &row) << name;
    std::string upper = name;
    for (char& c : upper) c = AsciiUpper(c);
    EXPECT_EQ(FindReckoning(upper), &row) << upper;
  }
  // The labels of the choosers fold to the command line's names.
  EXPECT_EQ(FindReckoning("Bahá’í"), &Reckoning(TReckoning::kBahai));
  EXPECT_EQ(FindReckoning("Gregorian"), &Reckoning(TReckoning::kGregorian));
  for (const char* unknown : {"", "greg", "gregorian ", "julian day", "20"})
    EXPECT_EQ(FindReckoning(unknown), nullptr) << unknown;
}

TEST(Registry, TabulationCodesAreUniqueAndMakeTheirEngines) {
  std::set<int32_t> codes;
  for (const TReckoningRow& row : kReckonings) {
    if (!row.Tabulates()) continue;
    EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " twice";
    ASSERT_NE(row.make, nullptr) << row.name;
    const std::unique_ptr<TCalBase> engine = MakeCalendar(row.code);
    ASSERT_NE(engine, nullptr) << row.name;
    EXPECT_STREQ(engine->Name(), row.make()->Name()) << row.name;
    EXPECT_LE(row.tabulated.first, row.tabulated.last) << row.name;
    EXPECT_GE(row.tabulated.first, row.years.first) << row.name;
    EXPECT_LE(row.tabulated.last, row.years.last) << row.name;
  }
  for (int32_t code : {-1, 19, 21, INT32_MIN, INT32_MAX}) EXPECT_EQ(MakeCalendar(code), nullptr) << code;
}

// The years a row accepts are its engine's, and both ends are days the
// engine defines and reads back.
TEST(Registry, YearsAgreeWithTheEngine) {
  for (const TReckoningRow& row : kReckonings) {
    if (!row.make) continue;
    const std::unique_ptr<TCalBase> engine = row.make();
    EXPECT_EQ(engine->FirstYear(), row.years.first) << row.name;
    EXPECT_EQ(engine->LastYear(), row.years.last) << row.name;
    // The Maya count has no years to set.
    if (row.id == TReckoning::kMayan) continue;
    for (const int32_t year : {row.years.first, row.years.last}) {
      const std::unique_ptr<TCalBase> back = row.make();
      // Kalends of January for the Roman engine, whose first field is a count.
      if (row.id == TReckoning::kRoman) {
        engine->SetDate(rom::kReferenceDay, rom::kKalends, 1, year, 1, 0);
      } else if (row.id == TReckoning::kJapanese) {
        // Era years count within an era: the first and last of Reiwa.
        engine->SetDate(1, 6, year, jap::kReiwa, 0, 0);
      } else {
        engine->SetDate(1, 1, year, row.id == TReckoning::kJulian ? 1 : 0, 0, 0);
      }
      ASSERT_TRUE(back->SetDayNumber(engine->dayNumber)) << row.name << " " << year;
      EXPECT_TRUE(back->IsDefined()) << row.name << " " << year;
      EXPECT_EQ(back->year, year) << row.name;
    }
  }
}

TEST(Registry, TheChooserOffersExactlyTheTabulatingRowsButTheEnglishCalendar) {
  constexpr auto chooser = ShownIn<TShown::kChooser>();
  constexpr auto tabulated = TabulatedByCode();
  ASSERT_EQ(chooser.size() + 1, tabulated.size());
  for (std::size_t i = 0; i < chooser.size(); ++i) {
    // Its buttons in code order, from 0.
    EXPECT_EQ(chooser[i], tabulated[i]);
    EXPECT_EQ(Reckoning(chooser[i]).code, static_cast<int32_t>(i));
    EXPECT_NE(Reckoning(chooser[i]).yearKey, nullptr) << Reckoning(chooser[i]).name;
  }
  EXPECT_EQ(tabulated.back(), TReckoning::kEnglish);
}

TEST(Registry, EveryReadableRowIsListedOnceForConvertAndColumnsReadOnlyThose) {
  for (const TReckoningRow& row : kReckonings) {
    const bool read = row.form != TInputForm::kNone;
    EXPECT_EQ(std::count(kConvertOrder.begin(), kConvertOrder.end(), row.id), read ? 1 : 0) << row.name;
    if (read) {
      EXPECT_NE(row.usage, nullptr) << row.name;
    }
    if (row.form == TInputForm::kOwnMonths) {
      EXPECT_NE(row.make, nullptr) << row.name;
    }
    const auto inColumns = std::count(kColumnsFromOrder.begin(), kColumnsFromOrder.end(), row.id);
    EXPECT_LE(inColumns, 1) << row.name;
    // `columns` reads day, month and year cells, Julian Days and ISO dates.
    if (inColumns) {
      EXPECT_TRUE(row.form == TInputForm::kGregorian || row.form == TInputForm::kJulian ||
                  row.form == TInputForm::kOwnMonths || row.form == TInputForm::kJapanese ||
                  row.form == TInputForm::kJulianDays || row.form == TInputForm::kIsoDates)
          << row.name;
      EXPECT_TRUE(Listed(kConvertOrder, row.id)) << row.name;
    }
  }
}

TEST(Registry, IcalKindsHaveAnEngineAndAKindName) {
  for (const TReckoning id : ShownIn<TShown::kIcal>()) {
    const TReckoningRow& row = Reckoning(id);
    EXPECT_NE(row.make, nullptr) << row.name;
    ASSERT_NE(row.icalKind, nullptr) << row.name;
    EXPECT_TRUE(row.Tabulates()) << row.name << ": its events come from the tabulation's generator";
  }
}

TEST(Registry, SettingsKeysAreUniqueAndEveryShownRowHasItsLabel) {
  std::set<std::string> inputKeys, yearKeys;
  for (const TReckoningRow& row : kReckonings) {
    if (row.inputKey) {
      EXPECT_TRUE(inputKeys.insert(row.inputKey).second) << row.inputKey;
    }
    if (row.yearKey) {
      EXPECT_TRUE(yearKeys.insert(row.yearKey).second) << row.yearKey;
    }
    if (row.Shows(TShown::kChooser)) {
      EXPECT_NE(row.yearKey, nullptr) << row.name;
    }
    if (row.Shows(TShown::kChooser) || row.Shows(TShown::kMenu)) {
      EXPECT_NE(row.label, nullptr) << row.name;
    }
  }
}

// A reckoning stands in the report at most once; one the report has no block
// of its own for is shown through its engine, so it must have one.
TEST(Registry, TheReportListsEachReckoningOnceAndCanShowIt) {
  for (const TReckoningRow& row : kReckonings) {
    const auto inReport = std::count(kReportOrder.begin(), kReportOrder.end(), row.id);
    EXPECT_LE(inReport, 1) << row.name;
    if (inReport && row.id != TReckoning::kIsoWeek && row.id != TReckoning::kFestival &&
        row.id != TReckoning::kRegnal) {
      EXPECT_NE(row.make, nullptr) << row.name;
    }
  }
}

}  // namespace
}  // namespace vardex
