#include "events/evbase.h"

#include <gtest/gtest.h>

namespace vardex {
namespace {

TEST(JoinEventTexts, JoinsOnlyWhatIsPresent) {
  EXPECT_EQ(TCEvBase::JoinEventTexts("New Moon", "Easter Day"), "New Moon; Easter Day");
  EXPECT_EQ(TCEvBase::JoinEventTexts("", "Easter Day"), "Easter Day");
  EXPECT_EQ(TCEvBase::JoinEventTexts("New Moon", ""), "New Moon");
  EXPECT_EQ(TCEvBase::JoinEventTexts("", ""), "");
}

}  // namespace
}  // namespace vardex
