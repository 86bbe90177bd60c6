#include "base/alert.h"

#include <gtest/gtest.h>

#include <string>

namespace vardex {
namespace {

TEST(Alert, GoesThroughTheHookAndDefaultsToStandardError) {
  std::string seen;
  const AlertHook previous = SetAlertHook([&](std::string_view text, std::string_view caption) {
    seen = std::string(caption) + "|" + std::string(text);
  });
  Alert("Chinese month not found in Set()");
  EXPECT_EQ(seen, "Vardex|Chinese month not found in Set()");

  SetAlertHook(nullptr);  // back to the default
  ::testing::internal::CaptureStderr();
  Alert("text", "Caption");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: text\n");
  SetAlertHook(previous);
}

TEST(Alert, ErrorCarriesItsMessage) {
  try {
    throw TXError("Chinese month not found in indexof()");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Chinese month not found in indexof()");
  }
}

}  // namespace
}  // namespace vardex
