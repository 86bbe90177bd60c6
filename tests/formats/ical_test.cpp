// iCalendar content lines, and the file of a year for chosen kinds.
#include "formats/ical.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/input.h"
#include "cal/registry.h"
#include "formats/iso.h"

namespace vardex::formats {
namespace {

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  return parts;
}

TEST(Ical, ContentLinesFoldWithoutSplittingCharacters) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "Bah\u00e1\u2019\u00ed ";
  const std::string folded = FoldContentLine("SUMMARY:" + text);
  std::string unfolded;
  for (const std::string& piece : Split(folded, '\n')) {
    ASSERT_GE(piece.size(), 1u);
    ASSERT_EQ(piece.back(), '\r');
    EXPECT_LE(piece.size() - 1, 75u);
    const std::string body = piece.substr(0, piece.size() - 1);
    unfolded += unfolded.empty() ? body : body.substr(1);
    EXPECT_NE(static_cast<unsigned char>(body[unfolded.size() == body.size() ? 0 : 1]) & 0xC0, 0x80);
  }
  EXPECT_EQ(unfolded, "SUMMARY:" + text);
  EXPECT_EQ(EscapeText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
}

// The kinds are the registry's iCalendar rows in order, then astro; a
// file holds the kinds asked for and nothing else.
TEST(Ical, KindsFromTheRegistryAndTheFileOfAChoice) {
  std::vector<std::string> want;
  for (const TReckoning id : ShownIn<TShown::kIcal>()) want.emplace_back(Reckoning(id).icalKind);
  want.emplace_back("astro");
  EXPECT_EQ(IcalKinds(), want);

  const DayNumber stamp = ParseIsoDay("2026-12-13");
  const std::string jewish = IcalCalendar(2024, {"jewish"}, stamp);
  EXPECT_EQ(jewish.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  EXPECT_NE(jewish.find("DTSTAMP:20261213T000000Z\r\n"), std::string::npos);
  EXPECT_NE(jewish.find("UID:20241003-jewish-1@vardex.github.io\r\n"), std::string::npos);
  for (const std::string& line : Split(jewish, '\n'))
    if (line.rfind("CATEGORIES:", 0) == 0) {
      EXPECT_EQ(line, "CATEGORIES:jewish\r");
    }
  EXPECT_EQ(IcalCalendar(2024, {}, stamp), IcalCalendar(2024, IcalKinds(), stamp));
}

TEST(Ical, RefusesYearsAndKindsItCannotWrite) {
  const DayNumber stamp = ParseIsoDay("2026-12-13");
  for (const int32_t year : {1582, 10000, -1})
    EXPECT_THROW(IcalCalendar(year, {}, stamp), TInputError) << year;
  EXPECT_THROW(IcalCalendar(2024, {"jewish", "nonsense"}, stamp), TInputError);
  EXPECT_THROW(IcalCalendar(2024, {"--jewish"}, stamp), TInputError);
}

}  // namespace
}  // namespace vardex::formats
