// The JSON writer: compact, one line, and never refusing bytes that are
// not UTF-8.
#include "formats/json.h"

#include <gtest/gtest.h>

#include <string>

namespace vardex::formats {
namespace {

TEST(Json, CompactOneLineAndInvalidUtf8Replaced) {
  nlohmann::ordered_json j;
  j["julianDay"] = 2451545;
  j["text"] = "Bah\u00e1\u2019\u00ed \"x\"";
  j["lines"] = nlohmann::ordered_json::array({1, nullptr});
  EXPECT_EQ(DumpJson(j),
            "{\"julianDay\":2451545,\"text\":\"Bah\u00e1\u2019\u00ed \\\"x\\\"\",\"lines\":[1,null]}\n");
  EXPECT_EQ(DumpJson(nlohmann::ordered_json("a\xff"
                                            "b\xc3")),
            "\"a\xef\xbf\xbd"
            "b\xef\xbf\xbd\"\n");
}

}  // namespace
}  // namespace vardex::formats
